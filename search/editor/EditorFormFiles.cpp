// The editor window's file commands: save, save as, save all, close, open, drops, the questions
// before unsaved changes are lost, and the watch for changes made by other programs.

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMimeData>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include "search/editor/EditControl.h"
#include "search/editor/EditorForm.h"
#include "search/editor/EditorTexts.h"
#include "search/widgets/ByteText.h"

namespace texts = editor_texts;

// The editor's bytes are written through SaveFileAtomically under the name encoded for the file
// system. On a TFileError the message is shown and false comes back, with the modified flag, the
// stamp and the watch left as they were.
bool TEditorForm::SaveFile(TFileInfo& file) {
  const std::string name = QFile::encodeName(file.FileName).toStdString();
  try {
    editor::SaveFileAtomically(name, file.Editor->BytesView());
  } catch (const editor::TFileError& error) {
    ShowError(DisplayString(error.what()));
    return false;
  }
  file.Editor->SetModified(false);
  // The stamp is taken after the write, so the next CheckForOutsideChanges sees an equal stamp and
  // does not ask about this save.
  file.FileTime = editor::ReadFileStamp(name);
  // Watch skips a path that is already watched, so only a first save or a new name adds a watch
  // here.
  Watch(file.FileName);
  if (&file == current_) UpdateCaption();
  ScheduleIdleUpdate();
  return true;
}

bool TEditorForm::SaveFileAs(TFileInfo& file) {
  const QString chosen = ChooseSaveName(file.FileName);
  // An empty name from the chooser means the user cancelled: nothing is renamed or written.
  if (chosen.isEmpty()) return false;
  file.FileName = chosen;
  pageControl_->setTabText(pageControl_->indexOf(file.Page), DisplayName(chosen));
  pageControl_->setTabToolTip(pageControl_->indexOf(file.Page), chosen);
  return SaveFile(file);
}

// A file without a name (an untitled page) can only be saved through Save As.
bool TEditorForm::SaveOrAsk(TFileInfo& file) { return file.FileName.isEmpty() ? SaveFileAs(file) : SaveFile(file); }

// Each result of SaveOrAsk is ignored, so a cancelled Save As leaves that page modified and the
// loop goes on to the next page.
void TEditorForm::SaveAllClick() {
  for (size_t index = 0; index < files_.size(); ++index) {
    TFileInfo& file = *files_[index];
    if (file.Editor->Modified()) SaveOrAsk(file);
  }
}

// Unmodified files pass without a question. Yes saves and then returns true, No returns true, and
// Cancel or any other answer returns false.
bool TEditorForm::QuerySaveChanges(TFileInfo& file, const QString& verb) {
  if (!file.Editor->Modified()) return true;
  const int answer = AskUser(QString(texts::kHasChanged).arg(DisplayName(file.FileName), verb), TMessageKind::Warning,
                             {TMessageButton::Yes, TMessageButton::No, TMessageButton::Cancel});
  if (answer == mrYes) {
    SaveOrAsk(file);
    return true;
  }
  return answer == mrNo;
}

void TEditorForm::CloseCurrentFile() {
  if (current_ == nullptr || !QuerySaveChanges(*current_, texts::kClosing)) return;
  TFileInfo* closing = current_;
  const auto found = std::find_if(files_.begin(), files_.end(), [closing](const auto& file) { return file.get() == closing; });
  const auto index = static_cast<size_t>(found - files_.begin());
  current_ = nullptr;
  // The neighbour before the closing page becomes current, or the second page when the first one
  // closes. With three pages, closing index 0 selects index 1 and closing index 2 also selects
  // index 1.
  if (files_.size() >= 2) {
    SetCurrentFile(files_[index == 0 ? 1 : index - 1].get());
  } else {
    // The close is posted with zero delay, so it runs after this page is removed and its entry
    // erased. By then closeEvent finds no files left to ask about.
    QTimer::singleShot(0, this, &QWidget::close);
  }
  ClosePage(*closing);
  // This destroys the TFileInfo that closing points to, so ClosePage must run before this line.
  files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(index));
  ScheduleIdleUpdate();
}

void TEditorForm::ClosePage(TFileInfo& file) {
  if (!file.FileName.isEmpty()) watcher_->removePath(file.FileName);
  // The tab widget's signals are blocked, so removing the tab announces no change of current page.
  const QSignalBlocker quiet(pageControl_);
  pageControl_->removeTab(pageControl_->indexOf(file.Page));
  // Both pointers are cleared after the delete so that the entry no longer refers to the destroyed
  // widgets.
  delete file.Page;  // the page owns its control
  file.Page = nullptr;
  file.Editor = nullptr;
}

bool TEditorForm::QueryCloseAll() {
  // The loop stops at the first Cancel; files asked about before it may already have been saved.
  for (size_t index = 0; index < files_.size(); ++index) {
    if (!QuerySaveChanges(*files_[index], texts::kExiting)) return false;
  }
  return true;
}

void TEditorForm::closeEvent(QCloseEvent* event) {
  if (!QueryCloseAll()) {
    event->ignore();
    return;
  }
  current_ = nullptr;
  // Polling is stopped so that no outside-change question is posted while the window closes.
  // done(Rejected) then ends the modal run.
  pollTimer_->stop();
  event->accept();
  QDialog::done(QDialog::Rejected);
}

// Escape belongs to the pages (it closes the find dialogs); the window closes only through
// its commands and its close box.
void TEditorForm::reject() {}

void TEditorForm::OpenClick() {
  // The open dialog starts in the program's own folder. A name that is already open only switches
  // to that page.
  const QString chosen = ChooseOpenName(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
  if (chosen.isEmpty()) return;
  if (TFileInfo* open = FindOpenFile(chosen)) {
    SetCurrentFile(open);
  } else {
    OpenFile(chosen);
  }
}

void TEditorForm::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag carrying URLs is accepted here; dropEvent then skips the ones that are not local
  // files.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Every dropped file opens on a page of its own, also one that is open already.
void TEditorForm::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) OpenFile(url.toLocalFile());
  }
  event->acceptProposedAction();
}

// Changes made by other programs.

void TEditorForm::Watch(const QString& fileName) {
  if (!fileName.isEmpty() && QFileInfo::exists(fileName) && !watcher_->files().contains(fileName)) {
    watcher_->addPath(fileName);
  }
}

void TEditorForm::CheckForOutsideChanges() {
  for (size_t index = 0; index < files_.size(); ++index) {
    TFileInfo& file = *files_[index];
    if (file.FileName.isEmpty()) continue;
    // The file is reported only when a stamp can be read and differs from the one kept. Because
    // FileTime is updated before the question is posted, each change is asked about once.
    const auto stamp = editor::ReadFileStamp(QFile::encodeName(file.FileName).toStdString());
    // A file deleted or moved away is not reported; saving writes it again.
    if (!stamp || stamp == file.FileTime) continue;
    file.FileTime = stamp;
    // A file replaced by renaming another over it has left the watch: it is watched again.
    Watch(file.FileName);
    const int posted = static_cast<int>(index);
    // The index is captured instead of the entry, and the question runs after this loop has
    // finished.
    QTimer::singleShot(0, this, [this, posted] { ChangedOutside(posted); });
  }
}

void TEditorForm::ChangedOutside(int index) {
  // An index that lies outside the list by the time the posted call runs is dropped.
  if (index < 0 || index >= static_cast<int>(files_.size())) return;
  TFileInfo& file = *files_[static_cast<size_t>(index)];
  const QString name = DisplayName(file.FileName);
  // A modified page gets the warning text, because reloading discards its unsaved edits.
  const QString text = QString(file.Editor->Modified() ? texts::kChangedOutsideWarning : texts::kChangedOutside).arg(name);
  if (AskUser(text, TMessageKind::Warning, {TMessageButton::Yes, TMessageButton::No}) == mrYes) ReloadFile(file);
  emit OutsideChangeHandled(index);
}

bool TEditorForm::ReloadFile(TFileInfo& file) {
  TEditControl& editor = *file.Editor;
  // The caret is read before LoadInto replaces the text and is set back afterwards. The modified
  // flag is then cleared and the gutter width is set again for the new text.
  const int line = editor.CaretLine();
  const int column = editor.CaretColumn();
  if (!LoadInto(file)) return false;
  editor.SetCaret(column, line);
  editor.SetModified(false);
  SetGutterWidthFor(editor);
  if (&file == current_) UpdateCaption();
  return true;
}
