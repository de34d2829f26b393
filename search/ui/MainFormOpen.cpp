// Opening the files behind the selected results: in the internal editor, the specified editor
// or one of the desktop's applications for the file type; and their Properties.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeDatabase>
#include <QToolButton>

#include "platform/fs/FileSystem.h"
#include "platform/shell/CommandLineWords.h"
#include "platform/shell/MimeApps.h"
#include "search/engine/ScopeExit.h"
#include "search/engine/TextRules.h"
#include "search/settings/DataModule.h"
#include "search/widgets/ByteText.h"
#include "search/ui/CriteriaComboBox.h"
#include "search/ui/MainForm.h"
#include "search/ui/MainFormTexts.h"
#include "search/widgets/MessageForm.h"
#include "search/ui/PropertiesForm.h"
#include "search/ui/ResultsView.h"
#include "search/ui/ToolbarImages.h"

namespace {

// Turns a path kept as bytes into a QString using the local file-name decoding.
QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// An empty name gives a null icon. An absolute name is loaded from that file; any other name is
// looked up in the current icon theme.
QIcon ApplicationIcon(const std::string& icon) {
  if (icon.empty()) return {};
  const QString name = QString::fromStdString(icon);
  return QFileInfo(name).isAbsolute() ? QIcon(name) : QIcon::fromTheme(name);
}

}  // namespace

// Run by the Open button, a double click and Enter in the results.
void TMainForm::RunOpenCommand(int tag) {
  // Nothing is opened while a search runs or when the view says the selection cannot be opened.
  if (searching_ || !vstResults_->CanOpen()) return;
  // Two tags are reserved for the editors. Any other tag is an index into openWithApplications_,
  // as BuildOpenMenus numbered them.
  if (tag == kInternalEditorTag) {
    OpenInEditor();
  } else if (tag == kSpecifiedEditorTag) {
    ForEachSelectedFile([this](const search::TSelectedFile& file) { OpenWithSpecifiedEditor(file); });
  } else {
    ForEachSelectedFile([this, tag](const search::TSelectedFile& file) { OpenWithApplication(file, tag); });
  }
}

// The window is disabled and the hourglass shown while the files are handed over.
void TMainForm::ForEachSelectedFile(const std::function<void(const search::TSelectedFile& file)>& operation) {
  // The file list is read before the window is disabled, while the selection is still in its
  // settled state.
  const std::vector<search::TSelectedFile> files = search::SelectedFiles(state_.Results, vstResults_->SelectedNodes());
  setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The guard restores the cursor and re-enables the window even if an operation throws.
  const search::TScopeExit restore([this] {
    QApplication::restoreOverrideCursor();
    setEnabled(true);
  });
  for (const search::TSelectedFile& file : files) {
    // The walk stops once the application has begun to close down.
    if (QCoreApplication::closingDown()) break;
    operation(file);
  }
}

void TMainForm::OpenInEditor() {
  search::TOpenInEditorRequest request;
  request.Files = search::FilesForEditor(state_.Results, vstResults_->SelectedNodes());
  // Nothing happens when no file is selected or no internal-editor handler is set.
  if (request.Files.empty() || !OpenInInternalEditor) return;
  request.StringA = EngineString(cbStringA_->currentText());
  request.StringB = EngineString(cbStringB_->currentText());
  request.MatchType = GetMatchType();
  request.CaseSensitive = ckCaseSensitive_->isChecked();
  request.WholeWordOnly = ckWholeWord_->isChecked();
  OpenInInternalEditor(request);
}

void TMainForm::OpenWithSpecifiedEditor(const search::TSelectedFile& file) {
  const platform::shell::TProgramCall call = platform::shell::SpecifiedEditorCall(
      dataMod_.Editor.Value(), dataMod_.ExternalEditorAguments.Value(), file.Path, file.Line);
  Start(call, DisplayString(call.Program));
}

void TMainForm::OpenWithApplication(const search::TSelectedFile& file, int tag) {
  // A tag that is not a current index into openWithApplications_ is ignored.
  if (tag < 0 || static_cast<size_t>(tag) >= openWithApplications_.size()) return;
  const TOpenWithApplication& application = openWithApplications_[static_cast<size_t>(tag)];
  // The desktop entry's command is expanded for this one path, and the entry's name labels any
  // error.
  Start(platform::shell::ExecCall(application.Entry, {file.Path}), DisplayString(application.Entry.Name));
}

// A program that cannot be started says so, once per file; the walk goes on.
void TMainForm::Start(const platform::shell::TProgramCall& call, const QString& name) {
  // An empty result means the program could not be found, which is reported as the "no such file"
  // error.
  const std::string program = platform::shell::ResolveProgram(call.Program);
  QString error;
  if (program.empty()) {
    error = DisplayString(platform::fs::ErrorMessage(ENOENT));
  } else {
    // StartProgram returns an empty string on success and the error text otherwise.
    error = StartProgram({program, call.Arguments});
  }
  if (error.isEmpty()) return;
  ShowMessageDialog(QString(texts::kUnableToStart).arg(name, error), TMessageKind::Error, {TMessageButton::OK}, 0,
                    this);
}

// The specified editor: the Editor setting's program, when it can be found.
std::string TMainForm::SpecifiedEditorProgram() const {
  // With the external editor switched off this returns empty, and BuildOpenMenus then adds no
  // specified-editor entry.
  if (!dataMod_.UseExternalEditor.Value()) return {};
  const std::vector<std::string> words = platform::shell::SplitCommandLine(dataMod_.Editor.Value());
  // The setting's first word is the program; an empty or blank setting gives no program.
  return words.empty() ? std::string() : platform::shell::ResolveProgram(words.front());
}

// The applications for the file's type and the types it is a kind of, read once per type.
const std::vector<platform::shell::TDesktopEntry>& TMainForm::ApplicationsFor(const std::string& path) {
  // The type is chosen from the file name's extension alone, without reading the file.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(PathText(path), QMimeDatabase::MatchExtension);
  const std::string name = type.name().toStdString();
  // The cache is keyed by type name. A miss asks once for the applications of the type followed by
  // all its ancestor types, for example text/x-csrc and then text/plain.
  auto found = applicationsByType_.find(name);
  if (found == applicationsByType_.end()) {
    std::vector<std::string> types = {name};
    for (const QString& parent : type.allAncestors()) types.push_back(parent.toStdString());
    found = applicationsByType_.emplace(name, platform::shell::ApplicationsForMimeTypes(types)).first;
  }
  return found->second;
}

// One action serves both the button's drop-down and the Open with menu. Its tag is stored as data
// and also captured for the trigger.
void TMainForm::AddOpenEntry(int tag, const QString& caption, const QString& hint, const QIcon& image, bool enabled) {
  auto* entry = new QAction(image, caption, this);
  entry->setStatusTip(hint);
  entry->setEnabled(enabled);
  entry->setData(tag);
  connect(entry, &QAction::triggered, this, [this, tag] { RunOpenCommand(tag); });
  pumEditDropDown_->addAction(entry);
  openWithMenu_->addAction(entry);
  // The actions are remembered so that the next BuildOpenMenus can delete them.
  openEntries_.push_back(entry);
}

void TMainForm::BuildOpenMenus() {
  // deleteLater postpones each deletion to the event loop, so an action whose trigger is being
  // handled is not destroyed under it.
  for (QAction* entry : openEntries_) entry->deleteLater();
  openEntries_.clear();
  pumEditDropDown_->clear();
  openWithMenu_->clear();
  openWithApplications_.clear();
  // The code reads 0 as the internal editor, 1 as the specified editor and 2 as the associated
  // applications.
  const int defaultEditor = dataMod_.DefaultEditor.Value();
  std::optional<int> defaultTag;
  QIcon buttonImage;
  const auto addInternalEditor = [this] {
    AddOpenEntry(kInternalEditorTag, texts::kInternalEditor, texts::kInternalEditorHint, ToolbarImage("Edit"), true);
  };

  if (dataMod_.UseInternalEditor.Value()) {
    addInternalEditor();
    if (defaultEditor == 0) {
      defaultTag = kInternalEditorTag;
      buttonImage = openButtonImage_;
    }
  }
  const std::string editor = SpecifiedEditorProgram();
  if (!editor.empty()) {
    const QString path = PathText(editor);
    // The icon is looked up in the theme by the program's file name without its suffixes.
    const QIcon image = QIcon::fromTheme(QFileInfo(path).baseName());
    if (defaultEditor == 1) {
      defaultTag = kSpecifiedEditorTag;
      buttonImage = image;
    }
    // The caption is the program's file name without its last suffix, and the hint carries its
    // full path.
    AddOpenEntry(kSpecifiedEditorTag, QFileInfo(path).completeBaseName(), QString(texts::kOpenWithHint).arg(path),
                 image, true);
  }
  const std::vector<search::TNodeRef> selected = vstResults_->SelectedNodes();
  // Applications are offered only when the selection has exactly one extension. For example, a.txt
  // and b.txt give one extension, while a.txt and b.cpp give two and add no application entries.
  if (dataMod_.UseAssociatedEditor.Value() && search::GetSelectedExtensions(state_.Results, selected).size() == 1) {
    const std::vector<search::TSelectedFile> files = search::SelectedFiles(state_.Results, selected);
    // The first selected file's path stands for the whole selection, because every file shares its
    // extension.
    const auto& applications = files.empty() ? std::vector<platform::shell::TDesktopEntry>() : ApplicationsFor(files.front().Path);
    for (const platform::shell::TDesktopEntry& entry : applications) {
      // The tag is the entry's index, and the entry is stored even when it is skipped below, so
      // every tag still matches its slot.
      const int tag = static_cast<int>(openWithApplications_.size());
      openWithApplications_.push_back({entry, platform::shell::EntryProgram(entry)});
      const TOpenWithApplication& application = openWithApplications_.back();
      // An application whose program is the specified editor is not listed a second time.
      if (!editor.empty() && application.Program == editor) continue;
      const QIcon image = ApplicationIcon(entry.Icon);
      // The first listed application becomes the default whenever neither editor has claimed it.
      // This also happens when DefaultEditor is 0 but the internal editor is off.
      if (!defaultTag) defaultTag = tag;
      // The button takes the first non-null application icon, which can come from a later entry
      // than the default one.
      if (defaultEditor == 2 && buttonImage.isNull()) buttonImage = image;
      // A missing program is offered greyed, so that nothing fails silently.
      AddOpenEntry(tag, DisplayString(entry.Name),
                   QString(texts::kOpenWithHint).arg(PathText(application.Program.empty() ? entry.Exec : application.Program)),
                   image, !application.Program.empty());
    }
  }
  // With nothing else to offer, the internal editor is the default and is added if it is not
  // already in the menus.
  if (!defaultTag) {
    if (!dataMod_.UseInternalEditor.Value()) addInternalEditor();
    defaultTag = kInternalEditorTag;
    buttonImage = openButtonImage_;
  }
  defaultOpenTag_ = *defaultTag;
  // A null image, such as a theme icon that was not found, falls back to the standard Open image.
  btEditWith_->setIcon(buttonImage.isNull() ? openButtonImage_ : buttonImage);
}

void TMainForm::PropertiesClick() {
  ForEachSelectedFile([this](const search::TSelectedFile& file) {
    // Each file gets its own dialog, parented to the window and deleted when it is closed.
    auto* properties = new TPropertiesForm(file.Path, this);
    properties->setAttribute(Qt::WA_DeleteOnClose);
    properties->show();
  });
}

// The registered viewer's first word is its program; the file goes after its other words.
void TMainForm::QuickViewClick() {
  // For example, "viewer --flag" gives the program "viewer" and the arguments {"--flag", path}.
  const std::vector<std::string> words = platform::shell::SplitCommandLine(quickViewCommand_);
  if (words.empty()) return;
  // Capturing words by reference is fine here because ForEachSelectedFile runs the operation
  // before returning.
  ForEachSelectedFile([this, &words](const search::TSelectedFile& file) {
    platform::shell::TProgramCall call{words.front(), {words.begin() + 1, words.end()}};
    call.Arguments.push_back(file.Path);
    Start(call, DisplayString(words.front()));
  });
}
