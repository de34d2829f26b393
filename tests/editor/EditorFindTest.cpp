// The editor window's find, replace, go to line, bookmarks and match painting, offscreen.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "search/editor/EditControl.h"
#include "search/editor/EditorForm.h"
#include "search/editor/FindReplaceDialog.h"
#include "search/editor/GoToLineForm.h"
#include "search/editor/text/TextFile.h"
#include "support/TempTree.h"
#include "widgets/support/WidgetTestSupport.h"

namespace {

struct TFindFixture {
  TempTree tree;
  TSettingsSandbox settings;
  // Declared after settings, so the sandbox is built first and its data module exists when the
  // form takes it.
  TEditorForm form{settings.DataMod()};
  QStringList informed;

  explicit TFindFixture(const std::string& text, const std::string& search = "cat", bool caseSensitive = false,
                        bool wholeWord = false) {
    // Each message is kept as "title: message", so a test can check both.
    form.Inform = [this](const QString& message, const QString& title) { informed << title + ": " + message; };
    form.AskUser = [](const QString&, TMessageKind, const TMessageButtons&) { return int(mrNo); };
    const auto path = tree.Write("f.txt", text);
    form.OpenMatchedFile({.FileName = QString::fromStdString(path.string()), .Line = 1, .MatchedLines = {1}, .StringA = search,
                          .CaseSensitive = caseSensitive, .WholeWord = wholeWord});
    form.show();
  }
  TEditControl& Editor() { return *form.CurrentEditor(); }
  std::string Selected() { return Editor().SelectedText(); }
  int64_t SelectionStart() { return Editor().SelectionStartPosition(); }
};

}  // namespace

class EditorFindTest final : public QObject {
  Q_OBJECT

 private slots:
  void FindAgainStartsWithTheSearchString() {
    TFindFixture fixture("a Cat\nthe cat\n");
    // The first FindAgain searches for the file's search string; case is ignored by default, so
    // "Cat" at byte 2 matches.
    fixture.form.FindAgainClick();
    QCOMPARE(fixture.SelectionStart(), int64_t{2});
    fixture.form.FindAgainClick();
    // Byte 10 is the six bytes of "a Cat\n" plus "the ".
    QCOMPARE(fixture.SelectionStart(), int64_t{10});
    fixture.form.FindAgainClick();
    QCOMPARE(fixture.form.StatusText(0), QString(" String \"cat\" not found"));
    QCOMPARE(fixture.informed, QStringList{"Find: Search string 'cat' not found"});
    QCOMPARE(fixture.Selected(), std::string("cat"));  // the last one stays selected
  }

  void FindTakesTheSelectionAndTheDialogsOptions() {
    TFindFixture fixture("dog Dog dog\n");
    fixture.Editor().SelectPositions(0, 3);
    fixture.form.FindClick();
    TFindReplaceDialog* dialog = fixture.form.FindDialog();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(Named<QLineEdit>(dialog, "edFindText")->text(), QString("dog"));
    Named<QCheckBox>(dialog, "ckMatchCase")->setChecked(true);
    // Match case now skips "Dog" at 4 and stops at "dog" at 8.
    Named<QPushButton>(dialog, "btFindNext")->click();
    QCOMPARE(fixture.SelectionStart(), int64_t{8});
  }

  void EscapeClosesTheDialogsAndLeavesTheStatusOnly() {
    TFindFixture fixture("nothing here\n");
    fixture.form.FindClick();
    QVERIFY(fixture.form.FindDialog()->isVisible());
    QTest::keyClick(fixture.Editor().TextWidget(), Qt::Key_Escape);
    // Escape pressed in the editor hides only the dialog, not the window.
    QVERIFY(!fixture.form.FindDialog()->isVisible());
    QVERIFY(fixture.form.isVisible());
    fixture.form.FindAgainClick();
    // Here the failed FindAgain leaves Inform uncalled and reports in the status bar only.
    QVERIFY(fixture.informed.isEmpty());
    QCOMPARE(fixture.form.StatusText(0), QString(" String \"cat\" not found"));
  }

  void ReplaceAllCountsAndUndoesInOneStep_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("status");
    QTest::newRow("three") << QByteArray("cat Cat\ncat\n") << "cat" << "dog" << QByteArray("dog dog\ndog\n")
                           << " 3 occurrences replaced";
    QTest::newRow("one") << QByteArray("a cat\n") << "cat" << "dog" << QByteArray("a dog\n") << " 1 occurrence replaced";
    // The replacement contains the find text, yet each occurrence is replaced once.
    QTest::newRow("the replacement holds the text") << QByteArray("cat cat") << "cat" << "cats" << QByteArray("cats cats")
                                                     << " 2 occurrences replaced";
    // The lengths 12 and 8 are given because of the NULs, and the literals are split after "\xFF"
    // and "\x80" so the following letters are not read as hex digits.
    QTest::newRow("other bytes kept") << QByteArray("\xFF" "cat\0\r\x80" "cat\r\n", 12) << "cat" << "x"
                                      << QByteArray("\xFFx\0\r\x80x\r\n", 8) << " 2 occurrences replaced";
  }
  void ReplaceAllCountsAndUndoesInOneStep() {
    QFETCH(QByteArray, text);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QByteArray, expected);
    QFETCH(QString, status);
    TFindFixture fixture(text.toStdString());
    // The caret at the start lets Replace All reach every occurrence.
    fixture.Editor().SetCaret(0, 0);
    fixture.form.ReplaceClick();
    TFindReplaceDialog* dialog = fixture.form.ReplaceDialog();
    Named<QLineEdit>(dialog, "edFindText")->setText(find);
    Named<QLineEdit>(dialog, "edReplaceText")->setText(replace);
    Named<QPushButton>(dialog, "btReplaceAll")->click();
    QCOMPARE(QByteArray::fromStdString(fixture.Editor().Bytes()), expected);
    QCOMPARE(fixture.form.StatusText(0), status);
    QVERIFY(fixture.form.windowTitle().endsWith(" *]"));
    // The count is also reported once through Inform.
    QCOMPARE(fixture.informed.size(), 1);
    // A single Undo takes back every replacement.
    fixture.Editor().Undo();
    QCOMPARE(QByteArray::fromStdString(fixture.Editor().Bytes()), text);
  }

  void ReplaceOneReplacesTheSelectionAndFindsTheNext() {
    TFindFixture fixture("cat cat cat");
    fixture.form.ReplaceClick();
    TFindReplaceDialog* dialog = fixture.form.ReplaceDialog();
    Named<QLineEdit>(dialog, "edReplaceText")->setText("dog");
    // The find field is not filled here, yet the first "cat" is replaced and the next one, at byte
    // 4, selected.
    Named<QPushButton>(dialog, "btReplace")->click();  // nothing selected: finds first
    QCOMPARE(fixture.Editor().Bytes(), std::string("dog cat cat"));
    QCOMPARE(fixture.SelectionStart(), int64_t{4});
  }

  void GoToLineDialogAndItsBounds() {
    TFindFixture fixture("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    TGoToLineForm dialog;
    auto* box = Named<QLineEdit>(&dialog, "edLineNumber");
    auto* ok = Named<QPushButton>(&dialog, "btOk");
    QVERIFY(!ok->isEnabled());
    dialog.SetLineNumber(4);
    QVERIFY(ok->isEnabled());
    box->clear();
    QVERIFY(!ok->isEnabled());
    // Typed letters are dropped, so "1a2" leaves "12".
    QTest::keyClicks(box, "1a2");
    QCOMPARE(box->text(), QString("12"));
    box->setText("99999999999");
    // A number too large for a line number reads as -1 and keeps OK disabled.
    QCOMPARE(dialog.LineNumber(), -1);
    QVERIFY(!ok->isEnabled());

    int shownWith = 0;
    // RunGoToLine takes the place of showing the dialog: it records the number shown, enters 25
    // and accepts.
    fixture.form.RunGoToLine = [&shownWith](TGoToLineForm& shown) {
      shownWith = shown.LineNumber();
      shown.SetLineNumber(25);
      return int(QDialog::Accepted);
    };
    fixture.Editor().SetCaret(0, 2);
    fixture.form.GotoLineClick();
    // Line index 2 is offered as 3, counted from one.
    QCOMPARE(shownWith, 3);
    QCOMPARE(fixture.Editor().CaretLine(), 9);  // past the end: the last line
  }

  void BookmarksToggleMoveAndGo() {
    TFindFixture fixture("zero\none\ntwo\nthree\n");
    TEditControl& editor = fixture.Editor();
    editor.SetCaret(1, 3);
    fixture.form.ToggleBookmark(3);
    QVERIFY(editor.Bookmark(3).Set);
    fixture.form.ToggleBookmark(3);
    QVERIFY(!editor.Bookmark(3).Set);
    fixture.form.ToggleBookmark(3);
    editor.SetCaret(0, 1);
    fixture.form.ToggleBookmark(3);  // elsewhere: moves there, stays set
    QVERIFY(editor.Bookmark(3).Set);
    QCOMPARE(editor.Bookmark(3).Line, 1);
    editor.SetCaret(0, 0);
    QTest::keyClicks(editor.TextWidget(), "new ");
    QTest::keyClick(editor.TextWidget(), Qt::Key_Return);
    // IdleUpdate refreshes which actions are enabled: only slot 3 has a bookmark to go to.
    fixture.form.IdleUpdate();
    QVERIFY(fixture.form.Action("acGotoBookmark3")->isEnabled());
    QVERIFY(!fixture.form.Action("acGotoBookmark4")->isEnabled());
    fixture.form.GotoBookmark(3);
    QCOMPARE(editor.CaretLine(), 2);
  }

  void MatchedLinesMoveWithEditsAndStepping() {
    TFindFixture fixture("a\ncat\nb\ncat\nc\n");
    // A second window, with its own settings sandbox, opens m.txt; the fixture's window is left
    // alone.
    TSettingsSandbox settings;
    TEditorForm form(settings.DataMod());
    form.AskUser = [](const QString&, TMessageKind, const TMessageButtons&) { return int(mrNo); };
    const auto path = fixture.tree.Write("m.txt", "a\ncat\nb\ncat\nc\n");
    // Matched lines come unsorted and counted from one; no Line is given here.
    form.OpenMatchedFile({.FileName = QString::fromStdString(path.string()), .MatchedLines = {4, 2}, .StringA = "cat"});
    form.show();
    TEditControl& editor = *form.CurrentEditor();
    form.IdleUpdate();
    QVERIFY(!form.Action("acPreviousLine")->isEnabled());
    QCOMPARE(form.Action("acNextLine")->statusTip(), QString("Go to next matched line (line 2)"));
    form.Action("acNextLine")->trigger();
    QCOMPARE(editor.CaretLine(), 1);
    editor.SetCaret(0, 0);
    // The Return at the top moves both matched lines down one, from 2 and 4 to 3 and 5.
    QTest::keyClick(editor.TextWidget(), Qt::Key_Return);
    QCOMPARE(form.CurrentFile()->MatchedLines, (std::vector<int32_t>{3, 5}));
    editor.SetCaret(0, 4);
    form.IdleUpdate();
    QVERIFY(!form.Action("acNextLine")->isEnabled());
    QCOMPARE(form.Action("acNextLine")->statusTip(), QString("Go to next matched line"));
    QCOMPARE(form.Action("acPreviousLine")->statusTip(), QString("Go to previous matched line (line 3)"));
  }

  void ShowToggleIsKept() {
    TFindFixture fixture("cat\n");
    fixture.form.IdleUpdate();
    QAction* lines = fixture.form.Action("acShowMatchedLines");
    QVERIFY(lines->isChecked());
    lines->trigger();
    // Each toggle reaches the stored settings at once, as Reload shows.
    QVERIFY(!fixture.settings.Reload()->EditorShowMatchedLines.Value());
    lines->trigger();
    QVERIFY(fixture.settings.Reload()->EditorShowMatchedLines.Value());
  }
};

SEARCH_QTEST_MAIN(EditorFindTest)
#include "EditorFindTest.moc"
