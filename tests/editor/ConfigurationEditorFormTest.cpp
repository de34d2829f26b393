// The editor preferences dialog offscreen: loading, OK storing every value in its order, Cancel
// and closing storing nothing, the live preview following every control, the OK validation,
// the two Resets, shared custom colours, the font, the preview's painting, and the opening
// from the main preferences.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

#include "search/editor/ConfigurationEditorForm.h"
#include "search/editor/EditControl.h"
#include "search/settings/ShellIntegration.h"
#include "search/preferences/ConfigurationForm.h"
#include "search/widgets/ColourValues.h"
#include "widgets/support/WidgetTestSupport.h"

namespace {

// The dialog over a settings folder of its own, with the settings it writes recorded.
struct TDialog {
  TSettingsSandbox settings;
  std::vector<std::string> written;
  std::unique_ptr<TConfigurationEditorForm> form;

  // Each dialog gets its own settings sandbox, so a test's stores never reach another test's
  // settings.
  TDialog() {
    // The hook is installed before the form is built, so any setting the form writes, even while
    // loading, is recorded by name in the order it is written; the tests compare this list to
    // kStoredInOrder or expect it empty.
    settings.DataMod().OnChange = [this](const std::string& name) { written.push_back(name); };
    form = std::make_unique<TConfigurationEditorForm>(settings.DataMod());
  }
  template <typename T>
  T* Get(const char* name) {
    // Looks a child widget up by its object name; the tests depend on these names, so renaming a
    // control in the form breaks them.
    return Named<T>(form.get(), name);
  }
  QCheckBox* Check(const char* name) { return Get<QCheckBox>(name); }
  QLineEdit* Edit(const char* name) { return Get<QLineEdit>(name); }
  TColourButton* Colour(const char* name) { return Get<TColourButton>(name); }
  TEditControl& Sample() { return *Get<TEditControl>("EditorSample"); }
  bool OkEnabled() { return Get<QPushButton>("btOk")->isEnabled(); }
  // Turns a stored colour into the QColor the preview is expected to show, resolved against the
  // form's own palette.
  QColor Resolved(TColour colour) { return ResolveColour(colour, form->palette()); }
  // Every colour dialog answers with this colour.
  void AnswerColour(const QColor& colour) {
    // Replaces the real colour dialog: the hook gets the owner, the colour to show and return, and
    // the custom colour list, and returning true stands for the user pressing OK. Each call
    // replaces the previous answer.
    form->ChooseColour = [colour](QWidget*, QColor& chosen, std::vector<QColor>&) {
      chosen = colour;
      return true;
    };
  }
  // The painting attributes of one preview line.
  TLineAttrs Attrs(int line) {
    TEditControl& sample = Sample();
    TLineAttrs attrs;
    // Fills every position with the preview's normal colours first, so positions the handler
    // leaves alone read as normal; the checks in ThePreviewPaintsMatchedLinesAndVowels rely on
    // this starting state.
    attrs.fill(TLineAttr{sample.ForeColour(), sample.BackColour(), TFontStyles{}, QColor()});
    // Positions are used from 1, matching characters from the first: index 1 is the line's first
    // character.
    sample.OnGetLineAttr(sample, sample.LineView(line), line, attrs);
    return attrs;
  }
};

// The order matters: ChangeEverything gives each button a slightly different colour in this order,
// so the first button gets the first colour and the last button gets the last.
const char* const kColourButtons[] = {
    "cbForeColour",          "cbBackColour",          "cbSelectionForeColour",
    "cbSelectionBackColour", "cbGutterColour",        "cbRightMarginColour",
    "cbBracketForeColour",   "cbBracketBackColour",   "cbMatchedStringForegroundColour",
    "cbMatchedStringBackgroundColour", "cbMatchedLineForegroundColour", "cbMatchedLineBackgroundColour",
};

// The settings OK stores, in the order it stores them.
const std::vector<std::string> kStoredInOrder = {
    "EditorBackSpaceUnindents", "EditorCursorBeyondEOF", "EditorDoubleClickLine", "EditorKeepTrailingBlanks",
    "EditorSmartTab", "EditorTabStops", "EditorRightMarginPos", "EditorRightMarginVisible", "EditorForeColour",
    "EditorBackColour", "EditorGutterColour", "EditorRightMarginColour", "EditorSelBackColour",
    "EditorSelForeColour", "EditorBracketHighlighting", "EditorBracketForeColour", "EditorBracketBackColour",
    "EditorMatchedStringForegroundColour", "EditorMatchedStringBackgroundColour",
    "EditorMatchedLineForegroundColour", "EditorMatchedLineBackgroundColour", "EditorFontName", "EditorFontSize",
    "EditorFontStyle", "EditorAutoIndent",
};

// Changes every control of the dialog: each box toggled, both texts, every colour, the font.
void ChangeEverything(TDialog& dialog) {
  // Every box is toggled once, so each stored boolean ends up the opposite of its default.
  for (const char* box : {"ckAutoIndent", "ckBackspaceUnindents", "ckCursorBeyondEOF", "ckDoubleClickLine",
                          "ckKeepTrailingBlanks", "ckRightMarginVisible", "ckHighlightBrackets"}) {
    dialog.Check(box)->toggle();
  }
  // The blanks around the stops are trimmed before storing; OkStoresEveryValueInItsOrder expects
  // "5 9".
  dialog.Edit("edTabStops")->setText(" 5 9 ");
  dialog.Edit("edRightMarginAt")->setText("72");
  // Smart tab is toggled after the tab stops are typed, so the stops are still checked and in
  // effect while they are edited.
  dialog.Check("ckSmartTab")->toggle();
  // Button i gets red 0x10 + 8·i: 0x10 for the first button and 0x10 + 88 = 0x68 for the twelfth.
  int shade = 0;
  for (const char* button : kColourButtons) {
    dialog.AnswerColour(QColor(0x10 + shade, 0x20, 0x30));
    dialog.Colour(button)->click();
    shade += 8;
  }
  // Replaces the real font dialog in the same way as ChooseColour: the font is passed in and out,
  // and true means accepted.
  dialog.form->ChooseFont = [](QWidget*, QFont& font) {
    font = QFont("DejaVu Sans", 12);
    font.setItalic(true);
    return true;
  };
  dialog.Get<QToolButton>("btFont")->click();
}

}  // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data supplies the rows for
// the slot of the same name without that suffix.
class ConfigurationEditorFormTest final : public QObject {
  Q_OBJECT

 private slots:
  void AFirstStartShowsTheDefaults() {
    TDialog dialog;
    TConfigurationEditorForm& form = *dialog.form;
    QCOMPARE(form.windowTitle(), QString("Editor Preferences"));
    auto* pages = dialog.Get<QTabWidget>("pcPages");
    // Four pages. MainPreferences later expects the dialog opened from the main preferences to
    // show page 2, the third.
    QCOMPARE(pages->count(), 4);
    QCOMPARE(pages->tabText(0), QString("&Options"));
    QCOMPARE(pages->tabText(1), QString("&Colours"));
    QCOMPARE(pages->tabText(2), QString("&More Colours"));
    QCOMPARE(pages->tabText(3), QString("&Font"));
    QCOMPARE(pages->currentIndex(), 0);

    QVERIFY(dialog.Check("ckAutoIndent")->isChecked());
    for (const char* box : {"ckBackspaceUnindents", "ckCursorBeyondEOF", "ckDoubleClickLine", "ckKeepTrailingBlanks",
                            "ckSmartTab", "ckRightMarginVisible", "ckHighlightBrackets"}) {
      QVERIFY2(!dialog.Check(box)->isChecked(), box);
    }
    QCOMPARE(dialog.Edit("edTabStops")->text(), QString("3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 41"));
    // The stops field takes at most 80 characters and the margin field at most 3 digits.
    QCOMPARE(dialog.Edit("edTabStops")->maxLength(), 80);
    QVERIFY(dialog.Edit("edTabStops")->isEnabled());
    QCOMPARE(dialog.Edit("edRightMarginAt")->text(), QString("80"));
    QCOMPARE(dialog.Edit("edRightMarginAt")->maxLength(), 3);
    // These start disabled because the right-margin and bracket boxes start unchecked;
    // CheckBoxesEnableTheirDependentControls checks the other direction.
    for (const char* name : {"edRightMarginAt", "cbRightMarginColour", "lbRightMarginColour", "cbBracketForeColour",
                             "cbBracketBackColour", "lbBracketHighlight"}) {
      QVERIFY2(!dialog.Get<QWidget>(name)->isEnabled(), name);
    }
    const std::pair<const char*, TColour> colours[] = {
        {"cbForeColour", SystemColour(8)},
        {"cbBackColour", SystemColour(5)},
        {"cbSelectionForeColour", SystemColour(14)},
        {"cbSelectionBackColour", SystemColour(13)},
        {"cbGutterColour", SystemColour(15)},
        {"cbRightMarginColour", SystemColour(15)},
        {"cbBracketForeColour", SystemColour(5)},
        {"cbBracketBackColour", SystemColour(8)},
        {"cbMatchedStringForegroundColour", 0x0000FFFF},
        {"cbMatchedStringBackgroundColour", 0x000000FF},
        {"cbMatchedLineForegroundColour", SystemColour(8)},
        {"cbMatchedLineBackgroundColour", SystemColour(24)},
    };
    for (const auto& [name, colour] : colours) QVERIFY2(dialog.Colour(name)->Colour() == colour, name);
    QCOMPARE(dialog.Get<QLabel>("lbFont")->text(), QString("Courier New, 10"));
    QVERIFY(dialog.OkEnabled());
    // Building the dialog writes nothing, so loading alone never changes the settings.
    QVERIFY(dialog.written.empty());
  }

  void ThePreviewHoldsItsTwelveLinesInTheStoredLook() {
    TDialog dialog;
    TEditControl& sample = dialog.Sample();
    // The preview's height is fixed rather than following the dialog's layout.
    QCOMPARE(sample.height(), 147);
    QCOMPARE(sample.LineCount(), 12);
    std::string ruler(100, ' ');
    // Puts the last digit of each ten at index tens·10 − 1: '1' at index 9, '2' at 19, and '0' at
    // 99, over a line of 100 blanks.
    for (int tens = 1; tens <= 10; ++tens) ruler[size_t(tens * 10 - 1)] = char('0' + tens % 10);
    QCOMPARE(sample.LineText(0), ruler);
    std::string digits;
    // Ten copies of "1234567890" make a 100-character line, the same length as the ruler above.
    for (int i = 0; i < 10; ++i) digits += "1234567890";
    QCOMPARE(sample.LineText(1), digits);
    const char* words[] = {"one", "two", "(three)", "[four]", "{five}", "six", "seven", "eight", "nine", "ten"};
    for (int i = 0; i < 10; ++i) QCOMPARE(sample.LineText(i + 2), std::string(words[i]));

    QCOMPARE(sample.TextFont().family(), QString("Courier New"));
    QCOMPARE(sample.TextFont().pointSize(), 10);
    QCOMPARE(sample.TabStops(), std::string("3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 41"));
    QCOMPARE(sample.RightMargin(), 80);
    QVERIFY(!sample.RightMarginVisible());
    QVERIFY(sample.AutoIndent());
    QCOMPARE(sample.ForeColour(), dialog.Resolved(SystemColour(8)));
    QCOMPARE(sample.BackColour(), dialog.Resolved(SystemColour(5)));
    QCOMPARE(sample.GutterColour(), dialog.Resolved(SystemColour(15)));
    // The gutter is as wide as "1234" in the form's font, so the width follows the dialog font and
    // not the preview's text font.
    QCOMPARE(sample.GutterWidth(), dialog.form->fontMetrics().horizontalAdvance("1234"));
  }

  void OkStoresEveryValueInItsOrder() {
    TDialog dialog;
    ChangeEverything(dialog);
    // Changing controls alters only the preview; nothing reaches the settings until OK.
    QVERIFY(dialog.written.empty());
    dialog.Get<QPushButton>("btOk")->click();
    QCOMPARE(dialog.form->result(), int(QDialog::Accepted));
    // OK stores all 25 settings in exactly this order, even though auto indent is the first box on
    // the page and is stored last.
    QCOMPARE(dialog.written, kStoredInOrder);

    // Reading the values back from a fresh load proves they were persisted and not just held in
    // memory.
    const auto reloaded = dialog.settings.Reload();
    QVERIFY(!reloaded->EditorAutoIndent.Value());
    QVERIFY(reloaded->EditorBackSpaceUnindents.Value());
    QVERIFY(reloaded->EditorCursorBeyondEOF.Value());
    QVERIFY(reloaded->EditorDoubleClickLine.Value());
    QVERIFY(reloaded->EditorKeepTrailingBlanks.Value());
    QVERIFY(reloaded->EditorSmartTab.Value());
    QCOMPARE(reloaded->EditorTabStops.Value(), std::string("5 9"));
    QCOMPARE(reloaded->EditorRightMarginPos.Value(), 72);
    QVERIFY(reloaded->EditorRightMarginVisible.Value());
    QVERIFY(reloaded->EditorBracketHighlighting.Value());
    // Stored as 0x00BBGGRR, in the order the buttons were clicked.
    QCOMPARE(reloaded->EditorForeColour.Value(), TColour(0x302010));
    // The twelfth button got red 0x10 + 88, so its stored value is 0x302010 + 88 = 0x302068.
    QCOMPARE(reloaded->EditorMatchedLineBackgroundColour.Value(), TColour(0x302010 + 11 * 8));
    QCOMPARE(reloaded->EditorFontName.Value(), std::string("DejaVu Sans"));
    QCOMPARE(reloaded->EditorFontSize.Value(), 12);
    // The fields are bold, italic, underline, strike-out; this matches
    // AStoredFontIsDescribedWithItsStyles, where {true,false,true,false} is shown as bold and
    // underline.
    QVERIFY(reloaded->EditorFontStyle.Value() == (TFontStyles{false, true, false, false}));
  }

  void NothingIsStoredWithoutOk_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("the window's close") << "close";
    QTest::newRow("Escape") << "escape";
  }
  void NothingIsStoredWithoutOk() {
    QFETCH(QString, how);
    TDialog dialog;
    dialog.form->show();
    // The dialog has to be on screen before the Escape key press can reach it.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.form.get()));
    ChangeEverything(dialog);
    if (how == "cancel") {
      dialog.Get<QPushButton>("btCancel")->click();
    } else if (how == "close") {
      dialog.form->close();
    } else {
      QTest::keyClick(dialog.form.get(), Qt::Key_Escape);
    }
    // All three ways of closing end in Rejected and leave the dialog hidden.
    QCOMPARE(dialog.form->result(), int(QDialog::Rejected));
    QVERIFY(!dialog.form->isVisible());
    QCOMPARE(dialog.written, std::vector<std::string>{});
    const auto reloaded = dialog.settings.Reload();
    // Reloading after a Cancel must still give the defaults, so nothing was written behind the
    // recording hook either.
    QCOMPARE(reloaded->EditorForeColour.Value(), reloaded->EditorForeColour.Default());
    QCOMPARE(reloaded->EditorTabStops.Value(), reloaded->EditorTabStops.Default());
    QCOMPARE(reloaded->EditorFontName.Value(), std::string("Courier New"));
  }

  void EveryControlHasItsCaption() {
    TDialog dialog;
    const std::pair<const char*, const char*> boxes[] = {
        {"ckAutoIndent", "&Auto indent"},
        {"ckBackspaceUnindents", "&Backspace unindents"},
        {"ckCursorBeyondEOF", "Cursor beyond &EOF"},
        {"ckDoubleClickLine", "&Double-click line"},
        {"ckKeepTrailingBlanks", "&Keep trailing blanks"},
        {"ckSmartTab", "Smart &tab"},
        {"ckRightMarginVisible", "&Right-margin visible at"},
        {"ckHighlightBrackets", "&Highlight brackets"},
    };
    for (const auto& [name, caption] : boxes) QCOMPARE(dialog.Check(name)->text(), QString(caption));
    // Each label names the control its accelerator reaches.
    const std::pair<const char*, const char*> labels[] = {
        {"edTabStops", "Tab &stops"},
        {"cbForeColour", "&Window colours"},
        {"cbSelectionForeColour", "&Selection colours"},
        {"cbGutterColour", "&Gutter colour"},
        {"cbRightMarginColour", "&Right margin colour"},
        {"cbBracketForeColour", "&Bracket highlight"},
        {"cbMatchedStringForegroundColour", "Matched &strings"},
        {"cbMatchedLineForegroundColour", "Matched &lines"},
    };
    // A label's accelerator moves focus to its buddy, so each caption is matched together with the
    // control it is attached to.
    const QList<QLabel*> all = dialog.form->findChildren<QLabel*>();
    for (const auto& [name, caption] : labels) {
      QWidget* control = dialog.Get<QWidget>(name);
      // A label passes only if both its buddy and its text match; a right caption on the wrong
      // control fails.
      const bool found = std::any_of(all.begin(), all.end(), [&](const QLabel* label) {
        return label->buddy() == control && label->text() == caption;
      });
      QVERIFY2(found, name);
    }
    for (const char* reset : {"btResetColours", "btResetMoreColours"}) {
      QCOMPARE(dialog.Get<QPushButton>(reset)->text(), QString("Reset"));
    }
    QCOMPARE(dialog.Get<QToolButton>("btFont")->text(), QString("..."));
    QCOMPARE(dialog.Get<QPushButton>("btOk")->text(), QString("OK"));
    QCOMPARE(dialog.Get<QPushButton>("btCancel")->text(), QString("Cancel"));
  }

  void TabFollowsTheRowsOfTheOptionsPage() {
    TDialog dialog;
    const char* rows[] = {"ckAutoIndent", "ckBackspaceUnindents", "ckCursorBeyondEOF", "ckDoubleClickLine",
                          "ckKeepTrailingBlanks", "ckSmartTab", "edTabStops", "ckRightMarginVisible",
                          "edRightMarginAt", "ckHighlightBrackets"};
    for (size_t i = 1; i < std::size(rows); ++i) {
      // Each control's next control in the focus chain must be the next row, so Tab moves down the
      // page in this order.
      QVERIFY2(dialog.Get<QWidget>(rows[i - 1])->nextInFocusChain() == dialog.Get<QWidget>(rows[i]), rows[i]);
    }
  }

  void ThePreviewFollowsEveryCheckBox() {
    struct Case {
      const char* box;
      std::function<bool(const TEditControl&)> option;
    };
    // Member-function pointers are wrapped in std::function so every getter can be called the same
    // way on the preview.
    const Case cases[] = {
        {"ckAutoIndent", &TEditControl::AutoIndent},
        {"ckBackspaceUnindents", &TEditControl::BackSpaceUnindents},
        {"ckCursorBeyondEOF", &TEditControl::CursorBeyondEOF},
        {"ckDoubleClickLine", &TEditControl::DoubleClickLine},
        {"ckKeepTrailingBlanks", &TEditControl::KeepTrailingBlanks},
        {"ckSmartTab", &TEditControl::SmartTab},
        {"ckRightMarginVisible", &TEditControl::RightMarginVisible},
        {"ckHighlightBrackets", &TEditControl::BracketHighlighting},
    };
    TDialog dialog;
    for (const Case& c : cases) {
      QCheckBox* box = dialog.Check(c.box);
      // Checks before, after one toggle and after a second toggle, so both directions are covered
      // and the box ends as it started for the next case.
      QVERIFY2(c.option(dialog.Sample()) == box->isChecked(), c.box);
      box->toggle();
      QVERIFY2(c.option(dialog.Sample()) == box->isChecked(), c.box);
      box->toggle();
      QVERIFY2(c.option(dialog.Sample()) == box->isChecked(), c.box);
    }
  }

  void CheckBoxesEnableTheirDependentControls() {
    TDialog dialog;
    dialog.Check("ckSmartTab")->setChecked(true);
    // While Smart tab is on, the stops field is disabled, because the stops are not used then.
    QVERIFY(!dialog.Edit("edTabStops")->isEnabled());
    dialog.Check("ckSmartTab")->setChecked(false);
    QVERIFY(dialog.Edit("edTabStops")->isEnabled());
    dialog.Check("ckRightMarginVisible")->setChecked(true);
    for (const char* name : {"edRightMarginAt", "cbRightMarginColour", "lbRightMarginColour"}) {
      QVERIFY2(dialog.Get<QWidget>(name)->isEnabled(), name);
    }
    dialog.Check("ckHighlightBrackets")->setChecked(true);
    for (const char* name : {"cbBracketForeColour", "cbBracketBackColour", "lbBracketHighlight"}) {
      QVERIFY2(dialog.Get<QWidget>(name)->isEnabled(), name);
    }
    // A disabled colour button opens no dialog.
    dialog.Check("ckHighlightBrackets")->setChecked(false);
    bool asked = false;
    // The assignment yields true, so the hook both records that it was called and answers as if
    // accepted.
    dialog.form->ChooseColour = [&asked](QWidget*, QColor&, std::vector<QColor>&) { return asked = true; };
    dialog.Colour("cbBracketForeColour")->click();
    // No call at all means clicking a disabled button neither opens the dialog nor changes the
    // colour.
    QVERIFY(!asked);
  }

  void ThePreviewFollowsEveryColourButton() {
    struct Case {
      const char* button;
      std::function<QColor(TDialog&)> shown;
    };
    // Line 2 is "one": its 'o' is a matched string, its 'n' part of a matched line.
    const Case cases[] = {
        {"cbForeColour", [](TDialog& d) { return d.Sample().ForeColour(); }},
        {"cbBackColour", [](TDialog& d) { return d.Sample().BackColour(); }},
        {"cbSelectionForeColour", [](TDialog& d) { return d.Sample().SelForeColour(); }},
        {"cbSelectionBackColour", [](TDialog& d) { return d.Sample().SelBackColour(); }},
        {"cbGutterColour", [](TDialog& d) { return d.Sample().GutterColour(); }},
        {"cbRightMarginColour", [](TDialog& d) { return d.Sample().RightMarginColour(); }},
        {"cbBracketForeColour", [](TDialog& d) { return d.Sample().BracketForeColour(); }},
        {"cbBracketBackColour", [](TDialog& d) { return d.Sample().BracketBackColour(); }},
        {"cbMatchedStringForegroundColour", [](TDialog& d) { return d.Attrs(2)[1].Fore; }},
        {"cbMatchedStringBackgroundColour", [](TDialog& d) { return d.Attrs(2)[1].Back; }},
        {"cbMatchedLineForegroundColour", [](TDialog& d) { return d.Attrs(2)[2].Fore; }},
        {"cbMatchedLineBackgroundColour", [](TDialog& d) { return d.Attrs(2)[2].Back; }},
    };
    TDialog dialog;
    // The right-margin and bracket buttons are disabled until these boxes are checked, and
    // disabled buttons open no dialog.
    dialog.Check("ckRightMarginVisible")->setChecked(true);
    dialog.Check("ckHighlightBrackets")->setChecked(true);
    int shade = 0;
    for (const Case& c : cases) {
      // Each button gets its own red (0x40, 0x4A, 0x54 …), so a button that updates the wrong
      // preview slot fails on a later case.
      const QColor colour(0x40 + shade, 0x80, 0x11);
      shade += 10;
      dialog.AnswerColour(colour);
      dialog.Colour(c.button)->click();
      QVERIFY2(c.shown(dialog) == colour, c.button);
    }
    // A refused colour dialog changes nothing.
    dialog.form->ChooseColour = [](QWidget*, QColor& colour, std::vector<QColor>&) {
      // The refused dialog still sets a colour; the form must ignore it because the hook returns
      // false.
      colour = Qt::black;
      return false;
    };
    dialog.Colour("cbForeColour")->click();
    // This is the colour the first case gave cbForeColour (shade 0), so the refused answer left it
    // unchanged.
    QCOMPARE(dialog.Sample().ForeColour(), QColor(0x40, 0x80, 0x11));
  }

  void TabStopsAndRightMarginDecideOk_data() {
    QTest::addColumn<QString>("tabStops");
    QTest::addColumn<bool>("smartTab");
    QTest::addColumn<QString>("rightMargin");
    QTest::addColumn<bool>("ok");
    QTest::newRow("increasing stops") << "4 8 12" << false << "80" << true;
    QTest::newRow("a repeated stop") << "4 4 8" << false << "80" << false;
    QTest::newRow("a falling stop") << "8 4" << false << "80" << false;
    // Stops must be whole numbers above zero and strictly increasing; any word, zero, repeat or
    // fall disables OK.
    QTest::newRow("a zero stop") << "0 4" << false << "80" << false;
    QTest::newRow("a word") << "4 x" << false << "80" << false;
    // An empty stops field is accepted.
    QTest::newRow("no stops") << "" << false << "80" << true;
    // With Smart tab on, the stops text is not checked at all, so even a word leaves OK enabled.
    QTest::newRow("any text with Smart tab") << "4 x" << true << "80" << true;
    QTest::newRow("margin 0") << "4 8 12" << false << "0" << false;
    QTest::newRow("margin 120") << "4 8 12" << false << "120" << true;
    QTest::newRow("margin with blanks") << "4 8 12" << false << " 9 " << true;
    QTest::newRow("margin not a number") << "4 8 12" << false << "x" << false;
    QTest::newRow("margin negative") << "4 8 12" << false << "-5" << false;
    // Margins from 1 upward are accepted, blanks around a number are ignored, and an empty field
    // is accepted, which AnEmptyMarginKeepsTheStoredPosition explains.
    QTest::newRow("margin empty") << "4 8 12" << false << "" << true;
  }
  void TabStopsAndRightMarginDecideOk() {
    QFETCH(QString, tabStops);
    QFETCH(bool, smartTab);
    QFETCH(QString, rightMargin);
    QFETCH(bool, ok);
    TDialog dialog;
    // The margin field is enabled only while this box is checked.
    dialog.Check("ckRightMarginVisible")->setChecked(true);
    dialog.Check("ckSmartTab")->setChecked(smartTab);
    // Typed in either order, the answer is the same.
    dialog.Edit("edRightMarginAt")->setText(rightMargin);
    dialog.Edit("edTabStops")->setText(tabStops);
    QCOMPARE(dialog.OkEnabled(), ok);
    // The trailing blank makes the second stops text differ from the first, so setting it is a
    // real edit; trailing blanks do not change the verdict.
    dialog.Edit("edTabStops")->setText(tabStops + " ");
    dialog.Edit("edRightMarginAt")->setText(rightMargin);
    QCOMPARE(dialog.OkEnabled(), ok);
  }

  void ThePreviewTakesValidTabStopsAndNumericMargins() {
    TDialog dialog;
    TEditControl& sample = dialog.Sample();
    dialog.Edit("edTabStops")->setText("  4 8 12 ");
    // The preview is given the trimmed stops. Stops "4 8 12" give a tab width of 3.
    QCOMPARE(sample.TabStops(), std::string("4 8 12"));
    QCOMPARE(sample.TabWidth(), 3);
    dialog.Edit("edTabStops")->setText("4 4 8");
    // An invalid text is not passed on, so the preview keeps the last valid stops, "4 8 12".
    QCOMPARE(sample.TabStops(), std::string("4 8 12"));
    dialog.Edit("edTabStops")->setText("");
    // Empty stops are valid, so the preview's stops are cleared.
    QCOMPARE(sample.TabStops(), std::string());

    dialog.Check("ckRightMarginVisible")->setChecked(true);
    dialog.Edit("edRightMarginAt")->setText("120");
    QCOMPARE(sample.RightMargin(), 120);
    QVERIFY(sample.RightMarginVisible());
    dialog.Edit("edRightMarginAt")->setText("1x");
    // A margin that is not a number leaves the preview at the last valid margin, 120.
    QCOMPARE(sample.RightMargin(), 120);
    QVERIFY(!dialog.OkEnabled());
    // Editing the tab stops does not bring back an OK the margin refused.
    dialog.Edit("edTabStops")->setText("4 8");
    // The validity check looks at both fields, so a valid stops edit cannot enable OK while "1x"
    // is still in the margin field.
    QVERIFY(!dialog.OkEnabled());
  }

  void AnEmptyMarginKeepsTheStoredPosition() {
    TDialog dialog;
    // The stored margin is changed before a new form is built, so that form loads 100.
    dialog.settings.DataMod().EditorRightMarginPos.Set(100);
    // The new form replaces the one TDialog built. The recording hook stays on the same settings,
    // so the write made by Set is also in written.
    dialog.form = std::make_unique<TConfigurationEditorForm>(dialog.settings.DataMod());
    dialog.Check("ckRightMarginVisible")->setChecked(true);
    dialog.Edit("edRightMarginAt")->setText("");
    QVERIFY(dialog.OkEnabled());
    // An empty margin field leaves the preview on the loaded position, 100.
    QCOMPARE(dialog.Sample().RightMargin(), 100);
    dialog.Get<QPushButton>("btOk")->click();
    // OK with an empty margin stores the position that was loaded, so the setting keeps its value.
    QCOMPARE(dialog.settings.Reload()->EditorRightMarginPos.Value(), 100);
  }

  void TabStopsAreStoredAsTypedWhileSmartTabIsOn() {
    TDialog dialog;
    dialog.Edit("edTabStops")->setText(" 4 x ");
    dialog.Check("ckSmartTab")->setChecked(true);
    dialog.Get<QPushButton>("btOk")->click();
    // Only the blanks around the text are trimmed; the invalid text is stored because Smart tab
    // turned off its checking.
    QCOMPARE(dialog.settings.Reload()->EditorTabStops.Value(), std::string("4 x"));
    // Such a text leaves the editing control its usual tab width.
    TEditControl control;
    control.SetTabStops("4 x");
    // A TEditControl given such stops keeps a tab width of 8 instead of failing.
    QCOMPARE(control.TabWidth(), 8);
  }

  void EachResetLeavesTheOtherPageAlone_data() {
    QTest::addColumn<QString>("reset");
    QTest::newRow("Colours") << "btResetColours";
    QTest::newRow("More Colours") << "btResetMoreColours";
  }
  void EachResetLeavesTheOtherPageAlone() {
    QFETCH(QString, reset);
    TDialog dialog;
    // The right-margin and bracket boxes are checked so that every colour button is enabled and
    // the loop can change all twelve.
    dialog.Check("ckRightMarginVisible")->setChecked(true);
    dialog.Check("ckHighlightBrackets")->setChecked(true);
    const QColor custom(0x12, 0x34, 0x56);
    dialog.AnswerColour(custom);
    for (const char* button : kColourButtons) dialog.Colour(button)->click();
    // The reset button's object name comes from the data row.
    dialog.Get<QPushButton>(reset.toLatin1().constData())->click();

    const bool colours = reset == "btResetColours";
    const std::pair<const char*, TColour> resetValues[] = {
        {"cbForeColour", SystemColour(8)},        {"cbBackColour", SystemColour(5)},
        {"cbSelectionForeColour", SystemColour(14)}, {"cbSelectionBackColour", SystemColour(13)},
        {"cbGutterColour", SystemColour(15)},     {"cbRightMarginColour", SystemColour(15)},
        {"cbBracketForeColour", SystemColour(5)}, {"cbBracketBackColour", SystemColour(8)},
    };
    const std::pair<const char*, TColour> moreResetValues[] = {
        {"cbMatchedStringForegroundColour", 0x0000FFFF},
        {"cbMatchedStringBackgroundColour", 0x000000FF},
        {"cbMatchedLineForegroundColour", SystemColour(8)},
        {"cbMatchedLineBackgroundColour", SystemColour(24)},
    };
    // QColor(0x12, 0x34, 0x56) stored as 0x00BBGGRR gives 0x563412.
    const TColour kept = 0x563412;
    // The Colours reset restores its eight buttons to their defaults and leaves the four More
    // Colours buttons custom; the More Colours reset does the opposite.
    for (const auto& [name, value] : resetValues) QVERIFY2(dialog.Colour(name)->Colour() == (colours ? value : kept), name);
    for (const auto& [name, value] : moreResetValues) {
      QVERIFY2(dialog.Colour(name)->Colour() == (colours ? kept : value), name);
    }
    // The preview follows the reset.
    TEditControl& sample = dialog.Sample();
    QCOMPARE(sample.ForeColour(), colours ? dialog.Resolved(SystemColour(8)) : custom);
    QCOMPARE(sample.BracketBackColour(), colours ? dialog.Resolved(SystemColour(8)) : custom);
    QCOMPARE(dialog.Attrs(2)[1].Back, colours ? custom : QColor(Qt::red));
  }

  void CustomColoursGoToTheSixButtonsOfTheColoursPage() {
    TDialog dialog;
    dialog.Check("ckHighlightBrackets")->setChecked(true);
    // The hook both answers a colour and defines the first custom colour, as a user would in the
    // colour dialog.
    dialog.form->ChooseColour = [](QWidget*, QColor& colour, std::vector<QColor>& custom) {
      colour = Qt::green;
      custom[0] = QColor(0, 0, 0xFF);
      return true;
    };
    dialog.Colour("cbBracketForeColour")->click();
    const std::vector<std::string> defined = dialog.Colour("cbBracketForeColour")->CustomColours();
    // Custom colours are kept as text entries; QColor(0, 0, 0xFF) is written in the same
    // 0x00BBGGRR form as the stored colours, giving FF0000.
    QCOMPARE(defined.at(0), std::string("ColorA=FF0000"));
    for (const char* name : {"cbForeColour", "cbBackColour", "cbSelectionForeColour", "cbSelectionBackColour",
                             "cbGutterColour", "cbRightMarginColour"}) {
      // The list is shared by cbBracketForeColour and these six buttons, so a custom colour
      // defined from any of them is offered by all.
      QVERIFY2(dialog.Colour(name)->CustomColours() == defined, name);
    }
    for (const char* name : {"cbBracketBackColour", "cbMatchedStringForegroundColour", "cbMatchedLineBackgroundColour"}) {
      // The bracket background and the More Colours buttons have their own lists, which are still
      // empty.
      QVERIFY2(dialog.Colour(name)->CustomColours().empty(), name);
    }
    std::vector<QColor> offered;
    dialog.form->ChooseColour = [&offered](QWidget*, QColor&, std::vector<QColor>& custom) {
      offered = custom;
      return false;
    };
    dialog.Colour("cbGutterColour")->click();
    // The shared custom colour is offered the next time any of these buttons opens the dialog.
    QCOMPARE(offered.at(0), QColor(0, 0, 0xFF));
    // Custom colours are not settings, and changing them writes nothing.
    QVERIFY(dialog.written.empty());
  }

  void TheFontIsDescribedPreviewedAndLimited() {
    TDialog dialog;
    QFont offered;
    dialog.form->ChooseFont = [&offered](QWidget*, QFont& font) {
      offered = font;
      font = QFont("DejaVu Sans", 48);
      font.setBold(true);
      font.setItalic(true);
      font.setUnderline(true);
      font.setStrikeOut(true);
      return true;
    };
    dialog.Get<QToolButton>("btFont")->click();
    QCOMPARE(offered.family(), QString("Courier New"));
    QCOMPARE(offered.pointSize(), 10);
    // A size of 48 is limited to 30 for both the description and the preview. Styles are added
    // after the size in the order bold, italic, underline, strike-out.
    QCOMPARE(dialog.Get<QLabel>("lbFont")->text(), QString("DejaVu Sans, 30, bold, italic, underline, strike-out"));
    QCOMPARE(dialog.Sample().TextFont().family(), QString("DejaVu Sans"));
    QCOMPARE(dialog.Sample().TextFont().pointSize(), 30);

    dialog.form->ChooseFont = [](QWidget*, QFont& font) {
      font = QFont("DejaVu Serif", 2);
      return true;
    };
    dialog.Get<QToolButton>("btFont")->click();
    // A size of 2 is raised to 5, the lower limit. A font with no styles is described as name and
    // size only.
    QCOMPARE(dialog.Get<QLabel>("lbFont")->text(), QString("DejaVu Serif, 5"));
    // A font dialog closed without OK changes nothing.
    dialog.form->ChooseFont = [](QWidget*, QFont& font) {
      font = QFont("DejaVu Sans Mono", 20);
      return false;
    };
    dialog.Get<QToolButton>("btFont")->click();
    // The refused dialog's font is ignored, so the description still shows the last accepted font.
    QCOMPARE(dialog.Get<QLabel>("lbFont")->text(), QString("DejaVu Serif, 5"));
    QVERIFY(dialog.written.empty());
  }

  void AStoredFontIsDescribedWithItsStyles() {
    TSettingsSandbox settings;
    settings.DataMod().EditorFontName.Set("DejaVu Sans Mono");
    settings.DataMod().EditorFontSize.Set(14);
    settings.DataMod().EditorFontStyle.Set(TFontStyles{true, false, true, false});
    TConfigurationEditorForm form(settings.DataMod());
    // A stored font loads with its styles, both in the description and in the preview's font.
    QCOMPARE(Named<QLabel>(&form, "lbFont")->text(), QString("DejaVu Sans Mono, 14, bold, underline"));
    QVERIFY(Named<TEditControl>(&form, "EditorSample")->TextFont().bold());
  }

  void ThePreviewPaintsMatchedLinesAndVowels() {
    TDialog dialog;
    dialog.AnswerColour(QColor(1, 2, 3));
    dialog.Colour("cbMatchedLineForegroundColour")->click();
    dialog.AnswerColour(QColor(4, 5, 6));
    dialog.Colour("cbMatchedLineBackgroundColour")->click();
    dialog.AnswerColour(QColor(7, 8, 9));
    dialog.Colour("cbMatchedStringForegroundColour")->click();
    dialog.AnswerColour(QColor(10, 11, 12));
    dialog.Colour("cbMatchedStringBackgroundColour")->click();
    TEditControl& sample = dialog.Sample();
    const QColor lineFore(1, 2, 3), lineBack(4, 5, 6), stringFore(7, 8, 9), stringBack(10, 11, 12);

    for (int line = 0; line < sample.LineCount(); ++line) {
      const TLineAttrs attrs = dialog.Attrs(line);
      const std::string text = sample.LineText(line);
      const bool matchedLine = line == 2 || line == 7;
      // The check runs two positions past the text's end, because the matched-line colours also
      // cover positions after the last character.
      for (size_t p = 1; p <= text.size() + 2; ++p) {
        // Vowels get the matched-string colours on every line, ahead of the matched-line colours;
        // positions past the text are never vowels.
        const bool vowel = p <= text.size() && std::string("aeiouAEIOU").find(text[p - 1]) != std::string::npos;
        // On the other lines, positions that are not vowels keep the normal colours filled in by
        // Attrs.
        const QColor fore = vowel ? stringFore : matchedLine ? lineFore : sample.ForeColour();
        const QColor back = vowel ? stringBack : matchedLine ? lineBack : sample.BackColour();
        QVERIFY2(attrs[p].Fore == fore && attrs[p].Back == back,
                 qPrintable(QString("line %1 position %2").arg(line).arg(p)));
      }
    }
    // On a matched line only the normal colours give way; others set before stay.
    TLineAttrs attrs;
    // The handler is called directly with attributes already set by someone else, to see which
    // ones it overwrites.
    attrs.fill(TLineAttr{sample.ForeColour(), sample.BackColour(), TFontStyles{}, QColor()});
    attrs[1].Back = Qt::magenta;
    attrs[3].Fore = Qt::cyan;
    sample.OnGetLineAttr(sample, "six", 7, attrs);
    QCOMPARE(attrs[1].Back, QColor(Qt::magenta));
    // Position 1 is 's': its foreground was normal, so it takes the matched-line colour, while its
    // background had been changed and stays magenta.
    QCOMPARE(attrs[1].Fore, lineFore);
    QCOMPARE(attrs[2].Fore, stringFore);  // 'i' is a vowel
    QCOMPARE(attrs[3].Fore, QColor(Qt::cyan));
    // Position 3 is 'x': the cyan foreground set before stays, and only the still-normal
    // background takes the matched-line colour.
    QCOMPARE(attrs[3].Back, lineBack);
  }

  void TheGutterShowsLineNumbersOnItsColour() {
    TDialog dialog;
    dialog.AnswerColour(QColor(0xEE, 0xDD, 0x00));
    dialog.Colour("cbGutterColour")->click();
    dialog.AnswerColour(QColor(0x00, 0x00, 0xC0));
    dialog.Colour("cbForeColour")->click();
    dialog.form->show();
    // The painting below uses the sample's real size and cell geometry, so the dialog is shown
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.form.get()));
    TEditControl& sample = dialog.Sample();
    const QRect gutter(0, 0, sample.GutterWidth(), sample.height());
    QImage image(sample.size(), QImage::Format_RGB32);
    // White stands apart from both the gutter colour and the text colour, so any pixel the gutter
    // painting misses would show up.
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      sample.OnPaintGutter(sample, painter, gutter);
    }
    const QColor gutterColour(0xEE, 0xDD, 0x00);
    // The corner shows the chosen gutter colour, so the painting filled the gutter.
    QCOMPARE(image.pixelColor(0, 0), gutterColour);
    // The number 1 in the text colour in the first row, right-aligned 2 pixels from the edge.
    const QRect firstRow = sample.CellRect(0, 0);
    int ink = 0;
    bool blue = false;
    int rightmost = -1;
    for (int y = firstRow.top(); y <= firstRow.bottom(); ++y) {
      for (int x = 0; x < gutter.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        // Any pixel that is not the gutter colour is counted as ink of the digit.
        if (pixel == gutterColour) continue;
        ++ink;
        // The text is blue with no red and the gutter is red-yellow with no blue, so a pixel bluer
        // than red can only come from the text colour and not from another colour blended over the
        // gutter.
        blue = blue || pixel.blue() > pixel.red();
        rightmost = std::max(rightmost, x);
      }
    }
    QVERIFY(ink > 0);
    QVERIFY(blue);
    // The digit's right edge must lie in the last few columns before the 2-pixel inset, from
    // gutter width − 6 up to gutter width − 3.
    QVERIFY(rightmost < gutter.width() - 2);
    QVERIFY(rightmost >= gutter.width() - 6);
  }

  void TheMainPreferencesOpenItBesideThemOnMoreColours() {
    TSettingsSandbox settings;
    // The main preferences need a shell integration; this one reports no registration and does
    // nothing, so opening the editor preferences touches nothing outside the test.
    class TNoShell final : public TShellIntegration {
     public:
      std::string ExtensionFilePath() const override { return {}; }
      bool IsExtensionRegistered() override { return false; }
      void RegisterExtension() override {}
      void UnregisterExtension() override {}
    } shell;
    TConfigurationForm preferences(settings.DataMod(), shell);
    TDataMod& dataMod = settings.DataMod();
    // The main preferences pass their own window and a position; ShowEditorPreferences is expected
    // to place the dialog there.
    preferences.ConfigureEditor = [&dataMod](QWidget* owner, const QPoint& topLeft) {
      ShowEditorPreferences(dataMod, owner, topLeft);
    };
    preferences.move(150, 120);
    preferences.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preferences));
    QPoint shownAt;
    int page = -1;
    // The single shot is queued before the click, so it runs while the dialog opened by the click
    // is the active modal widget. If that widget is not the editor preferences, nothing is
    // recorded and the comparisons below fail.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TConfigurationEditorForm*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      shownAt = dialog->frameGeometry().topLeft();
      page = Named<QTabWidget>(dialog, "pcPages")->currentIndex();
      // Its own OK stores its own settings.
      Named<QCheckBox>(dialog, "ckSmartTab")->setChecked(true);
      Named<QPushButton>(dialog, "btOk")->click();
    });
    Named<QPushButton>(&preferences, "btConfigureEditor")->click();
    // The dialog opens 20 pixels right of and below the main preferences' frame corner, on its
    // third page.
    QCOMPARE(shownAt, preferences.frameGeometry().topLeft() + QPoint(20, 20));
    QCOMPARE(page, 2);
    // The setting changed inside the nested dialog is stored, although the main preferences
    // themselves were never accepted.
    QVERIFY(settings.Reload()->EditorSmartTab.Value());
  }
};

SEARCH_QTEST_MAIN(ConfigurationEditorFormTest)
#include "ConfigurationEditorFormTest.moc"
