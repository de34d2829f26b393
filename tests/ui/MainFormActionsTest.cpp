// The main window's actions and menus driven headless: the enabling rules, the results pop-up,
// copying to the clipboard, saving through the dialog, the History menu, sorting and help.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <unistd.h>

#include "search/ui/MainForm.h"
#include "search/widgets/MessageForm.h"
#include "search/ui/ResultsModel.h"
#include "search/ui/ResultsView.h"
#include "support/TempTree.h"
#include "ui/support/UiTestSupport.h"

namespace {

// Test window that adds lookups of actions and menus by object name, plus ways to drive a search
// and a selection. The form, settings, Box, Check, Model and ApplicationEventsIdle come from
// TMainFormWindow.
struct TWindow : TMainFormWindow {
  QAction* Act(const char* name) { return form->Action(name); }
  QMenu* Menu(const char* name) { return Named<QMenu>(form.get(), name); }
  TResultsView& View() { return form->Results(); }
  // Fills Path, Files and the first string, then runs the search. ApplicationEventsIdle follows so
  // the idle-time enabling of actions and menus is up to date before the caller checks them. Files
  // defaults to "*.txt".
  void Search(const std::string& path, const QString& stringA, const QString& files = "*.txt") {
    Box("cbPath")->setEditText(QString::fromStdString(path));
    Box("cbFiles")->setEditText(files);
    Box("cbStringA")->setEditText(stringA);
    form->SearchClick();
    form->ApplicationEventsIdle();
  }
  // Adds one row to the selection without clearing what is already selected. With line left at -1
  // it is the file row; otherwise it is the line child at that position under the file. For
  // example, Select(1, 0) picks the first line of the second file.
  void Select(int row, int line = -1) {
    const QModelIndex file = Model().index(row, 0);
    const QModelIndex index = line < 0 ? file : Model().index(line, 0, file);
    View().selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->ApplicationEventsIdle();
  }
  // Flattens the two-level results tree into display texts, each file row followed by its line
  // rows, so a whole result set can be compared in one QCOMPARE.
  QStringList Rows() {
    QStringList rows;
    for (int row = 0; row < Model().rowCount(); ++row) {
      const QModelIndex file = Model().index(row, 0);
      rows << file.data().toString();
      for (int line = 0; line < Model().rowCount(file); ++line) rows << Model().index(line, 0, file).data().toString();
    }
    return rows;
  }
};

// The tree root as a QString. The expected texts below append file names straight onto it, so it
// already ends with a separator.
QString Root(const TempTree& tree) { return QString::fromStdString(tree.RootText()); }

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Triggers the action inside MessageDuring and returns what that yields. The save test checks the
// result for its error text and for emptiness.
QString MessageOf(QAction* action) {
  return MessageDuring([action] { action->trigger(); });
}

// Commands that act on the whole result set. They are expected greyed before any search and
// enabled once results exist.
const char* const kAllActions[] = {"acCopyAllFileNamesToClipboard", "acCopyAllFileContentsToClipboard",
                                   "acCopyAllLinesToClipboard", "acSaveAllFileNamesToFile", "acSaveAllLinesToFile"};
// Commands that act on the selection. They are expected greyed while results exist but nothing is
// selected, and enabled once a row is selected.
const char* const kSelectedActions[] = {"acCopySelectedFileNamesToClipboard", "acCopySelectedFileContentsToClipboard",
                                        "acCopySelectedLinesToClipboard", "acSaveSelectedFileNamesToFile",
                                        "acSaveSelectedLinesToFile", "acOpenWith", "acProperties"};

}  // namespace

// Observes what the desktop would be asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  // Every URL handed to open, in arrival order.
  QList<QUrl> opened;
 public slots:
  // The slot must keep the name "open": the help test registers it with
  // QDesktopServices::setUrlHandler by that name.
  void open(const QUrl& url) { opened << url; }
};

class MainFormActionsTest : public QObject {
  Q_OBJECT

 private slots:
  // One row per action: its object name, the expected text with its & mnemonic, and the expected
  // status tip, which is empty where the action has none.
  void actionsCarryTheirTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("expand") << "acExpandAll" << "&Expand All" << "";
    QTest::newRow("collapse") << "acCollapseAll" << "Co&llapse All" << "";
    QTest::newRow("hide") << "acHideForm" << "H&ide" << "Minimise Search to the tool tray";
    QTest::newRow("exit") << "acExit" << "E&xit" << "Close Search";
    QTest::newRow("about") << "acAbout" << "&About Search..." << "About Search";
    QTest::newRow("home") << "acGoToHomePage" << "&Search home page" << "Show Search home page";
    QTest::newRow("lines") << "acSaveSelectedLinesToFile" << "Selected En&tries"
                           << "Save selected search results to the File";
  }
  void actionsCarryTheirTexts() {
    QFETCH(QString, name);
    TWindow window;
    QAction* action = window.Act(qPrintable(name));
    QTEST(action->text(), "caption");
    QTEST(action->statusTip(), "hint");
  }

  // Checks the top-level menu order and that Update Available starts hidden. It also checks the
  // Copy to Clipboard entries, where separators read back as empty texts, the ten Sort entries and
  // the tray menu's default action.
  void menusHoldTheirEntriesAndHelpHasF1() {
    TWindow window;
    QCOMPARE(window.Act("acHelp")->shortcut(), QKeySequence(Qt::Key_F1));
    QStringList top;
    for (QAction* action : window.form->menuBar()->actions()) top << action->text();
    QCOMPARE(top, (QStringList{"&File", "A&ctions", "&Help", "&Update Available"}));
    QVERIFY(!window.Menu("mnUpdateAvailable")->menuAction()->isVisible());
    QStringList copy;
    for (QAction* action : window.Menu("mnCopytoClipboard")->actions()) copy << action->text();
    QCOMPARE(copy, (QStringList{"Selected Filen&ames", "All File&names", "", "Selected F&iles", "All &Files", "",
                                "Selected Matched En&tries", "All Matched &Entries"}));
    QCOMPARE(window.Menu("mnSort")->actions().size(), 10);
    QCOMPARE(window.Menu("pumToolTray")->defaultAction(), window.Act("acShowForm"));
    // The hidden sort fields follow their display settings.
    QVERIFY(!window.Act("acSortOnFileSize")->isVisible());
    // The setting is changed first, then ApplyDisplaySettings carries it to the actions; only
    // after that is the file-size sort entry expected visible.
    window.settings.DataMod().ShowFileSize.Set(true);
    window.form->ApplyDisplaySettings();
    QVERIFY(window.Act("acSortOnFileSize")->isVisible());
  }

  void allAndSelectedCommandsFollowTheTreeAndTheSelection() {
    TempTree tree;
    tree.Write("a.txt", "hit\n");
    tree.Write("b.txt", "hit\n");
    TWindow window;
    // An idle pass before any search settles the starting states: there is nothing yet to copy,
    // save or sort.
    window.form->ApplicationEventsIdle();
    for (const char* name : kAllActions) QVERIFY2(!window.Act(name)->isEnabled(), name);
    QVERIFY(!window.Menu("mnCopytoClipboard2")->isEnabled());
    QVERIFY(!window.Menu("mnSort")->isEnabled());

    window.Search(tree.RootText(), "hit");
    for (const char* name : kAllActions) QVERIFY2(window.Act(name)->isEnabled(), name);
    for (const char* name : kSelectedActions) QVERIFY2(!window.Act(name)->isEnabled(), name);
    QVERIFY(window.Menu("mnCopytoClipboard")->isEnabled());
    QVERIFY(window.Menu("mnSaveToFile2")->isEnabled());
    QVERIFY(window.Menu("mnSort2")->isEnabled());
    // Edit With follows the selection just as the Selected commands do.
    QVERIFY(!Named<QToolButton>(window.form.get(), "btEditWith")->isEnabled());

    // Selecting one line of the second file is enough to enable every Selected command and Edit
    // With.
    window.Select(1, 0);
    for (const char* name : kSelectedActions) QVERIFY2(window.Act(name)->isEnabled(), name);
    QVERIFY(Named<QToolButton>(window.form.get(), "btEditWith")->isEnabled());
  }

  // With a single matching file there is nothing to reorder, so Sort is expected greyed while the
  // copy commands stay enabled.
  void sortIsGreyedWithOneFile() {
    TempTree tree;
    tree.Write("a.txt", "hit\n");
    TWindow window;
    window.Search(tree.RootText(), "hit");
    QVERIFY(!window.Menu("mnSort")->isEnabled());
    QVERIFY(window.Act("acCopyAllLinesToClipboard")->isEnabled());
  }

  void optionRules() {
    TempTree tree;
    tree.Write("a.txt", "nothing\n");
    TWindow window;
    // The regular-expression box is shown first through the display setting, so ticking it has an
    // effect.
    window.settings.DataMod().ShowRegularExpressions.Set(true);
    window.form->ApplyDisplaySettings();
    window.Check("ckCaseSensitive")->setChecked(true);
    window.Check("ckRegularExpressions")->setChecked(true);
    // Regular expressions grey Case Sensitive but keep its tick and its stored setting. Unticking
    // regular expressions enables it again.
    QVERIFY(!window.Check("ckCaseSensitive")->isEnabled());
    QVERIFY(window.Check("ckCaseSensitive")->isChecked());
    QVERIFY(window.settings.DataMod().CaseSensitive.Value());
    window.Check("ckRegularExpressions")->setChecked(false);
    QVERIFY(window.Check("ckCaseSensitive")->isEnabled());

    // With match proximity on, And Not chosen and a first string typed, Show Matches and Minimise
    // Whitespace are expected greyed. Choosing Or enables Show Matches again.
    window.Check("ckFileMatchProximity")->setChecked(true);
    Named<QRadioButton>(window.form.get(), "rbAndNot")->setChecked(true);
    window.Box("cbStringA")->setEditText("x");
    QVERIFY(!window.Check("ckShowMatches")->isEnabled());
    QVERIFY(!window.Check("ckMinimiseWhitespace")->isEnabled());
    Named<QRadioButton>(window.form.get(), "rbOr")->setChecked(true);
    QVERIFY(window.Check("ckShowMatches")->isEnabled());

    // A search that matches nothing leaves nothing to search within, so Search within matched
    // files stays greyed and unticked.
    window.Search(tree.RootText(), "absent");
    QVERIFY(!window.Check("ckSearchResults")->isEnabled());
    QVERIFY(!window.Check("ckSearchResults")->isChecked());
  }

  // a.txt has one match and b.txt has two. With AutoExpand every file is open after the search, so
  // only Collapse All is offered. Collapsing one file makes both actions available. Collapse All
  // then leaves only Expand All, and Expand All turns itself off again.
  void expandAndCollapseFollowTheOpenFiles() {
    TempTree tree;
    tree.Write("a.txt", "hit\n");
    tree.Write("b.txt", "hit\nhit\n");
    TWindow window;
    window.settings.DataMod().AutoExpand.Set(true);
    window.Search(tree.RootText(), "hit");
    QVERIFY(window.Act("acCollapseAll")->isEnabled());
    QVERIFY(!window.Act("acExpandAll")->isEnabled());
    window.View().collapse(window.Model().index(0, 0));
    window.form->ApplicationEventsIdle();
    QVERIFY(window.Act("acExpandAll")->isEnabled());
    QVERIFY(window.Act("acCollapseAll")->isEnabled());
    window.Act("acCollapseAll")->trigger();
    window.form->ApplicationEventsIdle();
    QVERIFY(window.Act("acExpandAll")->isEnabled());
    QVERIFY(!window.Act("acCollapseAll")->isEnabled());
    window.Act("acExpandAll")->trigger();
    window.form->ApplicationEventsIdle();
    QVERIFY(!window.Act("acExpandAll")->isEnabled());
  }

  void aRightClickSelectsTheRowAndOpensThePopup() {
    TempTree tree;
    tree.Write("a.txt", "hit\n");
    tree.Write("b.txt", "hit\n");
    TWindow window;
    window.Search(tree.RootText(), "hit");
    QWidget* viewport = window.View().viewport();
    const QPoint at = window.View().visualRect(window.Model().index(1, 0)).center();
    // The right-button press selects the second file row. The context-menu event is sent
    // separately at the same point to open pumResults.
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menuEvent);
    QMenu* popup = window.Menu("pumResults");
    QVERIFY(popup->isVisible());
    QVERIFY(window.Act("acCopySelectedLinesToClipboard")->isEnabled());
    // Exactly one node is selected, and its Top is 1, the row that was clicked.
    QCOMPARE(window.View().SelectedNodes().size(), size_t{1});
    QCOMPARE(window.View().SelectedNodes().front().Top, size_t{1});
    // The popup is closed so it does not stay open past the test.
    popup->close();
  }

  void copiesTakeTextAndFiles() {
    TempTree tree;
    // The names test ordering: the expected file-name copy lists "a b.txt" before "B.txt", so the
    // order does not put capitals first. The space is expected as %20 in the URI forms.
    const auto a = tree.Write("B.txt", "hit one\n");
    const auto b = tree.Write("a b.txt", "hit two\n");
    TWindow window;
    window.Search(tree.RootText(), "hit");
    QClipboard* clipboard = QGuiApplication::clipboard();

    window.Act("acCopyAllFileNamesToClipboard")->trigger();
    QCOMPARE(clipboard->text(), Root(tree) + "a b.txt\n" + Root(tree) + "B.txt\n");

    window.Select(0);
    // Both the file row and its first line are selected. The copied text holds the file header
    // once, then the starred match line with its number right-aligned.
    window.Select(0, 0);
    window.Act("acCopySelectedLinesToClipboard")->trigger();
    QCOMPARE(clipboard->text(), Root(tree) + "a b.txt [1 match]\n*    1 hit two\n");

    // Copying file contents puts the file itself on the clipboard rather than text. The uri-list
    // ends in CRLF, the GNOME copied-files form starts with "copy", and the URL maps back to the
    // local path.
    window.Act("acCopySelectedFileContentsToClipboard")->trigger();
    const QMimeData* data = clipboard->mimeData();
    const QByteArray uri = "file://" + QByteArray::fromStdString(tree.RootText()) + "a%20b.txt";
    QCOMPARE(data->data("text/uri-list"), uri + "\r\n");
    QCOMPARE(data->data("x-special/gnome-copied-files"), "copy\n" + uri);
    QCOMPARE(data->urls().value(0).toLocalFile(), QString::fromStdString(b.string()));
  }

  void saveWritesThroughTheDialogAndAFailureLeavesTheOldFile() {
    TempTree tree;
    tree.Write("a.txt", "hit\n");
    const std::string target = tree.Write("out/saved.txt", "old contents\n").string();
    TWindow window;
    window.Search(tree.RootText() + "a.txt", "hit");
    // The last search, of the root with the mask "a.txt", sets the results that are saved.
    window.Search(tree.RootText(), "hit", "a.txt");
    int asked = 0;
    QString chosen = QString::fromStdString(target);
    // The file dialog is replaced by a lambda that counts each call and returns chosen. An empty
    // chosen at the end plays the cancelled dialog.
    window.form->ChooseSaveFileName = [&](QWidget*) {
      ++asked;
      return chosen;
    };
    window.Act("acSaveAllLinesToFile")->trigger();
    QCOMPARE(asked, 1);
    // The save replaces the old contents of the target with the results text.
    QCOMPARE(ReadFile(target), tree.RootText() + "a.txt [1 match]\n*    1 hit\n");

    const std::string before = ReadFile("/proc/version");
    // This path cannot be created as a new file, so the test expects the "Cannot create file"
    // message and the file's contents unchanged.
    chosen = "/proc/version";
    const QString message = MessageOf(window.Act("acSaveAllFileNamesToFile"));
    QVERIFY2(message.startsWith("Cannot create file \"/proc/version\". "), qPrintable(message));
    QCOMPARE(ReadFile("/proc/version"), before);
    // Root ignores a missing write permission, so this part runs only for other users. With the
    // out folder read-only, the save must report a message and the earlier saved text must remain.
    if (::geteuid() != 0) {
      std::filesystem::permissions(tree.Root() / "out", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
      chosen = QString::fromStdString(target);
      QVERIFY(!MessageOf(window.Act("acSaveAllFileNamesToFile")).isEmpty());
      std::filesystem::permissions(tree.Root() / "out", std::filesystem::perms::owner_all);
      QCOMPARE(ReadFile(target), tree.RootText() + "a.txt [1 match]\n*    1 hit\n");
    }
    chosen.clear();  // Cancel
    window.Act("acSaveAllLinesToFile")->trigger();
    // Each trigger asks once. The first save, the refused save, the read-only save and the cancel
    // make 4 calls for a normal user; root skips the read-only save, so 3.
    QCOMPARE(asked, 4 - (::geteuid() == 0 ? 1 : 0));
  }

  void historyMenuAfterThreeSearchesAndRestoringOne() {
    TempTree tree;
    tree.Write("a.txt", "alpha R&D\nbeta\n");
    tree.Write("b.txt", "alpha\n");
    tree.Write("c.txt", "R&D only\n");
    TWindow window;
    QToolButton* history = Named<QToolButton>(window.form.get(), "tbHistory");
    QVERIFY(!history->isEnabled());
    window.Check("ckWholeWord")->setChecked(true);
    window.Search(tree.RootText(), "alpha");
    const QStringList first = window.Rows();
    // One search alone leaves the History button greyed; after the third search it is enabled.
    QVERIFY(!history->isEnabled());
    window.Check("ckWholeWord")->setChecked(false);
    window.Search(tree.RootText(), "R&D");
    window.Search(tree.RootText(), "beta");
    QVERIFY(history->isEnabled());

    QStringList captions;
    for (QAction* item : window.Menu("pumHistoryButton")->actions()) {
      if (item->isVisible()) captions << item->text();
    }
    // Entries are newest first and numbered from &0. The & in R&D is doubled so the menu shows it
    // literally instead of as a mnemonic. A count of one uses "match".
    QCOMPARE(captions, (QStringList{"&0. \"beta\" (1 match)", "&1. \"R&&D\" (2 matches)", "&2. \"alpha\" (2 matches)"}));
    QAction* newest = Named<QAction>(window.form.get(), "puHistory0");
    // The entry for the results now shown is ticked and greyed.
    QVERIFY(newest->isChecked() && !newest->isEnabled());
    // Each entry's status tip is that search's path followed by its file mask.
    QCOMPARE(Named<QAction>(window.form.get(), "puHistory2")->statusTip(), Root(tree) + "*.txt");

    // Restoring the oldest entry brings back its string, and Whole Word both in the box and in the
    // settings. It also brings back the same rows as the first search. The ticks move to that
    // entry, and Search within matched files becomes available.
    Named<QAction>(window.form.get(), "puHistory2")->trigger();
    QCOMPARE(window.Box("cbStringA")->currentText(), QString("alpha"));
    QVERIFY(window.Check("ckWholeWord")->isChecked());
    QVERIFY(window.settings.DataMod().WholeWordOnly.Value());
    QCOMPARE(window.Rows(), first);
    QVERIFY(Named<QAction>(window.form.get(), "puHistory2")->isChecked());
    QVERIFY(!Named<QAction>(window.form.get(), "puHistory0")->isChecked());
    QVERIFY(Named<QAction>(window.form.get(), "puHistory0")->isEnabled());
    QVERIFY(window.Check("ckSearchResults")->isEnabled());

    window.Check("ckSearchResults")->setChecked(true);
    window.Search(tree.RootText(), "R&D");
    QCOMPARE(window.Rows(), (QStringList{Root(tree) + "a.txt [1 match]", "*    1 alpha R&D", "     2 beta"}));
  }

  void restoringKeepsAHiddenRegExBoxClear() {
    TempTree tree;
    tree.Write("a.txt", "a1\n");
    TWindow window;
    window.settings.DataMod().ShowRegularExpressions.Set(true);
    window.form->ApplyDisplaySettings();
    window.Check("ckRegularExpressions")->setChecked(true);
    window.Search(tree.RootText(), "a[0-9]");
    window.Check("ckRegularExpressions")->setChecked(false);
    window.Search(tree.RootText(), "a1");
    window.settings.DataMod().ShowRegularExpressions.Set(false);
    window.form->ApplyDisplaySettings();
    // puHistory1 is the older, regular-expression search. With the regex box now hidden, restoring
    // it brings back the text but leaves the box unticked.
    Named<QAction>(window.form.get(), "puHistory1")->trigger();
    QCOMPARE(window.Box("cbStringA")->currentText(), QString("a[0-9]"));
    QVERIFY(!window.Check("ckRegularExpressions")->isChecked());
  }

  void sortActionsWriteTheirSettingsAndReorder() {
    TempTree tree;
    // The files sit in separate folders so path order and name order differ. By path y/b.txt comes
    // first; by name a.txt, which is in z, does.
    tree.Write("z/a.txt", "hit\n");
    tree.Write("y/b.txt", "hit\n");
    TWindow window;
    window.Check("ckIncludeSubDirectories")->setChecked(true);
    window.Search(tree.RootText(), "hit");
    QCOMPARE(window.Rows().value(0), Root(tree) + "y/b.txt [1 match]");
    window.Act("acSortOnFileName")->trigger();
    // Sorting on file name is stored as SortField value 1 and puts z/a.txt first.
    QCOMPARE(int(window.settings.DataMod().SortField.Value()), 1);
    QCOMPARE(window.Rows().value(0), Root(tree) + "z/a.txt [1 match]");
    QVERIFY(window.Act("acSortOnFileName")->isChecked());
    QVERIFY(!window.Act("acSortOnFilePath")->isChecked());
    // Descending is stored as SortAscending false and reverses the order back to y/b.txt first.
    // The paired actions show which one is checked.
    window.Act("acSortDescending")->trigger();
    QVERIFY(!window.settings.DataMod().SortAscending.Value());
    QCOMPARE(window.Rows().value(0), Root(tree) + "y/b.txt [1 match]");
    QVERIFY(window.Act("acSortDescending")->isChecked());
    QVERIFY(!window.Act("acSortAscending")->isChecked());
  }

  void helpIsOfferedExactlyWhileItsFileExists() {
    TempTree tree;
    const QString help = QString::fromStdString(tree.Write("search.html", "<html></html>").string());
    UrlRecorder recorder;
    // Routes QDesktopServices::openUrl for file URLs to recorder.open, so opening help only
    // records the URL.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    TSettingsSandbox settings;
    {
      // The inner scope destroys the first form before the second is built on the same settings.
      TMainForm form(settings.DataMod());
      form.SetHelpFile(help);
      form.show();
      QVERIFY(form.Action("acHelp")->isEnabled());
      // F1 is pressed and the action is also triggered directly. At least one URL must be
      // recorded, and the first must be the help file.
      QTest::keyClick(&form, Qt::Key_F1);
      form.Action("acHelp")->trigger();
      QVERIFY(!recorder.opened.isEmpty());
      QCOMPARE(recorder.opened.value(0).toLocalFile(), help);
    }
    // A help path that does not exist must leave Help greyed.
    TMainForm missing(settings.DataMod());
    missing.SetHelpFile(help + ".gone");
    missing.show();
    QVERIFY(!missing.Action("acHelp")->isEnabled());
    // Unregistered so later openUrl calls are not routed to this test's recorder.
    QDesktopServices::unsetUrlHandler("file");
  }
};

SEARCH_QTEST_MAIN(MainFormActionsTest)
#include "MainFormActionsTest.moc"
