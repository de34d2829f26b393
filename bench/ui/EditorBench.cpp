// Times the internal editor on large files: opening a file until its first page is painted,
// paging through it, jumping to its end, and saving it. Prints one line per step.
// Usage: editor-bench FILE [--open-end | --replace TEXT WITH]
//   --open-end: only open, go to the end and close; --replace: open, replace all and close.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "search/editor/EditControl.h"
#include "search/editor/EditorForm.h"
#include "search/editor/FindReplaceDialog.h"
#include "search/settings/DataModule.h"

#include "bench/ui/StepTiming.h"

namespace {

// sendEvent delivers both events synchronously, so the key's whole effect has happened when Press
// returns and the time measured around it includes it. A release follows each press, as a real
// keystroke would.
void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &release);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: editor-bench FILE\n");
    return 2;
  }
  QApplication application(argc, argv);
  // Settings are kept in a temporary folder that is removed when it goes out of scope, so a run
  // neither reads nor changes the user's settings. The file is copied into the same folder, so
  // opening, replacing and saving all act on the copy and never on the given file.
  QTemporaryDir settingsFolder;
  TDataModPlaces places = TDataModPlaces::Default();
  places.registryFolder = settingsFolder.path().toStdString();
  TDataMod settings(places);
  const QString file = QFile::decodeName(argv[1]);
  const QString copy = settingsFolder.filePath("copy");
  QFile::copy(file, copy);

  TEditorForm editor(settings);
  editor.resize(1000, 700);
  // Error messages go to standard error instead of to the user.
  editor.ShowError = [](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); };
  // processEvents lets the events from show run, then repaint paints at once, so the step ends
  // with the first page drawn.
  Time("open and paint the first page", [&] {
    editor.OpenMatchedFile({.FileName = copy});
    editor.show();
    QCoreApplication::processEvents();
    editor.repaint();
  });
  TEditControl& control = *editor.CurrentEditor();
  QWidget* text = control.TextWidget();
  // Only one Ctrl+End and its paint run here, untimed, and then the program ends.
  if (argc > 2 && QString(argv[2]) == "--open-end") {
    Press(text, Qt::Key_End, Qt::ControlModifier);
    text->repaint();
    return 0;
  }
  if (argc > 4 && QString(argv[2]) == "--replace") {
    // Replies from Inform are discarded so the replace step reports nothing.
    editor.Inform = [](const QString&, const QString&) {};
    control.SetCaret(0, 0);
    editor.ReplaceClick();
    TFindReplaceDialog* dialog = editor.ReplaceDialog();
    // The fields are filled in through the dialog's own widgets, found by their object names.
    dialog->findChild<QLineEdit*>("edFindText")->setText(QString::fromLocal8Bit(argv[3]));
    dialog->findChild<QLineEdit*>("edReplaceText")->setText(QString::fromLocal8Bit(argv[4]));
    Time("replace all, painted", [&] {
      dialog->findChild<QPushButton*>("btReplaceAll")->click();
      text->repaint();
    });
    std::printf("  %s\n", qPrintable(editor.StatusText(0).trimmed()));
    Time("undo the replace all, painted", [&] {
      control.Undo();
      text->repaint();
    });
    control.SetModified(false);
    return 0;
  }
  std::printf("  (%d lines)\n", control.LineCount());
  // Time's result is the step's total time; dividing by the 200 presses gives the average, for
  // example 400 ms total printed as 2.00 ms for one page down.
  const double pages = Time("page down 200 times, each painted", [&] {
    for (int i = 0; i < 200; ++i) {
      Press(text, Qt::Key_PageDown);
      text->repaint();
    }
  });
  std::printf("  %-44s %9.2f ms\n", "one page down", pages / 200);
  Time("jump to the end (Ctrl+End), painted", [&] {
    Press(text, Qt::Key_End, Qt::ControlModifier);
    text->repaint();
  });
  Time("go to the middle line, centred", [&] {
    editor.GoToLineCentred(1, control.LineCount() / 2);
    text->repaint();
  });
  Time("type a character, painted", [&] {
    Press(text, Qt::Key_A);
    text->repaint();
  });
  // Writes the copy in the temporary folder.
  Time("save", [&] { editor.SaveFile(*editor.CurrentFile()); });
  editor.CurrentEditor()->SetModified(false);
  return 0;
}
