// The editor window offscreen: opening files from the results, the caption, byte-exact saves,
// failing saves, closing files and the window with their questions, and files changed or
// deleted by other programs.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "search/editor/ConfigurationEditorForm.h"
#include "search/editor/EditControl.h"
#include "search/editor/EditorForm.h"
#include "search/editor/text/TextFile.h"
#include "support/TempTree.h"
#include "widgets/support/WidgetTestSupport.h"

namespace {

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

std::string Read(const std::filesystem::path& path) { return editor::ReadFileBytes(path.string()); }

// A window whose questions are answered from a script and recorded.
struct TScriptedEditor {
  TSettingsSandbox settings;
  // Declared after settings, so the sandbox exists when the form is built from its data module.
  TEditorForm form{settings.DataMod()};
  QStringList asked;
  // Each question takes the front answer; once the queue is empty, every further question gets
  // Cancel.
  std::deque<int> answers;
  QStringList errors;
  QStringList saveDialogs;
  // ChooseSaveName returns this; left empty, no name is chosen.
  QString saveAnswer;

  TScriptedEditor() {
    form.AskUser = [this](const QString& text, TMessageKind, const TMessageButtons&) {
      asked << text;
      if (answers.empty()) return int(mrCancel);
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    };
    form.ShowError = [this](const QString& message) { errors << message; };
    form.ChooseSaveName = [this](const QString& initial) {
      saveDialogs << initial;
      return saveAnswer;
    };
  }

  void Open(const std::filesystem::path& path, int line = 0, std::vector<int32_t> matched = {}) {
    form.OpenMatchedFile({.FileName = Q(path), .Line = line, .MatchedLines = std::move(matched), .StringA = "needle"});
  }
  TEditControl& Editor() { return *form.CurrentEditor(); }
  // Keys go in at the caret, and no Return is pressed.
  void Type(const QString& text) { QTest::keyClicks(Editor().TextWidget(), text); }
  void Idle() {
    form.IdleUpdate();
    QApplication::processEvents();
  }
};

std::string ManyLines(int count) {
  std::string text;
  // Each line ends with "\n", so ManyLines(10) gives ten lines and an empty eleventh after the
  // last break.
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

}  // namespace

class EditorFormTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationDisplayName("Search"); }

  void OpensTheHandedFilesInResultOrder() {
    TempTree tree;
    const auto a = tree.Write("a.txt", ManyLines(50));
    const auto b = tree.Write("sub/b.txt", "b\n");
    TScriptedEditor editor;
    editor.Open(a, 30, {30, 12, 40});
    editor.Open(b, 1, {1});
    editor.form.show();
    auto* pages = Named<QTabWidget>(&editor.form, "PageControl");
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), QString("a.txt"));
    // Tabs show the file name only, not its folder.
    QCOMPARE(pages->tabText(1), QString("b.txt"));
    const TFileInfo& first = *editor.form.Files()[0];
    QCOMPARE(first.MatchedLines, (std::vector<int32_t>{12, 30, 40}));
    QCOMPARE(first.StringA, std::string("needle"));
    QCOMPARE(first.Editor->CaretLine(), 29);

    // Handed over again: the same page, the search data of the last call, the lines kept
    // when none come with it.
    editor.form.OpenMatchedFile({.FileName = Q(a), .Line = 5, .StringA = "other", .StringB = "two",
                                 .MatchType = search::TMatchType::And, .CaseSensitive = true, .WholeWord = true});
    QCOMPARE(pages->count(), 2);
    QCOMPARE(editor.form.CurrentFile(), &first);
    QCOMPARE(first.StringA, std::string("other"));
    // The search's options come along: case counts, so OTHER is not painted.
    QCOMPARE(first.Highlighter.Spans("other two OTHER", 1024).size(), size_t{2});
    QCOMPARE(first.MatchedLines, (std::vector<int32_t>{12, 30, 40}));
    QCOMPARE(first.Editor->CaretLine(), 4);
  }

  void AMissingFileIsReportedAndGetsNoPage() {
    TempTree tree;
    TScriptedEditor editor;
    const auto missing = tree.Root() / "gone.txt";
    // The not-found question is answered OK, and the file gets no page.
    editor.answers = {mrOk};
    editor.Open(missing);
    QCOMPARE(editor.asked, QStringList{"File not found - \"" + Q(missing) + "\""});
    QVERIFY(editor.form.Files().empty());
    QCOMPARE(editor.form.CurrentFile(), nullptr);
  }

  void LinesOutsideTheTextShowItsEnds() {
    TempTree tree;
    const auto file = tree.Write("ten.txt", ManyLines(10));
    TScriptedEditor editor;
    editor.Open(file, 0);
    QCOMPARE(editor.Editor().CaretLine(), 0);
    editor.form.GoToLineCentred(1, 500);
    QCOMPARE(editor.Editor().CaretLine(), 10);  // the empty line after the last line end
  }

  void CaptionShowsTheModifiedMark() {
    TempTree tree;
    const auto file = tree.Write("notes.txt", "text\n");
    TScriptedEditor editor;
    const QString product = QString::fromStdString(editor.settings.DataMod().ApplicationTitle());
    // With no file open, the caption is the product title followed by " Editor".
    QCOMPARE(editor.form.windowTitle(), product + " Editor");
    editor.Open(file);
    editor.form.show();
    QCOMPARE(editor.form.windowTitle(), product + " Editor [notes.txt]");
    editor.Type("x");
    // The modified mark is " *" inside the brackets; a successful save removes it, and "x" was
    // typed at the file's start.
    QCOMPARE(editor.form.windowTitle(), product + " Editor [notes.txt *]");
    QVERIFY(editor.form.SaveFile(*editor.form.CurrentFile()));
    QCOMPARE(editor.form.windowTitle(), product + " Editor [notes.txt]");
    QCOMPARE(Read(file), std::string("xtext\n"));
  }

  // Opened and saved unchanged, every file comes back byte for byte.
  void SavingAnUnchangedFileKeepsItsBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("tabs") << QByteArray("all:\n\tcc -o x x.c\n");
    QTest::newRow("tab separated") << QByteArray("a\tb\tc\r\n1\t2\t3\r\n");
    QTest::newRow("CR") << QByteArray("one\rtwo\r");
    QTest::newRow("mixed") << QByteArray("one\r\ntwo\nthree\rfour");
    QTest::newRow("invalid UTF-8") << QByteArray("caf\xE9\n\xFF\xFE\n");
    QTest::newRow("NUL bytes") << QByteArray("\0\0a\0\n", 5);
    QTest::newRow("empty") << QByteArray();
  }
  void SavingAnUnchangedFileKeepsItsBytes() {
    QFETCH(QByteArray, bytes);
    TempTree tree;
    const auto file = tree.Write("f.dat", bytes.toStdString());
    TScriptedEditor editor;
    editor.Open(file);
    // Loading alone leaves the page unmodified; SaveFile is called anyway, and the bytes on disk
    // must stay identical.
    QVERIFY(!editor.Editor().Modified());
    QVERIFY(editor.form.SaveFile(*editor.form.CurrentFile()));
    QCOMPARE(QByteArray::fromStdString(Read(file)), bytes);
  }

  void AFailedSaveKeepsThePageModifiedAndTheFileIntact() {
    TempTree tree;
    const auto folder = tree.MakeFolder("work");
    const auto file = tree.Write("work/f.txt", "original\n");
    TScriptedEditor editor;
    editor.Open(file);
    editor.form.show();
    editor.Type("changed ");
    // Another program puts a folder where the file was.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    QVERIFY(!editor.form.SaveFile(*editor.form.CurrentFile()));
    // The failure is reported once through ShowError, naming the file, while the page keeps its
    // name and its changes.
    QCOMPARE(editor.errors.size(), 1);
    QVERIFY(editor.errors[0].contains("f.txt"));
    QVERIFY(editor.Editor().Modified());
    QCOMPARE(editor.form.CurrentFile()->FileName, Q(file));
    QVERIFY(std::filesystem::is_directory(file));
    Q_UNUSED(folder);
  }

  void ReadOnlyFilesCannotBeSavedButSavedAs() {
    TempTree tree;
    const auto file = tree.Write("ro.txt", "locked\n");
    ::chmod(file.c_str(), 0444);
    TScriptedEditor editor;
    editor.Open(file);
    editor.form.show();
    // Idle refreshes the status bar and the actions before they are checked.
    editor.Idle();
    QVERIFY(editor.Editor().ReadOnly());
    QCOMPARE(editor.form.StatusText(2), QString("Read Only"));
    QVERIFY(!editor.form.Action("acSave")->isEnabled());
    QVERIFY(editor.form.Action("acSaveAs")->isEnabled());
    QVERIFY(!editor.form.Action("acPaste")->isEnabled());
  }

  void SaveAllNeedsTwoFiles() {
    TempTree tree;
    TScriptedEditor editor;
    editor.Open(tree.Write("a.txt", "a\n"));
    editor.form.show();
    editor.Type("x");
    editor.Idle();
    QVERIFY(editor.form.Action("acSave")->isEnabled());
    // One modified file is not enough for Save All.
    QVERIFY(!editor.form.Action("acSaveAll")->isEnabled());
    editor.Open(tree.Write("b.txt", "b\n"));
    editor.Idle();
    QVERIFY(editor.form.Action("acSaveAll")->isEnabled());
    // Save All writes a.txt although b.txt is the current page.
    editor.form.Action("acSaveAll")->trigger();
    QCOMPARE(Read(tree.Root() / "a.txt"), std::string("xa\n"));
  }

  void ClosingPicksTheNeighbourAndTheLastClosesTheWindow() {
    TempTree tree;
    TScriptedEditor editor;
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) editor.Open(tree.Write(name, name));
    editor.form.show();
    editor.form.SetCurrentFile(editor.form.Files()[0].get());
    // Closing the first page makes its right neighbour, 2.txt, current.
    editor.form.CloseCurrentFile();
    QCOMPARE(editor.form.CurrentFile()->FileName, Q(tree.Root() / "2.txt"));
    editor.form.SetCurrentFile(editor.form.Files()[1].get());
    // Files()[1] is now 3.txt; closing the last page falls back to its left neighbour, 2.txt
    // again.
    editor.form.CloseCurrentFile();
    QCOMPARE(editor.form.CurrentFile()->FileName, Q(tree.Root() / "2.txt"));
    QVERIFY(editor.asked.isEmpty());
    editor.Type("x");
    editor.answers = {mrNo};
    // Answered No, the page closes unsaved, and with the last page gone the window hides.
    editor.form.CloseCurrentFile();
    QCOMPARE(editor.asked, QStringList{"2.txt has changed.\nSave before closing?"});
    QVERIFY(editor.form.Files().empty());
    // QTRY_VERIFY polls, so the window may hide after the call returns.
    QTRY_VERIFY(!editor.form.isVisible());
    QCOMPARE(Read(tree.Root() / "2.txt"), std::string("2.txt"));
  }

  void ExitAsksFileByFileAndCancelStops() {
    TempTree tree;
    TScriptedEditor editor;
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) {
      editor.Open(tree.Write(name, "x"));
      editor.Type("y");
    }
    editor.form.show();
    // Yes saves 1.txt; Cancel on 2.txt stops the whole exit before 3.txt is asked.
    editor.answers = {mrYes, mrCancel};
    editor.form.close();
    QCOMPARE(editor.asked.size(), 2);
    QCOMPARE(editor.asked[0], QString("1.txt has changed.\nSave before exiting?"));
    QCOMPARE(editor.asked[1], QString("2.txt has changed.\nSave before exiting?"));
    QVERIFY(editor.form.isVisible());
    QCOMPARE(Read(tree.Root() / "1.txt"), std::string("yx"));
    QCOMPARE(Read(tree.Root() / "2.txt"), std::string("x"));

    editor.asked.clear();
    editor.answers = {mrNo, mrNo};
    editor.form.close();
    QCOMPARE(editor.asked.size(), 2);  // 1.txt was saved: not asked again
    // Both No answers drop the changes, and the window closes.
    QVERIFY(!editor.form.isVisible());
  }

  void AnUntitledFileAsksForANameAndACancelledDialogStillCloses() {
    TScriptedEditor editor;
    editor.form.OpenFile(QString());
    editor.form.show();
    QCOMPARE(Named<QTabWidget>(&editor.form, "PageControl")->tabText(0), QString("<untitled>"));
    editor.Type("new text");
    editor.answers = {mrYes};
    editor.saveAnswer = QString();
    // Yes opens the save dialog once; its empty answer still lets the page close.
    editor.form.CloseCurrentFile();
    QCOMPARE(editor.saveDialogs.size(), 1);
    QVERIFY(editor.form.Files().empty());
  }

  void SaveAsWritesTheNewNameAndRenamesThePage() {
    TempTree tree;
    TScriptedEditor editor;
    editor.form.OpenFile(QString());
    editor.form.show();
    editor.Type("fresh");
    editor.saveAnswer = Q(tree.Root() / "fresh.txt");
    // Enabled by hand because no IdleUpdate has run, and QAction::trigger does nothing on a
    // disabled action.
    editor.form.Action("acSave")->setEnabled(true);
    // The untitled page has no name, so Save asks for one and writes there.
    editor.form.Action("acSave")->trigger();
    QCOMPARE(Read(tree.Root() / "fresh.txt"), std::string("fresh"));
    QCOMPARE(Named<QTabWidget>(&editor.form, "PageControl")->tabText(0), QString("fresh.txt"));
    QVERIFY(!editor.Editor().Modified());
  }

  void AFileChangedOutsideAsksOnce_data() {
    QTest::addColumn<bool>("localChanges");
    QTest::newRow("no local changes") << false;
    QTest::newRow("local changes") << true;
  }
  void AFileChangedOutsideAsksOnce() {
    QFETCH(bool, localChanges);
    TempTree tree;
    const auto file = tree.Write("w.txt", "first\n");
    TScriptedEditor editor;
    editor.Open(file);
    editor.form.show();
    if (localChanges) editor.Type("mine ");
    // An idle pass before any outside change asks nothing.
    editor.Idle();
    QVERIFY(editor.asked.isEmpty());

    tree.Write("w.txt", "second version\n");
    editor.answers = {mrNo};
    editor.Idle();
    // QTRY_COMPARE polls, as the question may come after Idle returns.
    QTRY_COMPARE(editor.asked.size(), 1);
    const QString shortText = "w.txt has been changed outside the editor.\nDo you want to reload it?";
    if (localChanges) {
      // With local changes, the question adds a warning that they will be lost.
      QVERIFY(editor.asked[0].startsWith(shortText + "\n\nWarning: you will lose your changes"));
    } else {
      QCOMPARE(editor.asked[0], shortText);
    }
    // Answered No, the page keeps its own text.
    QCOMPARE(editor.Editor().Bytes(), std::string(localChanges ? "mine first\n" : "first\n"));
    editor.Idle();
    QCOMPARE(editor.asked.size(), 1);  // not again until the next change

    // "third version!\n" is as long as "second version\n", so the second question cannot rest on a
    // change of size alone.
    tree.Write("w.txt", "third version!\n");
    // Yes reloads the file: its text replaces the page's, which ends unmodified.
    editor.answers = {mrYes};
    editor.Idle();
    QTRY_COMPARE(editor.asked.size(), 2);
    QCOMPARE(editor.Editor().Bytes(), std::string("third version!\n"));
    QVERIFY(!editor.Editor().Modified());
  }

  void OwnSavesAndDeletedFilesBringNoQuestion() {
    TempTree tree;
    const auto file = tree.Write("own.txt", "a\n");
    TScriptedEditor editor;
    editor.Open(file);
    editor.form.show();
    editor.Type("b");
    QVERIFY(editor.form.SaveFile(*editor.form.CurrentFile()));
    editor.Idle();
    std::filesystem::remove(file);
    editor.Idle();
    // The wait gives a late question time to show; neither the own save nor the deletion brings
    // one.
    QTest::qWait(50);
    QVERIFY(editor.asked.isEmpty());
    QVERIFY(editor.form.SaveFile(*editor.form.CurrentFile()));
    // Saving again writes the file back in place.
    QCOMPARE(Read(file), std::string("ba\n"));
  }

  void StatusBarShowsTheCaretAndTheMode() {
    TempTree tree;
    TScriptedEditor editor;
    editor.Open(tree.Write("s.txt", "abc\ndef\n"), 2);
    editor.form.show();
    editor.Editor().SetCaret(2, 1);
    QCOMPARE(editor.form.StatusText(1), QString("2 : 3"));
    editor.Idle();
    QCOMPARE(editor.form.StatusText(2), QString("Insert"));
    editor.form.SetStatusText(0, "");
    // Status texts get a leading space, so an empty one shows as a single space.
    QCOMPARE(editor.form.StatusText(0), QString(" "));
  }

  void PreferencesOpenCentredAndOkReachesEveryOpenPage() {
    TempTree tree;
    TScriptedEditor editor;
    editor.Open(tree.Write("a.txt", "alpha\n"));
    editor.Open(tree.Write("b.txt", "beta\n"));
    editor.form.resize(700, 500);
    editor.form.move(60, 40);
    editor.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    editor.Idle();
    QAction* preferences = editor.form.Action("acPreferences");
    QVERIFY(preferences->isEnabled());
    QPoint centre;
    // Scheduled before trigger, because the dialog runs modally and trigger returns only once it
    // closes.
    WhilePreferencesOpen([&centre](TConfigurationEditorForm& dialog) {
      centre = dialog.geometry().center();
      Named<QCheckBox>(&dialog, "ckAutoIndent")->setChecked(false);
      Named<QCheckBox>(&dialog, "ckRightMarginVisible")->setChecked(true);
      Named<QLineEdit>(&dialog, "edRightMarginAt")->setText("60");
      // The stops 5 and 9 lie 4 apart, and every page's TabWidth comes out as 4.
      Named<QLineEdit>(&dialog, "edTabStops")->setText("5 9");
      dialog.ChooseColour = [](QWidget*, QColor& colour, std::vector<QColor>&) {
        colour = QColor(0x20, 0x30, 0x40);
        return true;
      };
      // ChooseColour and ChooseFont replace the pickers, so the buttons take fixed answers without
      // showing a dialog.
      Named<TColourButton>(&dialog, "cbBackColour")->click();
      dialog.ChooseFont = [](QWidget*, QFont& font) {
        font = QFont("DejaVu Sans Mono", 14);
        return true;
      };
      Named<QToolButton>(&dialog, "btFont")->click();
      // OK applies the choices to every open page, not only the current one.
      Named<QPushButton>(&dialog, "btOk")->click();
    });
    preferences->trigger();
    // Centred, give or take the window frame's few pixels.
    QVERIFY((centre - editor.form.geometry().center()).manhattanLength() <= 8);
    for (const auto& file : editor.form.Files()) {
      const TEditControl& page = *file->Editor;
      QVERIFY(!page.AutoIndent());
      QVERIFY(page.RightMarginVisible());
      QCOMPARE(page.RightMargin(), 60);
      QCOMPARE(page.TabWidth(), 4);
      QCOMPARE(page.BackColour(), QColor(0x20, 0x30, 0x40));
      QCOMPARE(page.TextFont().pointSize(), 14);
    }
  }

  void CancelledPreferencesLeaveTheOpenPagesAlone() {
    TempTree tree;
    TScriptedEditor editor;
    editor.Open(tree.Write("a.txt", "alpha\n"));
    editor.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    const QColor before = editor.Editor().BackColour();
    WhilePreferencesOpen([](TConfigurationEditorForm& dialog) {
      dialog.ChooseColour = [](QWidget*, QColor& colour, std::vector<QColor>&) {
        colour = Qt::red;
        return true;
      };
      Named<TColourButton>(&dialog, "cbBackColour")->click();
      // Cancel after choosing red leaves the page's colour and the stored setting as they were.
      Named<QPushButton>(&dialog, "btCancel")->click();
    });
    editor.form.Action("acPreferences")->trigger();
    QCOMPARE(editor.Editor().BackColour(), before);
    QCOMPARE(editor.settings.Reload()->EditorBackColour.Value(), SystemColour(5));
  }

 private:
  // Runs the action on the preferences dialog once it is shown modally.
  static void WhilePreferencesOpen(std::function<void(TConfigurationEditorForm&)> action) {
    // A zero timer fires from the modal dialog's own event loop, once the dialog is up.
    QTimer::singleShot(0, [action = std::move(action)] {
      auto* dialog = qobject_cast<TConfigurationEditorForm*>(QApplication::activeModalWidget());
      // qFatal aborts the run when the editor preferences are not the modal widget.
      if (dialog == nullptr) qFatal("the editor preferences are not open");
      action(*dialog);
    });
  }
};

SEARCH_QTEST_MAIN(EditorFormTest)
#include "EditorFormTest.moc"
