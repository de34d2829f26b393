// The advanced file filter dialog driven by its component names: what it shows from the
// settings, typing, the validation, OK and Cancel, Reset, and the main window's filter label,
// hint and clear button around it.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "search/engine/filter/CalendarDate.h"
#include "search/widgets/ElidedLabel.h"
#include "search/ui/FilterForm.h"
#include "search/ui/MainForm.h"
#include "ui/support/UiTestSupport.h"

namespace {

// Holds a settings sandbox and one dialog over it; settings is declared first, so it is built
// before and destroyed after the form that uses its data.
struct TDialog {
  TSettingsSandbox settings;
  std::unique_ptr<TFilterForm> form;

  TDialog() { Open(); }
  // Replaces any previous form with a new one that reads the settings as they are now; tests call
  // it again after changing settings or to reopen after OK.
  void Open() {
    form = std::make_unique<TFilterForm>(settings.DataMod());
    form->show();
  }
  // Looks a child up by object name for any control type; the helpers below only fix the type.
  template <typename T = QWidget>
  T* Get(const char* name) { return Named<T>(form.get(), name); }
  QLineEdit* Edit(const char* name) { return Get<QLineEdit>(name); }
  QCheckBox* Check(const char* name) { return Get<QCheckBox>(name); }
  QRadioButton* Radio(const char* name) { return Get<QRadioButton>(name); }
  QComboBox* List(const char* name) { return Get<QComboBox>(name); }
  QPushButton* Ok() { return Get<QPushButton>("btOk"); }
  // Text of the label explaining why OK is disabled; it is empty while the entries are valid.
  QString Problem() { return Get<QLabel>("lbProblem")->text(); }
};

// Object names of the five group tick boxes, one per filter part.
const char* const kTitles[] = {"ckSize", "ckCreateDT", "ckModifiedDT", "ckAccessedDT", "ckAttributes"};
// kWords and kStems are indexed together: kWords builds names such as rbCreatedRelative, kStems
// the picker names such as dtCreatedDTFromD.
const char* const kWords[] = {"Created", "Modified", "Accessed"};
const char* const kStems[] = {"CreateDT", "ModifiedDT", "AccessedDT"};
// Each attribute has radio buttons named rb plus the attribute plus Either, Set or NotSet.
const char* const kAttributes[] = {"Archive", "ReadOnly", "System", "Hidden", "Compressed"};

// Builds an object name by concatenation, e.g. Name("ed", "Created", "Within") gives
// edCreatedWithin.
QString Name(const char* prefix, const char* word, const char* suffix = "") {
  return QString(prefix) + word + suffix;
}

// Returns a moment in stored form: the whole day number plus the fraction of the day, so 6:30:15
// adds 23415 / 86400, about 0.271.
double At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return search::DayNumberOfDate({year, month, day}) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

}  // namespace

class FilterFormTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithNoFilterSetShowingTheDefaults() {
    TDialog dialog;
    QCOMPARE(dialog.form->windowTitle(), QString("Advanced File Filter"));
    // The size may exceed the designed one, but the dialog must not be resizable.
    QVERIFY(dialog.form->width() >= 483 && dialog.form->height() >= 505);
    QCOMPARE(dialog.form->minimumSize(), dialog.form->maximumSize());
    for (const char* title : kTitles) QVERIFY2(!dialog.Check(title)->isChecked(), title);
    QCOMPARE(dialog.Check("ckSize")->text(), QString("Filter on size"));
    QCOMPARE(dialog.Check("ckModifiedDT")->text(), QString("Filter on last modified date"));
    QCOMPARE(dialog.Edit("edFromSize")->text(), QString());
    QCOMPARE(dialog.Edit("edToSize")->text(), QString());
    QCOMPARE(dialog.List("ddFromSizeUnits")->currentText(), QString("Bytes"));
    QCOMPARE(dialog.List("ddToSizeUnits")->count(), 4);
    // The three date groups start as relative ranges of one year, with the absolute labels and
    // pickers hidden.
    for (int i = 0; i < 3; ++i) {
      const char* word = kWords[i];
      QVERIFY(dialog.Radio(qPrintable(Name("rb", word, "Relative")))->isChecked());
      QCOMPARE(dialog.Edit(qPrintable(Name("ed", word, "Within")))->text(), QString("1"));
      QComboBox* units = dialog.List(qPrintable(Name("dd", word, "WithinUnits")));
      QCOMPARE(units->currentText(), QString("years"));
      QCOMPARE(units->count(), 6);
      QVERIFY(dialog.Get(qPrintable(Name("lb", word, "Within")))->isVisible());
      QVERIFY(!dialog.Get(qPrintable(Name("lb", word, "From")))->isVisible());
      QVERIFY(!dialog.Get(qPrintable(Name("dt", kStems[i], "FromD")))->isVisible());
      // The hidden pickers still hold defaults: today as the start date, 23:59:59 as the end time
      // and 100-01-01 as the earliest date allowed.
      QCOMPARE(dialog.Get<QDateEdit>(qPrintable(Name("dt", kStems[i], "FromD")))->date(), QDate::currentDate());
      QCOMPARE(dialog.Get<QTimeEdit>(qPrintable(Name("dt", kStems[i], "ToT")))->time(), QTime(23, 59, 59));
      QCOMPARE(dialog.Get<QDateEdit>(qPrintable(Name("dt", kStems[i], "ToD")))->minimumDate(), QDate(100, 1, 1));
    }
    for (const char* attribute : kAttributes) {
      QVERIFY(dialog.Radio(qPrintable(Name("rb", attribute, "Either")))->isChecked());
      QCOMPARE(dialog.Radio(qPrintable(Name("rb", attribute, "NotSet")))->text(), QString("Not set"));
    }
    QVERIFY(dialog.Ok()->isEnabled());
    QCOMPARE(dialog.Get<QPushButton>("btReset")->text(), QString("&Reset"));
    QCOMPARE(dialog.Get<QPushButton>("BitBtn1")->text(), QString("Cancel"));
    QVERIFY(dialog.Check("ckCreateDT")->toolTip().contains("not recorded by every file system"));
  }

  void typingTakesDigitsOnlyAndTicksTheGroup() {
    TDialog dialog;
    QLineEdit* from = dialog.Edit("edFromSize");
    // Letters, a minus sign and a space are all rejected, and a rejected key does not tick the
    // size group.
    QTest::keyClicks(from, "a-x ");
    QCOMPARE(from->text(), QString());
    QVERIFY(!dialog.Check("ckSize")->isChecked());
    QTest::keyClicks(from, "12");
    QCOMPARE(from->text(), QString("12"));
    QVERIFY(dialog.Check("ckSize")->isChecked());
    QTest::keyClick(from, Qt::Key_Backspace);
    QCOMPARE(from->text(), QString("1"));
    // The 1 already there plus the first seven of these digits fill the eight places; the rest are
    // dropped.
    QTest::keyClicks(from, "234567890");
    QCOMPARE(from->text(), QString("12345678"));  // at most 8 digits
    // Home then Delete removes the first digit and leaves the cursor at the start for the paste
    // below.
    QTest::keyClick(from, Qt::Key_Home);
    QTest::keyClick(from, Qt::Key_Delete);
    QCOMPARE(from->text(), QString("2345678"));
    QApplication::clipboard()->setText("9");
    from->paste();
    QCOMPARE(from->text(), QString("92345678"));  // pasted at the cursor
    from->clear();
    // A clipboard text holding anything but digits is not reduced to its digits.
    QApplication::clipboard()->setText("1 KB");
    from->paste();
    QCOMPARE(from->text(), QString());  // not digits: refused whole

    QLineEdit* within = dialog.Edit("edAccessedWithin");
    QTest::keyClicks(within, "q");
    QVERIFY(!dialog.Check("ckAccessedDT")->isChecked());
    QTest::keyClicks(within, "7");
    // The Within edit starts at 1, so the typed 7 is appended after it.
    QCOMPARE(within->text(), QString("17"));
    QVERIFY(dialog.Check("ckAccessedDT")->isChecked());

    // Choosing an attribute or changing a units list ticks its group too, not only typing.
    dialog.Radio("rbArchiveSet")->click();
    QVERIFY(dialog.Check("ckAttributes")->isChecked());
    dialog.List("ddModifiedWithinUnits")->setCurrentIndex(2);
    QVERIFY(dialog.Check("ckModifiedDT")->isChecked());
  }

  void okIsEnabledOnlyWhileTheEntriesMakeSense() {
    TDialog dialog;
    // 2 KB to 1 KB, both in the second unit, makes a reversed range.
    dialog.Edit("edFromSize")->setText("2");
    dialog.List("ddFromSizeUnits")->setCurrentIndex(1);
    dialog.Edit("edToSize")->setText("1");
    dialog.List("ddToSizeUnits")->setCurrentIndex(1);
    QVERIFY(!dialog.Ok()->isEnabled());
    QCOMPARE(dialog.Problem(), QString("The size range ends before it starts."));
    dialog.Check("ckSize")->click();  // unticked, the size range does not matter
    QVERIFY(dialog.Ok()->isEnabled());
    QCOMPARE(dialog.Problem(), QString());
    dialog.Edit("edFromSize")->clear();
    // A To of 0 is refused even with no From, while an empty To is accepted.
    dialog.Edit("edToSize")->setText("0");
    QVERIFY(!dialog.Ok()->isEnabled());
    QCOMPARE(dialog.Problem(), QString("The largest size must be above 0."));
    dialog.Edit("edToSize")->clear();
    QVERIFY(dialog.Ok()->isEnabled());
    // Pasted text is refused by the edit; text put there otherwise makes the entries invalid.
    dialog.Edit("edToSize")->setText("12ab");
    QVERIFY(!dialog.Ok()->isEnabled());
    QCOMPARE(dialog.Problem(), QString("Sizes must be whole numbers."));
    // 99999999 in the fourth, largest unit is the biggest value typing allows.
    dialog.Edit("edToSize")->setText("99999999");
    dialog.List("ddToSizeUnits")->setCurrentIndex(3);
    QVERIFY2(dialog.Ok()->isEnabled(), "the largest entry still fits");
    // An empty Within count is refused, and the message names the created group.
    dialog.Edit("edCreatedWithin")->clear();
    QVERIFY(!dialog.Ok()->isEnabled());
    QCOMPARE(dialog.Problem(), QString("The created range needs a whole number of units."));
    dialog.Edit("edCreatedWithin")->setText("1");
    QVERIFY(dialog.Ok()->isEnabled());

    // Absolute shows the pickers and ticks the group; a reversed range stays refused when
    // the group goes back to Relative.
    dialog.Radio("rbModifiedAbsolute")->click();
    QVERIFY(dialog.Check("ckModifiedDT")->isChecked());
    QVERIFY(dialog.Get("dtModifiedDTFromD")->isVisible());
    QVERIFY(dialog.Get("lbModifiedTo")->isVisible());
    QVERIFY(!dialog.Get("edModifiedWithin")->isVisible());
    // From keeps its defaults, today at 00:00, so an end of yesterday at 00:00 lies before it.
    dialog.Get<QTimeEdit>("dtModifiedDTToT")->setTime(QTime(0, 0, 0));
    dialog.Get<QDateEdit>("dtModifiedDTToD")->setDate(QDate::currentDate().addDays(-1));
    QVERIFY(!dialog.Ok()->isEnabled());
    QCOMPARE(dialog.Problem(), QString("The last modified range ends before it starts."));
    // Back in Relative the pickers are hidden but still checked, so OK stays off until the group
    // is unticked.
    dialog.Radio("rbModifiedRelative")->click();
    QVERIFY(!dialog.Get("dtModifiedDTFromD")->isVisible());
    QVERIFY(!dialog.Ok()->isEnabled());
    dialog.Check("ckModifiedDT")->click();
    QVERIFY(dialog.Ok()->isEnabled());
  }

  void okWritesEverySettingAndCancelWritesNothing() {
    TDialog dialog;
    dialog.Edit("edFromSize")->setText("2");
    dialog.List("ddFromSizeUnits")->setCurrentIndex(1);
    dialog.Edit("edToSize")->setText("3");
    dialog.List("ddToSizeUnits")->setCurrentIndex(2);
    dialog.Edit("edCreatedWithin")->setText("30");
    dialog.List("ddCreatedWithinUnits")->setCurrentIndex(2);
    dialog.Radio("rbModifiedAbsolute")->click();
    dialog.Get<QDateEdit>("dtModifiedDTFromD")->setDate(QDate(1600, 2, 29));
    dialog.Get<QTimeEdit>("dtModifiedDTFromT")->setTime(QTime(6, 30, 15));
    dialog.Get<QDateEdit>("dtModifiedDTToD")->setDate(QDate(2024, 3, 31));
    dialog.Radio("rbHiddenSet")->click();
    dialog.Radio("rbReadOnlyNotSet")->click();

    // Cancel first: nothing is written.
    int writes = 0;
    // OnChange counts every settings write, so Cancel and an unchanged OK can be shown to write
    // nothing.
    dialog.settings.DataMod().OnChange = [&writes](const std::string&) { ++writes; };
    const search::TFileFilter before = dialog.settings.DataMod().FileFilter();
    // BitBtn1 is the Cancel button; it closes the dialog as rejected.
    dialog.Get<QPushButton>("BitBtn1")->click();
    QCOMPARE(dialog.form->result(), int(QDialog::Rejected));
    QCOMPARE(writes, 0);
    QVERIFY(dialog.settings.DataMod().FileFilter() == before);

    // Shown again after Cancel, the same form still holds the entries made above.
    dialog.form->show();
    dialog.Ok()->click();
    QCOMPARE(dialog.form->result(), int(QDialog::Accepted));
    // Reload builds a fresh TDataMod from the sandbox, so the checks below see what was written.
    const std::unique_ptr<TDataMod> stored = dialog.settings.Reload();
    QVERIFY(stored->FilterUseSize.Value());
    // Unit index 1 multiplies by 1024: 2 becomes 2048.
    QCOMPARE(stored->FilterMinSize.Value(), int64_t{2048});
    // Unit index 2 multiplies by 1024 twice: 3 becomes 3145728.
    QCOMPARE(stored->FilterMaxSize.Value(), int64_t{3} << 20);
    QVERIFY(stored->FilterUseCreatedDT.Value());
    QVERIFY(stored->FilterCreatedDTRelative.Value());
    QCOMPARE(stored->FilterCreatedDTRelativeAmount.Value(), 30);
    // Index 2 of the Within units list is stored by its name, days.
    QCOMPARE(stored->FilterCreatedDTRelativeUnits.Value(), std::string("days"));
    QVERIFY(stored->FilterUseModifiedDT.Value());
    QVERIFY(!stored->FilterModifiedDTRelative.Value());
    QCOMPARE(stored->FilterMinModifiedDT.Value(), At(1600, 2, 29, 6, 30, 15));
    // Only the end date was changed; its time keeps the default 23:59:59.
    QCOMPARE(stored->FilterMaxModifiedDT.Value(), At(2024, 3, 31, 23, 59, 59));
    QVERIFY(!stored->FilterUseAccessedDT.Value());
    // The pickers are written also for a relative group.
    QCOMPARE(stored->FilterMinAccessedDT.Value(), At(QDate::currentDate().year(), QDate::currentDate().month(),
                                                     QDate::currentDate().day()));
    QVERIFY(stored->FilterUseAttribute.Value());
    // Attribute choices are stored as Either 0, Set 1 and NotSet 2.
    QCOMPARE(int(stored->FilterAttributeHidden.Value()), 1);
    QCOMPARE(int(stored->FilterAttributeReadOnly.Value()), 2);
    QCOMPARE(int(stored->FilterAttributeArchive.Value()), 0);

    // Reopened, the dialog shows what was stored; OK then writes nothing again.
    dialog.Open();
    QCOMPARE(dialog.Edit("edFromSize")->text(), QString("2"));
    QCOMPARE(dialog.List("ddFromSizeUnits")->currentText(), QString("KB"));
    QCOMPARE(dialog.Edit("edToSize")->text(), QString("3"));
    QCOMPARE(dialog.List("ddToSizeUnits")->currentText(), QString("MB"));
    QVERIFY(dialog.Radio("rbModifiedAbsolute")->isChecked());
    QVERIFY(dialog.Get("dtModifiedDTFromD")->isVisible());
    QCOMPARE(dialog.Get<QDateEdit>("dtModifiedDTFromD")->date(), QDate(1600, 2, 29));
    QCOMPARE(dialog.Get<QTimeEdit>("dtModifiedDTFromT")->time(), QTime(6, 30, 15));
    QCOMPARE(dialog.List("ddCreatedWithinUnits")->currentText(), QString("days"));
    QVERIFY(dialog.Radio("rbHiddenSet")->isChecked());
    for (const char* title : kTitles) {
      // Every group ticked before OK comes back ticked; only accessed was left off.
      QCOMPARE(dialog.Check(title)->isChecked(), std::string(title) != "ckAccessedDT");
    }
    // With nothing changed since opening, OK must not rewrite any setting.
    writes = 0;
    dialog.Ok()->click();
    QCOMPARE(writes, 0);
  }

  void storedValuesReopenWithoutLoss() {
    TDialog dialog;
    TDataMod& settings = dialog.settings.DataMod();
    // 3072 is exactly 3 KB, so the dialog shows 3 with KB; 3000 is no multiple of 1024 and stays
    // in Bytes.
    settings.FilterMinSize.Set(3072);
    settings.FilterMaxSize.Set(3000);
    settings.FilterAccessedDTRelativeAmount.Set(1234567);
    // The stored units are matched regardless of case: WEEKS selects weeks.
    settings.FilterAccessedDTRelativeUnits.Set("WEEKS");
    dialog.Open();
    QCOMPARE(dialog.Edit("edFromSize")->text(), QString("3"));
    QCOMPARE(dialog.List("ddFromSizeUnits")->currentText(), QString("KB"));
    QCOMPARE(dialog.Edit("edToSize")->text(), QString("3000"));
    QCOMPARE(dialog.List("ddToSizeUnits")->currentText(), QString("Bytes"));
    QCOMPARE(dialog.Edit("edAccessedWithin")->text(), QString("1234567"));  // longer than typing allows, not cut
    QCOMPARE(dialog.List("ddAccessedWithinUnits")->currentText(), QString("weeks"));
    // A size with more digits than typing allows must come back unchanged after an OK with no
    // edits.
    settings.FilterMaxSize.Set(123456789012345LL);
    dialog.Open();
    dialog.Ok()->click();
    QCOMPARE(settings.FilterMaxSize.Value(), 123456789012345LL);
    QCOMPARE(settings.FilterAccessedDTRelativeAmount.Value(), 1234567);
  }

  void resetClearsTheControlsNotTheSettings() {
    TDialog dialog;
    TDataMod& settings = dialog.settings.DataMod();
    // Settings chosen so that Reset has something to clear: a ticked size group and System at
    // NotSet (2).
    settings.FilterUseSize.Set(true);
    settings.FilterMinSize.Set(10);
    settings.FilterAttributeSystem.Set(2);
    dialog.Open();
    QVERIFY(dialog.Radio("rbSystemNotSet")->isChecked());
    dialog.Get<QPushButton>("btReset")->click();
    QVERIFY(!dialog.Check("ckSize")->isChecked());
    QCOMPARE(dialog.Edit("edFromSize")->text(), QString());
    QVERIFY(dialog.Radio("rbSystemEither")->isChecked());
    QVERIFY(!dialog.Check("ckAttributes")->isChecked());
    // Reset leaves the stored values untouched.
    QVERIFY(settings.FilterUseSize.Value());
    QCOMPARE(settings.FilterMinSize.Value(), int64_t{10});
  }

  void tabRunsTopToBottom() {
    TDialog dialog;
    // The window must be active for Tab presses to move focus.
    dialog.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.form.get()));
    dialog.Check("ckSize")->setFocus();
    // A group of radio buttons is one stop, at its checked button; hidden pickers are no stop.
    const char* order[] = {"edFromSize", "ddFromSizeUnits", "edToSize", "ddToSizeUnits", "ckCreateDT",
                           "rbCreatedRelative", "edCreatedWithin", "ddCreatedWithinUnits", "ckModifiedDT",
                           "rbModifiedRelative", "edModifiedWithin", "ddModifiedWithinUnits", "ckAccessedDT",
                           "rbAccessedRelative", "edAccessedWithin", "ddAccessedWithinUnits", "ckAttributes",
                           "rbArchiveEither", "rbReadOnlyEither", "rbSystemEither", "rbHiddenEither",
                           "rbCompressedEither", "btOk", "BitBtn1", "btReset", "ckSize"};
    // Each Tab must land on the next name; the last entry checks that focus wraps back to ckSize.
    for (const char* name : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      QVERIFY2(focused != nullptr && focused->objectName() == name,
               qPrintable(QString("%1 expected, %2 focused").arg(name, focused ? focused->objectName() : "none")));
    }
    // Once NotSet is checked, that button becomes the group's stop, so Shift+Tab from OK lands on
    // it.
    dialog.Radio("rbCompressedNotSet")->click();
    dialog.Ok()->setFocus();
    QTest::keyClick(dialog.Ok(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("rbCompressedNotSet"));
  }

  void dayNumbersConvertBothWays() {
    // The moments cover zero, a leap day at its last second, the earliest date, a noon and a
    // 06:00.
    const double moments[] = {0, At(2024, 2, 29, 23, 59, 59), At(100, 1, 1), At(1600, 12, 31, 12), At(1899, 12, 29, 6)};
    for (double moment : moments) {
      // Splitting a day number into date and time and joining them again must give the same number
      // exactly.
      QCOMPARE(DayNumberOf(DateOfDay(moment), TimeOfDay(moment)), moment);
    }
    // The stored range bounds map to the earliest date and the last second of a day.
    QCOMPARE(DateOfDay(search::kMinDateTime), QDate(100, 1, 1));
    QCOMPARE(TimeOfDay(search::kMaxDateTime), QTime(23, 59, 59));
  }

  // The main window: "..." opens the dialog, OK refreshes the label and hint, Cancel keeps
  // them, X switches the five parts off and keeps their values.
  void mainWindowShowsTheDescriptionAndClears() {
    TSettingsSandbox settings;
    TMainForm form(settings.DataMod());
    form.show();
    auto* label = Named<QLabel>(&form, "lbFilter");
    auto* open = Named<QToolButton>(&form, "btFilter");
    auto* clear = Named<QToolButton>(&form, "btClearFilter");
    QCOMPARE(label->text(), QString("none"));
    QCOMPARE(label->toolTip(), QString());
    QVERIFY(open->isEnabled());
    QVERIFY2(!clear->isEnabled(), "nothing to clear");

    // open->click() runs the dialog modally and blocks, so the actions are queued with a zero
    // timer and run once the dialog's own event loop starts.
    const auto answer = [](const std::function<void(TFilterForm&)>& act) {
      QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<TFilterForm*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        // The dialog must be parented to the main window, found by its object name MainForm.
        QCOMPARE(dialog->parentWidget()->objectName(), QString("MainForm"));
        act(*dialog);
      });
    };
    answer([](TFilterForm& dialog) {
      Named<QLineEdit>(&dialog, "edFromSize")->setText("10");
      Named<QComboBox>(&dialog, "ddFromSizeUnits")->setCurrentIndex(1);
      Named<QCheckBox>(&dialog, "ckModifiedDT")->click();
      Named<QPushButton>(&dialog, "btOk")->click();
    });
    open->click();
    // Ticking the modified group with its defaults adds it to the label after size.
    QCOMPARE(label->text(), QString("size, modified"));
    // The hint gives each part its own line: 10 in the second unit reads as 10 KB, and the
    // modified default as 1 years.
    QCOMPARE(label->toolTip(), QString("size larger than 10 KB;\nwithin previous 1 years;"));
    QVERIFY(clear->isEnabled());

    answer([](TFilterForm& dialog) {
      Named<QCheckBox>(&dialog, "ckSize")->click();
      // The size group is unticked and then Cancel is pressed, so the setting and the label must
      // stay as they were.
      Named<QPushButton>(&dialog, "BitBtn1")->click();
    });
    open->click();
    QCOMPARE(label->text(), QString("size, modified"));
    QVERIFY(settings.DataMod().FilterUseSize.Value());

    // X turns every part off but keeps its values: the 10 KB is still stored as 10240 and the
    // units as years.
    clear->click();
    QCOMPARE(label->text(), QString("none"));
    QCOMPARE(label->toolTip(), QString());
    QVERIFY(!clear->isEnabled());
    QVERIFY(!settings.DataMod().FileFilter().Active());
    QCOMPARE(settings.DataMod().FilterMinSize.Value(), int64_t{10240});
    QCOMPARE(settings.DataMod().FilterModifiedDTRelativeUnits.Value(), std::string("years"));
  }

  void theWindowStartsWithTheStoredDescription() {
    TSettingsSandbox settings;
    settings.DataMod().FilterUseAttribute.Set(true);
    settings.DataMod().FilterAttributeHidden.Set(1);
    TMainForm form(settings.DataMod());
    QCOMPARE(Named<QLabel>(&form, "lbFilter")->text(), QString("attribute"));
    // A Hidden attribute at Set (1) reads as +H in the hint.
    QCOMPARE(Named<QLabel>(&form, "lbFilter")->toolTip(), QString("attribute +H"));
  }

  void aLongDescriptionEndsInAnEllipsis() {
    TSettingsSandbox settings;
    for (TBoolSetting* use : {&settings.DataMod().FilterUseCreatedDT, &settings.DataMod().FilterUseModifiedDT,
                              &settings.DataMod().FilterUseAccessedDT, &settings.DataMod().FilterUseAttribute}) {
      use->Set(true);
    }
    TMainForm form(settings.DataMod());
    form.show();
    auto* label = Named<TElidedLabel>(&form, "lbFilter");
    // At 80 pixels the four part names no longer fit, so the label has to elide.
    label->resize(80, label->height());
    // text() keeps the full description; ShownText is what is painted.
    QCOMPARE(label->text(), QString("created, modified, accessed, attribute"));
    // 0x2026 is the single horizontal ellipsis character, not three dots.
    QVERIFY2(label->ShownText().endsWith(QChar(0x2026)), qPrintable(label->ShownText()));
    // The shown text, ellipsis included, must fit the 80 pixels in the label's font.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->ShownText()) <= 80);
  }
};

SEARCH_QTEST_MAIN(FilterFormTest)
#include "FilterFormTest.moc"
