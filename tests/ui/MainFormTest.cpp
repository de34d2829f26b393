// The main window driven by its component names: searching, Enter, Cancel, the enabling rules,
// the option boxes and their settings, the status bar and Browse.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QThread>
#include <QTimer>
#include <functional>
#include <QToolButton>

#include "search/ui/BusyForm.h"
#include "search/widgets/ColourValues.h"
#include "search/ui/MainForm.h"
#include "search/ui/ResultsModel.h"
#include "search/ui/ResultsView.h"
#include "search/ui/StatusPanels.h"
#include "platform/registry/Registry.h"
#include "support/OpenCounter.h"
#include "support/TempTree.h"
#include "ui/support/UiTestSupport.h"

namespace {

struct TWindow : TMainFormWindow {
  QToolButton* Search() { return Named<QToolButton>(form.get(), "btSearch"); }
  // Text of one status panel; the search test reads 0 as the state, 1 as files found, 2 as files
  // matched and 3 as total matches.
  QString Panel(int index) { return Named<TStatusPanels>(form.get(), "StatusBar")->PanelText(index); }
  // Display text of a file row, or of its line child when line is given.
  QString Row(int row, int line = -1) {
    const QModelIndex file = Model().index(row, 0);
    return (line < 0 ? file : Model().index(line, 0, file)).data().toString();
  }
  // Fills the criteria without searching; the caller chooses a click or Enter.
  void Criteria(const QString& path, const QString& files, const QString& stringA) {
    Box("cbPath")->setEditText(path);
    Box("cbFiles")->setEditText(files);
    Box("cbStringA")->setEditText(stringA);
  }
  // Searches a folder of that many matching files, calling `whileBusy` each time the search
  // lets the window repaint; false when it never did. Each poll of Cancel is made slow, so the
  // search lasts long enough to repaint however fast the machine is.
  bool SearchManyFiles(int count, const std::function<void(TBusyForm&)>& whileBusy) {
    TempTree tree;
    // Each file has one "hello" line, so every file matches once and the row count equals count.
    for (int i = 0; i < count; ++i) tree.Write("f" + std::to_string(i) + ".txt", "hello\nworld\n");
    Criteria(QString::fromStdString(tree.Root().string()), "*.txt", "hello");
    // Each poll of Cancel sleeps 50 microseconds, so many files take long enough for the window to
    // repaint.
    form->CancelPolled = [] { QThread::usleep(50); };
    bool repainted = false;
    // click() returns only when the search ends, so the 1 ms timer can fire only while the search
    // processes events. Each firing that finds a busy form counts as a repaint chance and hands
    // that form to whileBusy.
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      if (TBusyForm* busy = form->BusyForm()) {
        repainted = true;
        whileBusy(*busy);
      }
    });
    ticker.start();
    Search()->click();
    // The timer is stopped and CancelPolled cleared so the slow polls and ticks do not reach later
    // searches in the same test.
    ticker.stop();
    form->CancelPolled = nullptr;
    return repainted;
  }
};

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The two rows of a test that runs with a flag on and off.
void FlagRows(const char* column, const char* whenOn, const char* whenOff) {
  QTest::addColumn<bool>(column);
  QTest::newRow(whenOn) << true;
  QTest::newRow(whenOff) << false;
}

// Counts the paints of a widget, each made slow.
class TSlowPaints : public QObject {
 public:
  // Parented to the widget so it is deleted with it, and installed as that widget's event filter.
  TSlowPaints(QWidget* widget, int& paints) : QObject(widget), paints_(paints) { widget->installEventFilter(this); }

 protected:
  // Counts every paint and sleeps 3 ms. It returns false so the paint still happens.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints_;
      QThread::msleep(3);
    }
    return false;
  }

 private:
  int& paints_;
};

// An editable combo box takes the focus in its line edit once the window is active.
bool FocusIsIn(QWidget* window, QComboBox* box) {
  // Accepts either the box or its line edit. Otherwise it logs which widget has the focus, so a
  // failure shows where it went.
  QWidget* focused = window->focusWidget();
  if (focused != box && focused != box->lineEdit()) {
    qWarning() << "the focus is in" << focused;
    return false;
  }
  return true;
}

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void searchFillsTreeWithRowsColoursAndStatus() {
    TempTree tree;
    const auto matching = tree.Write("a.txt", "one\ntwo\nhello world\nthree\nfour\nfive\n");
    tree.Write("b.txt", "nothing here\n");
    tree.Write("c.log", "hello but not listed\n");
    TWindow window;
    window.Criteria(Text(tree.Root()), "*.txt", "hello");
    // b.txt fits the mask but has no "hello", and c.log has "hello" but not the mask. The result
    // is one file row, yet " 2 Files Found".
    window.Search()->click();

    QCOMPARE(window.Model().rowCount(), 1);
    QCOMPARE(window.Row(0), Text(matching) + " [1 match]");
    QCOMPARE(window.Model().rowCount(window.Model().index(0, 0)), 5);  // two before, the match, two after
    // A line row has a star for a match or a space otherwise, then the line number right-aligned,
    // a space and the line text.
    QCOMPARE(window.Row(0, 0), QString("     1 one"));
    QCOMPARE(window.Row(0, 2), QString("*    3 hello world"));
    QVERIFY(window.form->Results().isExpanded(window.Model().index(0, 0)));

    const QModelIndex file = window.Model().index(0, 0);
    const QModelIndex match = window.Model().index(2, 0, file);
    const QModelIndex context = window.Model().index(0, 0, file);
    const QPalette palette = window.form->Results().palette();
    // File rows have a lime background and the normal text colour, and match lines keep the base
    // background. Context lines take a colour distinct from both text and base.
    QCOMPARE(file.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    QCOMPARE(file.data(Qt::ForegroundRole).value<QColor>(), palette.color(QPalette::Text));
    // Lime would be unreadable on the highlight: the highlight's own text colour is taken.
    QCOMPARE(file.data(TResultsModel::SelectedForegroundRole).value<QColor>(), palette.color(QPalette::HighlightedText));
    QCOMPARE(match.data(Qt::BackgroundRole).value<QColor>(), palette.color(QPalette::Base));
    QCOMPARE(match.data(TResultsModel::SelectedForegroundRole).value<QColor>(), palette.color(QPalette::HighlightedText));
    const QColor contextColour = context.data(Qt::ForegroundRole).value<QColor>();
    QVERIFY(contextColour != palette.color(QPalette::Text));
    QVERIFY(contextColour != palette.color(QPalette::Base));

    QCOMPARE(window.Panel(0), QString("Finished"));
    QCOMPARE(window.Panel(1), QString(" 2 Files Found"));
    QCOMPARE(window.Panel(2), QString(" 1 File Matched"));
    QCOMPARE(window.Panel(3), QString(" 1 Match in Total"));
    // After the search the window is enabled again and no busy form remains.
    QVERIFY(window.form->centralWidget()->isEnabled());
    QVERIFY(window.form->BusyForm() == nullptr);
  }

  void noticesArePaintedAsErrors() {
    TempTree tree;
    tree.Write("a.txt", "nothing\n");
    TWindow window;
    window.Criteria(Text(tree.Root()), "*.txt", "absent");
    window.Search()->click();
    QCOMPARE(window.Row(0), QString("*** No Matches Found ***"));
    const QModelIndex notice = window.Model().index(0, 0);
    // Notice rows are white on red.
    QCOMPARE(notice.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 255, 255));
    QCOMPARE(notice.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    // Red on the highlight is unreadable; on a dark highlight it stays.
    const QPalette palette = window.form->Results().palette();
    // 4.5 is the WCAG contrast threshold for normal text. Red on the default highlight falls below
    // it, so the selected foreground becomes HighlightedText; on a black highlight red is kept.
    QVERIFY(ContrastRatio(QColor(255, 0, 0), palette.color(QPalette::Highlight)) < 4.5);
    QCOMPARE(notice.data(TResultsModel::SelectedForegroundRole).value<QColor>(), palette.color(QPalette::HighlightedText));
    QPalette dark = palette;
    dark.setColor(QPalette::Highlight, Qt::black);
    window.form->Results().setPalette(dark);
    QCOMPARE(notice.data(TResultsModel::SelectedForegroundRole).value<QColor>(), QColor(255, 0, 0));
  }

  void focusStartsInThePathBoxAndReturnsToTheBoxSearchedFrom_data() {
    QTest::addColumn<QString>("box");
    for (const char* name : {"cbPath", "cbFiles", "cbExcludeFolders", "cbExcludeFiles", "cbStringA", "cbStringB"}) {
      QTest::newRow(name) << name;
    }
  }

  void focusStartsInThePathBoxAndReturnsToTheBoxSearchedFrom() {
    QFETCH(QString, box);
    TempTree tree;
    tree.Write("a.txt", "hello\n");
    TWindow window;
    window.Criteria(Text(tree.Root()), "*.txt", "hello");
    // The window must be active for focus checks to mean anything.
    window.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    window.Box("cbPath")->lineEdit()->selectAll();
    QVERIFY(FocusIsIn(window.form.get(), window.Box("cbPath")));
    // Enter in each criteria box runs the search, shown by "Finished", and leaves the focus in
    // that same box.
    QComboBox* pressed = window.Box(box.toLatin1().constData());
    pressed->setFocus();
    QTest::keyClick(pressed->lineEdit(), Qt::Key_Return);
    QCOMPARE(window.Panel(0), QString("Finished"));
    QVERIFY(FocusIsIn(window.form.get(), pressed));
  }

  // With a stored path, a new window puts the focus in Path and selects its whole text.
  void theWindowOpensWithThePathSelected() {
    TSettingsSandbox settings;
    settings.DataMod().Path.Assign({"/srv/corpus/"});
    TMainForm form(settings.DataMod());
    form.show();
    auto* path = Named<QComboBox>(&form, "cbPath");
    QVERIFY(FocusIsIn(&form, path));
    QCOMPARE(path->lineEdit()->selectedText(), QString("/srv/corpus/"));
  }

  void rowsWiderThanThePaneScrollSideways() {
    TempTree tree;
    const std::string deep = "a-rather-long-folder-name/another-rather-long-folder-name/yet-another-folder";
    // A deep folder and a line of more than 300 characters make the row wider than a 700-pixel
    // window.
    tree.Write(deep + "/matching-file.txt", "hello " + std::string(300, 'x') + "\n");
    TWindow window;
    window.form->resize(700, 500);
    window.Check("ckIncludeSubDirectories")->setChecked(true);
    window.Criteria(Text(tree.Root()), "*.txt", "hello");
    window.Search()->click();
    TResultsView& view = window.form->Results();
    // The scroll range is set after layout, so the check retries until it is positive.
    QTRY_VERIFY(view.horizontalScrollBar()->maximum() > 0);
    const QModelIndex line = window.Model().index(0, 0, window.Model().index(0, 0));
    const int rowWidth = view.fontMetrics().horizontalAdvance(line.data().toString());
    // The column is at least as wide as the line's text, so scrolling can reach its end.
    QVERIFY(view.header()->sectionSize(0) >= rowWidth);
    // Moving the focus to another row keeps the sideways position.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    view.setCurrentIndex(line);
    QCOMPARE(view.horizontalScrollBar()->value(), view.horizontalScrollBar()->maximum());
  }

  void statusTextsFitAtTheSmallestAndAMiddleWidth_data() { FlagRows("smallest", "smallest", "middle"); }

  // Seven-digit counts are tested at a width of 1, which the form clamps to its minimum width, and
  // at 1000. Every panel's label must hold its whole text.
  void statusTextsFitAtTheSmallestAndAMiddleWidth() {
    QFETCH(bool, smallest);
    TWindow window;
    auto* bar = Named<TStatusPanels>(window.form.get(), "StatusBar");
    const QString texts[] = {"Searching files...", " 5136000 Files Found", " 5136000 Files Matched",
                             " 1111690 Matches in Total"};
    for (int panel = 0; panel < TStatusPanels::kPanels; ++panel) bar->SetPanelText(panel, texts[panel]);
    window.form->resize(smallest ? 1 : 1000, 500);
    QCoreApplication::processEvents();
    if (smallest) QCOMPARE(window.form->width(), window.form->minimumWidth());
    for (int panel = 0; panel < TStatusPanels::kPanels; ++panel) {
      QLabel* label = bar->Panel(panel);
      QVERIFY2(label->fontMetrics().horizontalAdvance(texts[panel]) <= label->contentsRect().width(),
               qPrintable(texts[panel]));
    }
  }

  void stringBoxesStartOnThePathBoxColumn_data() { FlagRows("regex", "RegEx shown", "RegEx hidden"); }

  // Each criteria box's left edge, in form coordinates, must equal Path's, whether the regex row
  // is shown or hidden.
  void stringBoxesStartOnThePathBoxColumn() {
    QFETCH(bool, regex);
    TSettingsSandbox settings;
    settings.DataMod().ShowRegularExpressions.Set(regex);
    TMainForm form(settings.DataMod());
    form.show();
    QCoreApplication::processEvents();
    const auto left = [&](const char* name) {
      QWidget* box = Named<QWidget>(&form, name);
      return box->mapTo(&form, QPoint(0, 0)).x();
    };
    for (const char* name : {"cbFiles", "cbExcludeFolders", "cbExcludeFiles", "cbStringA", "cbStringB"}) {
      QVERIFY2(left(name) == left("cbPath"), name);
    }
  }

  void displaySettingsShowAtTheNextPaintWithoutSearching() {
    TempTree tree;
    const auto file = tree.Write("a.txt", "hello\n");
    TWindow window;
    window.Criteria(Text(tree.Root()), "*.txt", "hello");
    window.Search()->click();
    QCOMPARE(window.Row(0), Text(file) + " [1 match]");
    window.settings.DataMod().ShowFileSize.Set(true);
    // ShowFileSize changes the row text without a new search. "hello\n" is 6 bytes, hence "6
    // bytes".
    QCOMPARE(window.Row(0), Text(file) + " [1 match, 6 bytes]");
  }

  void aBadExpressionLeavesOneNoticeAndNothingElse() {
    TempTree tree;
    tree.Write("a.txt", "hello\n");
    TSettingsSandbox settings;
    settings.DataMod().ShowRegularExpressions.Set(true);
    TMainForm form(settings.DataMod());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCheckBox* regex = Named<QCheckBox>(&form, "ckRegularExpressions");
    QVERIFY(regex->isVisible());
    regex->setChecked(true);
    auto* path = Named<QComboBox>(&form, "cbPath");
    auto* stringA = Named<QComboBox>(&form, "cbStringA");
    path->setEditText(Text(tree.Root()));
    // "hel(lo" has an unclosed group, so with regex on it cannot compile. The test expects a
    // single Error row, an empty state panel and the window enabled again.
    stringA->setEditText("hel(lo");
    stringA->setFocus();
    QTest::keyClick(stringA->lineEdit(), Qt::Key_Return);
    QCOMPARE(form.ResultsModel().rowCount(), 1);
    QVERIFY(FocusIsIn(&form, stringA));  // back where Enter was pressed
    QCOMPARE(form.ResultsModel().index(0, 0).data(TResultsModel::NodeKindRole).toInt(),
             int(search::TNodeKind::Error));
    QCOMPARE(Named<TStatusPanels>(&form, "StatusBar")->PanelText(0), QString());
    QVERIFY(form.centralWidget()->isEnabled());

    // A valid pattern gives a File row. After a click on Search the focus goes to Path rather than
    // to the string box.
    stringA->setEditText("hel+o");
    Named<QToolButton>(&form, "btSearch")->click();
    QCOMPARE(form.ResultsModel().index(0, 0).data(TResultsModel::NodeKindRole).toInt(),
             int(search::TNodeKind::File));
    QVERIFY(FocusIsIn(&form, path));  // after a click on Search, the first criteria box
  }

  void enterInACriteriaBoxSearches() {
    TempTree tree;
    tree.Write("a.txt", "hello\n");
    TWindow window;
    window.Criteria(Text(tree.Root()), "*.txt", "hello");
    QComboBox* box = window.Box("cbStringA");
    box->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(window.Model().rowCount(), 1);
    QCOMPARE(window.Panel(0), QString("Finished"));
    // The box's text went to the front of its recent values, in the box and in the settings.
    QCOMPARE(box->itemText(0), QString("hello"));
    QCOMPARE(window.settings.DataMod().StringA.Items().front(), std::string("hello"));
  }

  void cancelStopsALongSearchAndKeepsItsResults() {
    TWindow window;
    bool pressed = false;
    const bool repainted = window.SearchManyFiles(4000, [&](TBusyForm& busy) {
      // Cancel is clicked on the first busy tick only; pressed stops later ticks from clicking
      // again.
      if (pressed) return;
      pressed = true;
      QTest::mouseClick(Named<QPushButton>(&busy, "btCancel"), Qt::LeftButton);
    });
    QVERIFY2(repainted, "the search ended before the window was given a chance to repaint");
    // Rows found before the cancel stay, and the last row is the cancelled notice.
    const int rows = window.Model().rowCount();
    QVERIFY(rows >= 1);
    QCOMPARE(window.Row(rows - 1), QString("*** Search Cancelled ***"));
    QCOMPARE(window.Panel(0), QString("Search cancelled"));
    QVERIFY(window.form->centralWidget()->isEnabled());
    QVERIFY(window.form->BusyForm() == nullptr);
  }

  void aDialogSlowToPaintDoesNotHoldTheSearchPerFile() {
    // Each paint of the busy dialog's path line takes a while; the search reports a path for
    // every file, but the dialog paints at its own pace, not once per file.
    constexpr int kFiles = 4000;
    TWindow window;
    int paints = 0;
    bool watching = false;
    const bool repainted = window.SearchManyFiles(kFiles, [&](TBusyForm& busy) {
      // std::exchange returns the old value, so the slow-paint filter is put on lbPath once, on
      // the first busy tick.
      if (!std::exchange(watching, true)) new TSlowPaints(Named<QWidget>(&busy, "lbPath"), paints);
    });
    QVERIFY2(repainted, "the search ended before the window was given a chance to repaint");
    QCOMPARE(window.Model().rowCount(), kFiles);
    QCOMPARE(window.Panel(0), QString("Finished"));
    // For 4000 reported paths, fewer than kFiles / 4, that is 1000, paints are allowed.
    QVERIFY2(paints < kFiles / 4, qPrintable(QString("%1 paints").arg(paints)));
  }

  void resultsShowWhileTheSearchRunsOnlyWhenAskedTo_data() { FlagRows("asFound", "as found", "at the end"); }

  void resultsShowWhileTheSearchRunsOnlyWhenAskedTo() {
    QFETCH(bool, asFound);
    TWindow window;
    window.settings.DataMod().ShowsResultsAsFound.Set(asFound);
    int seenWhileBusy = 0;
    // Tracks the largest row count seen on busy ticks. It is above zero only when results show as
    // found, and both modes end with all 3000 files.
    const bool repainted = window.SearchManyFiles(3000, [&](TBusyForm&) {
      seenWhileBusy = std::max(seenWhileBusy, window.Model().rowCount());
    });
    QVERIFY2(repainted, "the search ended before the window was given a chance to repaint");
    QCOMPARE(seenWhileBusy > 0, asFound);
    QCOMPARE(window.Model().rowCount(), 3000);
  }

  void splitterPositionIsKept() {
    TSettingsSandbox settings;
    // The stored 360 sets the first pane's width. A 40-pixel drag of the handle makes it 400,
    // which is stored at once and still 400 after a reload.
    settings.DataMod().SplitterPosition.Set(360);
    {
      TMainForm form(settings.DataMod());
      form.resize(1000, 600);
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      auto* splitter = Named<QSplitter>(&form, "Splitter");
      QCOMPARE(splitter->sizes().value(0), 360);
      QSplitterHandle* handle = splitter->handle(1);
      const QPoint grip = handle->rect().center();
      QTest::mousePress(handle, Qt::LeftButton, {}, grip);
      // The move is built by hand so it carries the held left button between the press and the
      // release.
      QMouseEvent move(QEvent::MouseMove, grip + QPoint(40, 0), handle->mapToGlobal(grip + QPoint(40, 0)),
                       Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(handle, &move);
      QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(40, 0));
      QCOMPARE(settings.DataMod().SplitterPosition.Value(), 400);
    }
    QCOMPARE(settings.Reload()->SplitterPosition.Value(), 400);
  }

  void aStartReadsTheSettingsFileOnce() {
    TSettingsSandbox settings;
    settings.DataMod().StringA.Add("hello");
    // Opens are counted from before the Reload. The Reload reads the file once, so building and
    // showing the form must not open it again.
    OpenCounter opens(std::filesystem::path(settings.Folder().toStdString()) / "HKEY_CURRENT_USER.reg");
    auto dataMod = settings.Reload();
    TMainForm form(*dataMod);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(opens.Count(), 1);
  }

  void storedValuesBeyondWhatTheControlsOfferAreBroughtWithinRange() {
    TSettingsSandbox settings;
    {
      using namespace platform::registry;
      Registry registry(settings.Folder().toStdString());
      RegKey key;
      // Creates the key the settings are read from, then writes out-of-range values straight into
      // it.
      QCOMPARE(registry.CreateKey(RegKey::Of(Root::CurrentUser), "Software\\Vantrel Software\\Search", key), Status::Ok);
      QCOMPARE(registry.SetValue(key, "SplitterPosition", DwordValue(0x80000000u)), Status::Ok);
      QCOMPARE(registry.SetValue(key, "NumberOfLinesToShowBeforeMatch", DwordValue(0x7FFFFFFFu)), Status::Ok);
      QCOMPARE(registry.SetValue(key, "NumberOfLinesToShowAfterMatch", DwordValue(0xFFFFFFFFu)), Status::Ok);
    }
    auto dataMod = settings.Reload();
    // The oversized before-count is brought down to 10 and the after-count to 0.
    QCOMPARE(dataMod->NumberOfLinesToShowBeforeMatch.Value(), 10);
    QCOMPARE(dataMod->NumberOfLinesToShowAfterMatch.Value(), 0);
    TMainForm form(*dataMod);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Even with the splitter value out of range, the results pane keeps a positive size.
    QVERIFY(Named<QSplitter>(&form, "Splitter")->sizes().value(1) > 0);  // the results stay visible

    TempTree tree;
    std::string text;
    for (int i = 1; i <= 30; ++i) text += (i == 20 ? "hello" : "line " + std::to_string(i)) + "\n";
    tree.Write("a.txt", text);
    Named<QComboBox>(&form, "cbPath")->setEditText(Text(tree.Root()));
    Named<QComboBox>(&form, "cbFiles")->setEditText("*.txt");
    Named<QComboBox>(&form, "cbStringA")->setEditText("hello");
    Named<QToolButton>(&form, "btSearch")->click();
    QCOMPARE(form.ResultsModel().rowCount(form.ResultsModel().index(0, 0)), 11);  // ten lines before, none after
  }

  void closingDuringASearchCancelsItAndClosesAfterwards() {
    TWindow window;
    bool closed = false;
    // Closing on the first busy tick does not close yet; the window stays visible while the search
    // runs. The search ends cancelled and then the window goes.
    const bool repainted = window.SearchManyFiles(4000, [&](TBusyForm&) {
      if (closed) return;
      closed = true;
      window.form->close();
      QVERIFY(window.form->isVisible());  // not while the search runs
    });
    QVERIFY2(repainted, "the search ended before the window was given a chance to repaint");
    const int rows = window.Model().rowCount();
    QCOMPARE(window.Row(rows - 1), QString("*** Search Cancelled ***"));
    QTRY_VERIFY(!window.form->isVisible());
  }

  void searchIsEnabledExactlyWhileThePathHoldsText() {
    TWindow window;
    window.Box("cbPath")->setEditText("");
    QVERIFY(!window.Search()->isEnabled());
    // A single space counts as text and enables Search.
    window.Box("cbPath")->setEditText(" ");
    QVERIFY(window.Search()->isEnabled());
    window.Box("cbPath")->setEditText("");
    QVERIFY(!window.Search()->isEnabled());
    // Enter with no path does not search.
    window.Box("cbStringA")->setEditText("x");
    QTest::keyClick(window.Box("cbStringA")->lineEdit(), Qt::Key_Return);
    // Enter with an empty path leaves the state panel empty, so no search ran.
    QCOMPARE(window.Panel(0), QString());
  }

  void optionBoxesWriteTheirSettings_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("setting");
    QTest::newRow("case") << "ckCaseSensitive" << "CaseSensitive";
    QTest::newRow("subfolders") << "ckIncludeSubDirectories" << "RecurseSubdirectories";
    QTest::newRow("show matches") << "ckShowMatches" << "ShowMatches";
    QTest::newRow("minimise") << "ckMinimiseWhitespace" << "MinimiseWhitespace";
    QTest::newRow("whole word") << "ckWholeWord" << "WholeWordOnly";
    QTest::newRow("proximity") << "ckFileMatchProximity" << "MatchProximity";
  }

  void optionBoxesWriteTheirSettings() {
    QFETCH(QString, box);
    QFETCH(QString, setting);
    TWindow window;
    QCheckBox* check = window.Check(box.toLatin1().constData());
    const bool before = check->isChecked();
    // Clicked 8 pixels from the left at mid-height, within the box, as a user would.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    QCOMPARE(check->isChecked(), !before);
    // Finds the setting by name among Settings(). A bool setting gives its value, an enum gives
    // whether it is non-zero, and an unknown name aborts through qFatal.
    const auto stored = [&](TDataMod& data) {
      for (TSettingBase* each : data.Settings()) {
        if (each->Name() != setting.toStdString()) continue;
        if (auto* flag = dynamic_cast<TBoolSetting*>(each)) return flag->Value();
        if (auto* number = dynamic_cast<TEnumSetting*>(each)) return number->Value() != 0;
      }
      qFatal("no setting %s", qPrintable(setting));
      return false;
    };
    QCOMPARE(stored(window.settings.DataMod()), !before);
    // The reload shows the change was written to the settings file, not just held in memory.
    QCOMPARE(stored(*window.settings.Reload()), !before);
  }

  void searchWithinMatchedFilesGreysItsGroup() {
    TempTree tree;
    tree.Write("a.txt", "hello\n");
    TWindow window;
    QCheckBox* within = window.Check("ckSearchResults");
    QVERIFY(!within->isEnabled());  // nothing matched yet
    window.Criteria(Text(tree.Root()), "*.txt", "hello");
    window.Search()->click();
    QVERIFY(within->isEnabled());
    within->click();
    const char* greyed[] = {"lbPath", "btBrowse", "cbPath", "lbFiles", "cbFiles", "lbExcludeFolders",
                            "cbExcludeFolders", "lbExcludeFiles", "cbExcludeFiles", "lbFilterCaption",
                            "lbFilter", "btFilter", "btClearFilter", "ckIncludeSubDirectories"};
    for (const char* name : greyed) QVERIFY2(!Named<QWidget>(window.form.get(), name)->isEnabled(), name);
    // While the group is greyed, Search stays enabled, so the search runs within the matched
    // files.
    QVERIFY(window.Search()->isEnabled());
    within->click();
    for (const char* name : greyed) {
      if (std::string(name) == "btClearFilter") continue;  // offered only while a filter is on
      QVERIFY2(Named<QWidget>(window.form.get(), name)->isEnabled(), name);
    }
  }

  void matchTypeFollowsTheRadioButtonsAndStrings() {
    TWindow window;
    window.Box("cbStringA")->setEditText("a");
    window.Box("cbStringB")->setEditText("");
    Named<QRadioButton>(window.form.get(), "rbAnd")->click();
    QCOMPARE(window.form->GetMatchType(), search::TMatchType::Or);  // And needs both strings
    window.Box("cbStringB")->setEditText("b");
    QCOMPARE(window.form->GetMatchType(), search::TMatchType::And);
    window.Box("cbStringA")->setEditText("");
    Named<QRadioButton>(window.form.get(), "rbAndNot")->click();
    // And Not stays And Not even with the first string empty.
    QCOMPARE(window.form->GetMatchType(), search::TMatchType::AndNot);
  }

  void statusPanelWidths_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("panels");
    // Each panel is capped at 175 and the remainder goes to the first. 800 gives 800 - 3 * 175 =
    // 275. 400 splits evenly into 100s. 704 / 4 = 176 is over the cap, so 175 each with 704 - 525
    // = 179 first. 402 gives 100s with the 2 left over going first, so 102.
    QTest::newRow("wide") << 800 << QList<int>{275, 175, 175, 175};
    QTest::newRow("narrow") << 400 << QList<int>{100, 100, 100, 100};
    QTest::newRow("just over the cap") << 704 << QList<int>{179, 175, 175, 175};
    QTest::newRow("remainder to the first") << 402 << QList<int>{102, 100, 100, 100};
  }

  void statusPanelWidths() {
    QFETCH(int, width);
    QFETCH(QList<int>, panels);
    const std::vector<int> widths = StatusPanelWidths(width, 4);
    QCOMPARE(QList<int>(widths.begin(), widths.end()), panels);
  }

  // A status tip shows in the bar. A blank tip ends the hint, and with ShowHints off a tip is not
  // shown.
  void hintsTakeOverTheStatusBarWhileShowHintsIsOn() {
    TWindow window;
    auto* bar = Named<TStatusPanels>(window.form.get(), "StatusBar");
    QStatusTipEvent hint("The first, or only, string to search for.");
    QApplication::sendEvent(window.form.get(), &hint);
    QCOMPARE(bar->currentMessage(), QString("The first, or only, string to search for."));
    QStatusTipEvent none("  ");
    QApplication::sendEvent(window.form.get(), &none);
    QVERIFY(!bar->ShowsHint());
    window.settings.DataMod().ShowHints.Set(false);
    QApplication::sendEvent(window.form.get(), &hint);
    QVERIFY(!bar->ShowsHint());
  }

  void hideOrExitFollowsUseToolTray() {
    TSettingsSandbox settings;
    settings.DataMod().UseToolTray.Set(true);
    TMainForm form(settings.DataMod());
    form.TrayAvailable = [] { return true; };
    form.show();
    QVERIFY(Named<QToolButton>(&form, "btHide")->isVisible());
    QVERIFY(!Named<QToolButton>(&form, "btExit")->isVisible());
    // Turning the tray off needs both ApplyDisplaySettings and ApplyLayoutConstraints, then an
    // event pass, before Hide and Exit swap.
    settings.DataMod().UseToolTray.Set(false);
    form.ApplyDisplaySettings();
    form.ApplyLayoutConstraints();
    QCoreApplication::processEvents();
    QVERIFY(!Named<QToolButton>(&form, "btHide")->isVisible());
    QVERIFY(Named<QToolButton>(&form, "btExit")->isVisible());
  }

  void browseRules_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("result");
    // With several paths the picker opens at the first, and the choice replaces the whole text.
    // Text ending in "; " opens at "/a" and gets the choice appended. Empty text opens at an empty
    // folder and gets the choice.
    QTest::newRow("several paths") << "/a; /b" << "/a" << "/c";
    QTest::newRow("ends with separator") << " /a; " << "/a" << "/a; /c";
    QTest::newRow("empty") << "" << "" << "/c";
  }

  void browseRules() {
    QFETCH(QString, box);
    QFETCH(QString, initial);
    QFETCH(QString, result);
    TWindow window;
    QString openedAt;
    QString title;
    window.form->BrowseForFolder = [&](QWidget*, const QString& caption, const QString& at) {
      title = caption;
      openedAt = at;
      return QString("/c");
    };
    window.Box("cbPath")->setEditText(box);
    window.form->BrowseClick();
    QCOMPARE(title, QString("Select the folder to search"));
    QCOMPARE(openedAt, initial);
    QCOMPARE(window.Box("cbPath")->currentText(), result);
  }

  void cancelledPickerLeavesThePath() {
    TWindow window;
    // An empty result is a cancelled picker and must leave Path as it was.
    window.form->BrowseForFolder = [](QWidget*, const QString&, const QString&) { return QString(); };
    window.Box("cbPath")->setEditText("/a");
    window.form->BrowseClick();
    QCOMPARE(window.Box("cbPath")->currentText(), QString("/a"));
  }

  void criteriaAreRememberedWhenTheWindowCloses() {
    TSettingsSandbox settings;
    {
      TMainForm form(settings.DataMod());
      Named<QComboBox>(&form, "cbStringB")->setEditText("second");
      // The form is destroyed at the end of the scope, which stores StringB and the match type,
      // with And Not as value 2. A new form shows both.
      Named<QRadioButton>(&form, "rbAndNot")->click();
    }
    auto next = settings.Reload();
    QCOMPARE(next->StringB.Items().front(), std::string("second"));
    QCOMPARE(int(next->MatchType.Value()), 2);
    TMainForm form(*next);
    QCOMPARE(Named<QComboBox>(&form, "cbStringB")->currentText(), QString("second"));
    QVERIFY(Named<QRadioButton>(&form, "rbAndNot")->isChecked());
  }

  void tabFollowsTheDesignOrder() {
    TWindow window;
    window.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    // Clear Filter is skipped, and the last entry checked is Include Subdirectories.
    window.Box("cbPath")->setFocus();
    // Clear Filter is greyed while no filter is set, so Tab passes it by.
    const char* order[] = {"cbFiles", "cbExcludeFolders", "cbExcludeFiles", "btFilter", "cbStringA",
                           "rbOr", "cbStringB", "ckCaseSensitive", "ckIncludeSubDirectories"};
    for (const char* name : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      // An editable combo box takes the focus in its line edit.
      if (focused != nullptr && focused->objectName().isEmpty()) focused = focused->parentWidget();
      QVERIFY2(focused != nullptr && focused->objectName() == name, name);
    }
  }

  void controlsCarryTheirCaptionsAndNames() {
    TWindow window;
    QCOMPARE(Named<QLabel>(window.form.get(), "lbPath")->text(), QString("&Path"));
    // The Path label's mnemonic moves the focus to cbPath, its buddy.
    QCOMPARE(Named<QLabel>(window.form.get(), "lbPath")->buddy(), window.Box("cbPath"));
    QCOMPARE(window.Check("ckSearchResults")->text(), QString("Search within matche&d files"));
    QCOMPARE(Named<QLabel>(window.form.get(), "lbFilter")->text(), QString("none"));
    QCOMPARE(window.Box("cbPath")->maxVisibleItems(), 12);
    QCOMPARE(window.form->windowTitle(), QString("Vantrel Software Search"));
  }
};

SEARCH_QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
