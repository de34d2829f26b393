/*
 * A modal editor window that shows one tab page per open file, each page holding a TEditControl,
 * with the files' state kept in TFileInfo records owned by files_ in the same order as the tabs.
 * Actions built from a text table feed the menus, the toolbar and the keyboard shortcuts, and
 * their handlers act on current_, the file of the shown page. Two timers run IdleUpdate: a
 * zero-delay single-shot timer that the file watcher, the clipboard, window activation and status
 * changes schedule, and a 500 ms poll timer. Each pass enables the actions, fills the status
 * panels and checks for changes made outside the editor. Each editor calls back into this form to
 * get colours for the matched lines and matched strings, to paint line numbers and bookmark flags
 * in its gutter, and to shift the matched line numbers when an edit adds or removes lines.
 */
#include "search/editor/EditorForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/fs/FileSystem.h"
#include "search/editor/ConfigurationEditorForm.h"
#include "search/editor/EditControl.h"
#include "search/editor/EditorImages.h"
#include "search/editor/EditorStatusBar.h"
#include "search/editor/EditorTexts.h"
#include "search/editor/GoToLineForm.h"
#include "search/editor/LockKeys.h"
#include "search/editor/text/MatchedLines.h"
#include "search/settings/DataModule.h"
#include "search/widgets/PreferencesFont.h"
#include "search/widgets/ByteText.h"
#include "search/widgets/ColourValues.h"

namespace texts = editor_texts;

namespace {

// Side in pixels of a bookmark glyph in the gutter; the gutter is the width of the line count's
// digits plus this plus 4, so 1234 lines at 7 pixels a digit give 28 + 16 + 4 = 48.
constexpr int kGlyphWidth = 16;
// While the window is shown (the poll timer starts in showEvent), IdleUpdate runs at least this
// often even if no signal schedules it.
constexpr int kIdlePollMilliseconds = 500;

QFont EditorFont(const TDataMod& settings) {
  return StoredFont(settings.EditorFontName.Value(), settings.EditorFontSize.Value(), settings.EditorFontStyle.Value());
}

}  // namespace

TEditorForm::TEditorForm(TDataMod& dataMod, QWidget* parent) : QDialog(parent), dataMod_(dataMod) {
  setObjectName("EditForm");
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(false);
  setModal(true);
  resize(696, 480);
  setAcceptDrops(true);

  // Each dialog is reached through a function member, so replacing one changes what the form shows
  // or asks; each default runs a modal dialog parented to this window.
  AskUser = [this](const QString& text, TMessageKind kind, const TMessageButtons& buttons) {
    return ShowMessageDialog(text, kind, buttons, 0, this);
  };
  ChooseSaveName = [this](const QString& initialName) {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(texts::kFileFilter);
    dialog.selectFile(initialName);
    // Gives the first chosen file, or an empty QString when the dialog is cancelled or returns no
    // file.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                     : QString();
  };
  ChooseOpenName = [this](const QString& folder) {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(texts::kFileFilter);
    dialog.setDirectory(folder);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                     : QString();
  };
  Inform = [this](const QString& text, const QString& title) {
    TMessageForm box(text, TMessageKind::Information, {TMessageButton::OK}, 0, this);
    box.setWindowTitle(title);
    box.exec();
  };
  RunGoToLine = [](TGoToLineForm& dialog) { return dialog.exec(); };
  RunPreferences = [](TConfigurationEditorForm& dialog) { return dialog.exec(); };
  ShowError = [this](const QString& message) {
    ShowMessageDialog(message, TMessageKind::Error, {TMessageButton::OK}, 0, this);
  };

  // The actions must exist first: the menus, the toolbar and ConnectActions look them up with
  // actions_.at, which throws for a name that is missing.
  CreateActions();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // CreateMenus puts the bar into layout(), so it must run after the layout is built.
  CreateMenus();
  layout->addWidget(CreateToolBar());
  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName("PageControl");
  pageControl_->setTabPosition(QTabWidget::South);
  pageControl_->setDocumentMode(true);
  pageControl_->tabBar()->setExpanding(false);
  pageControl_->tabBar()->setUsesScrollButtons(true);
  layout->addWidget(pageControl_, 1);
  statusBar_ = new TEditorStatusBar(this);
  layout->addWidget(statusBar_);
  ConnectActions();

  watcher_ = new QFileSystemWatcher(this);
  // A change on disk only schedules an idle pass; that pass decides what to do about it.
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &TEditorForm::ScheduleIdleUpdate);
  idleTimer_ = new QTimer(this);
  // With a zero interval and a single shot, any number of requests made before control returns to
  // the event loop lead to one IdleUpdate.
  idleTimer_->setSingleShot(true);
  idleTimer_->setInterval(0);
  connect(idleTimer_, &QTimer::timeout, this, &TEditorForm::IdleUpdate);
  pollTimer_ = new QTimer(this);
  pollTimer_->setInterval(kIdlePollMilliseconds);
  connect(pollTimer_, &QTimer::timeout, this, &TEditorForm::IdleUpdate);
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TEditorForm::ScheduleIdleUpdate);
  // Runs when the user switches tabs, because the tab changes made in this file happen under a
  // QSignalBlocker. The index maps straight into files_ because pages are added in files_ order.
  // An index of -1, or any change while closing, is ignored.
  connect(pageControl_, &QTabWidget::currentChanged, this, [this](int index) {
    if (closing_ || index < 0 || index >= static_cast<int>(files_.size())) return;
    if (current_ != files_[static_cast<size_t>(index)].get()) SetCurrentFile(files_[static_cast<size_t>(index)].get());
  });
  UpdateCaption();
}

TEditorForm::~TEditorForm() {
  // Setting closing_ stops idle passes and tab-change handling while the child widgets are
  // destroyed.
  closing_ = true;
  current_ = nullptr;
}

// Building the window.

void TEditorForm::CreateActions() {
  // One action per table entry. An empty shortcut text sets no shortcut. Window-wide shortcuts on
  // the form keep working while the focus is in an editor.
  for (const texts::TActionText& text : texts::kActions) {
    auto* action = new QAction(EditorImage(text.glyph), text.caption, this);
    action->setObjectName(text.name);
    action->setStatusTip(text.hint);
    action->setToolTip(text.hint);
    if (*text.shortcut != '\0') action->setShortcut(QKeySequence(text.shortcut));
    action->setEnabled(text.startEnabled);
    action->setShortcutContext(Qt::WindowShortcut);
    actions_[text.name] = action;
    addAction(action);
  }
  // The two view toggles start from the stored settings; their handlers write the settings back.
  for (const char* name : {"acShowMatchedWords", "acShowMatchedLines"}) actions_[name]->setCheckable(true);
  actions_["acShowMatchedWords"]->setChecked(dataMod_.EditorShowMatchedStrings.Value());
  actions_["acShowMatchedLines"]->setChecked(dataMod_.EditorShowMatchedLines.Value());

  // Ten pairs of bookmark actions, one to set and one to go to, sharing the glyph "Bookmark<n>"
  // and keeping the number in data(). They start disabled until IdleUpdate finds a page with text.
  for (int number = 0; number < 10; ++number) {
    const QString digit = QString::number(number);
    const QIcon glyph = EditorImage("Bookmark" + digit);
    auto* set = new QAction(glyph, QString(texts::kBookmarkCaption).arg(digit), this);
    set->setObjectName(texts::kSetBookmarkName + digit);
    set->setStatusTip(QString(texts::kSetBookmarkHint).arg(digit));
    set->setShortcut(QKeySequence(QString(texts::kSetBookmarkShortcut).arg(digit)));
    set->setData(number);
    set->setEnabled(false);
    auto* go = new QAction(glyph, QString(texts::kBookmarkCaption).arg(digit), this);
    // The go-to action for bookmark 0 takes its object name from a constant of its own; the others
    // append the digit.
    go->setObjectName(number == 0 ? QString(texts::kGotoBookmarkFirstName) : texts::kGotoBookmarkName + digit);
    go->setStatusTip(QString(texts::kGotoBookmarkHint).arg(digit));
    go->setShortcut(QKeySequence(QString(texts::kGotoBookmarkShortcut).arg(digit)));
    go->setData(number);
    go->setEnabled(false);
    setBookmark_[static_cast<size_t>(number)] = set;
    gotoBookmark_[static_cast<size_t>(number)] = go;
    actions_[set->objectName()] = set;
    actions_[go->objectName()] = go;
    addAction(set);
    addAction(go);
  }
}

void TEditorForm::CreateMenus() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("MainMenu");
  // A nullptr in the list becomes a separator; any other name must be a created action, or at()
  // throws.
  const auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (name == nullptr) {
        menu->addSeparator();
      } else {
        menu->addAction(actions_.at(name));
      }
    }
  };
  QMenu* file = bar->addMenu(texts::kFileMenu);
  file->setObjectName("mnFile");
  add(file, {"acNew", "acOpen", "acClose", "acSave", "acSaveAs", "acSaveAll", nullptr, "acPreferences", nullptr, "acExit"});
  QMenu* edit = bar->addMenu(texts::kEditMenu);
  edit->setObjectName("mnEdit");
  add(edit, {"acUnDo", nullptr, "acCut", "acCopy", "acPaste", "acDelete", "acSelectAll", nullptr, "acFind",
             "acFindAgain", "acReplace", "acGotoLine", nullptr, "acPreviousLine", "acNextLine", nullptr});
  const QIcon bookmark = EditorImage("Bookmark");
  bookmarksMenu_ = edit->addMenu(bookmark, texts::kBookmarksMenu);
  bookmarksMenu_->setObjectName("mnBookmarks");
  bookmarksMenu_->menuAction()->setStatusTip(texts::kBookmarksHint);
  toggleMenu_ = bookmarksMenu_->addMenu(bookmark, texts::kToggleMenu);
  toggleMenu_->setObjectName("mnToggleBookmark");
  toggleMenu_->menuAction()->setStatusTip(texts::kToggleHint);
  goToMenu_ = bookmarksMenu_->addMenu(bookmark, texts::kGoToMenu);
  goToMenu_->setObjectName("mnGotoBookmark");
  goToMenu_->menuAction()->setStatusTip(texts::kGoToHint);
  for (int number = 0; number < 10; ++number) {
    toggleMenu_->addAction(setBookmark_[static_cast<size_t>(number)]);
    goToMenu_->addAction(gotoBookmark_[static_cast<size_t>(number)]);
  }
  QMenu* view = bar->addMenu(texts::kViewMenu);
  view->setObjectName("mnView");
  add(view, {"acShowMatchedWords", "acShowMatchedLines"});
  QMenu* help = bar->addMenu(texts::kHelpMenu);
  help->setObjectName("mnHelp");
  add(help, {"acHelp"});
  layout()->setMenuBar(bar);

  // This popup is handed to every editor in ConfigureEditor, so it must exist before the first
  // OpenFile.
  pumEdit_ = new QMenu(this);
  pumEdit_->setObjectName("pumEdit");
  add(pumEdit_, {"acUnDo", nullptr, "acCut", "acCopy", "acPaste", "acDelete", "acSelectAll"});
}

QToolBar* TEditorForm::CreateToolBar() {
  auto* bar = new QToolBar(this);
  bar->setObjectName("ToolBar");
  bar->setIconSize(QSize(16, 16));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // A "|" entry marks a toolbar separator.
  for (const char* name : {"acNew", "acOpen", "acClose", "acSave", "acSaveAll", "|", "acUnDo", "|", "acCopy", "acCut",
                           "acPaste", "|", "acFind", "acFindAgain", "acReplace", "acGotoLine", "|",
                           "acShowMatchedWords", "acShowMatchedLines", "|", "acPreviousLine", "acNextLine", "|",
                           "acExit"}) {
    if (QString(name) == "|") {
      bar->addSeparator();
    } else {
      bar->addAction(actions_.at(name));
    }
  }
  return bar;
}

void TEditorForm::ConnectActions() {
  // onEditor binds a member of TEditControl and looks up the current editor only when the action
  // fires, so it follows page switches and does nothing with no page open.
  const auto on = [this](const char* name, auto handler) { connect(actions_.at(name), &QAction::triggered, this, handler); };
  const auto onEditor = [this, &on](const char* name, void (TEditControl::*command)()) {
    on(name, [this, command] {
      if (TEditControl* editor = CurrentEditor()) (editor->*command)();
    });
  };
  on("acNew", [this] { OpenFile(QString()); });
  on("acOpen", [this] { OpenClick(); });
  on("acClose", [this] { CloseCurrentFile(); });
  on("acSave", [this] {
    if (current_ != nullptr) SaveOrAsk(*current_);
  });
  on("acSaveAs", [this] {
    if (current_ != nullptr) SaveFileAs(*current_);
  });
  on("acSaveAll", [this] { SaveAllClick(); });
  on("acPreferences", [this] { PreferencesClick(); });
  on("acExit", [this] { close(); });
  onEditor("acUnDo", &TEditControl::Undo);
  onEditor("acCut", &TEditControl::Cut);
  onEditor("acCopy", &TEditControl::Copy);
  onEditor("acPaste", &TEditControl::Paste);
  onEditor("acDelete", &TEditControl::DeleteSelection);
  onEditor("acSelectAll", &TEditControl::SelectAll);
  on("acFind", [this] { FindClick(); });
  on("acReplace", [this] { ReplaceClick(); });
  on("acFindAgain", [this] { FindAgainClick(); });
  on("acGotoLine", [this] { GotoLineClick(); });
  for (int number = 0; number < 10; ++number) {
    // number is captured by value, so each lambda keeps its own bookmark.
    connect(setBookmark_[static_cast<size_t>(number)], &QAction::triggered, this, [this, number] { ToggleBookmark(number); });
    connect(gotoBookmark_[static_cast<size_t>(number)], &QAction::triggered, this, [this, number] { GotoBookmark(number); });
  }
  on("acNextLine", [this] { GoToMatchedLine(true); });
  on("acPreviousLine", [this] { GoToMatchedLine(false); });
  on("acHelp", [] {
    // The help file is the executable's path with ".CHM" appended; IdleUpdate enables acHelp with
    // the same existence test.
    const QString help = QApplication::applicationFilePath() + ".CHM";
    if (QFileInfo::exists(help)) QDesktopServices::openUrl(QUrl::fromLocalFile(help));
  });
  for (const char* name : {"acShowMatchedWords", "acShowMatchedLines"}) {
    // Each toggle stores its checked state and repaints the current editor, so PaintLineAttrs sees
    // the new state.
    on(name, [this, name](bool checked) {
      if (QString(name) == "acShowMatchedWords") {
        dataMod_.EditorShowMatchedStrings.Set(checked);
      } else {
        dataMod_.EditorShowMatchedLines.Set(checked);
      }
      if (TEditControl* editor = CurrentEditor()) editor->Invalidate();
    });
  }
}

// Files and pages.

QString TEditorForm::DisplayName(const QString& fileName) {
  // A blank or whitespace-only name shows the untitled caption; any other name shows only its last
  // path part, without folders.
  if (fileName.trimmed().isEmpty()) return texts::kUntitled;
  return QFileInfo(fileName).fileName();
}

TEditControl* TEditorForm::CurrentEditor() const { return current_ != nullptr ? current_->Editor : nullptr; }

QAction* TEditorForm::Action(const QString& name) const {
  const auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : found->second;
}

TFileInfo* TEditorForm::FindOpenFile(const QString& fileName) const {
  for (const auto& file : files_) {
    // Paths compare without regard to case, and the first match wins.
    if (file->FileName.compare(fileName, Qt::CaseInsensitive) == 0) return file.get();
  }
  return nullptr;
}

TFileInfo* TEditorForm::FileOf(const TEditControl& editor) const {
  for (const auto& file : files_) {
    if (file->Editor == &editor) return file.get();
  }
  return nullptr;
}

void TEditorForm::OpenMatchedFile(const TMatchedFileRequest& request) {
  // Find Again searches for StringA, or for StringB when StringA is empty, with the request's word
  // and case options.
  findText_ = !request.StringA.empty() ? request.StringA : request.StringB;
  findWholeWord_ = request.WholeWord;
  findMatchCase_ = request.CaseSensitive;
  if (TFileInfo* open = FindOpenFile(request.FileName)) {
    SetCurrentFile(open);
  } else {
    OpenFile(request.FileName);
  }
  if (current_ == nullptr) return;
  current_->StringA = request.StringA;
  current_->StringB = request.StringB;
  // Matched lines are replaced only when the request brings some, and are kept in ascending order.
  if (!request.MatchedLines.empty()) {
    current_->MatchedLines = request.MatchedLines;
    std::sort(current_->MatchedLines.begin(), current_->MatchedLines.end());
  }
  current_->Highlighter = editor::TMatchHighlighter(request.StringA, request.StringB, request.MatchType,
                                                    request.CaseSensitive, request.WholeWord);
  // The request's line is 1-based; the caret goes to column 1, and the line is centred once the
  // page has a size.
  GoToLineCentred(1, request.Line);
  current_->Editor->Invalidate();
}

TFileInfo* TEditorForm::OpenFile(const QString& fileName) {
  // An empty name makes an untitled page. A named file that does not exist is reported, and no
  // page is made.
  if (!fileName.isEmpty() && !QFileInfo(fileName).exists()) {
    AskUser(QString(texts::kFileNotFound).arg(fileName), TMessageKind::Error, {TMessageButton::OK});
    return nullptr;
  }
  auto owned = std::make_unique<TFileInfo>();
  TFileInfo* file = owned.get();
  // files_ owns the record. Appending it here and the tab below keeps tab index and files_ index
  // equal.
  files_.push_back(std::move(owned));
  current_ = file;

  auto* page = new QWidget(pageControl_);
  page->setObjectName(QString("Page%1").arg(files_.size()));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* editor = new TEditControl(page);
  editor->setObjectName("Editor");
  pageLayout->addWidget(editor);
  file->Page = page;
  file->Editor = editor;
  ConfigureEditor(*editor);
  {
    // Signals are blocked so that currentChanged does not call SetCurrentFile while the file is
    // only half built.
    const QSignalBlocker quiet(pageControl_);
    pageControl_->addTab(page, DisplayName(fileName));
    pageControl_->setTabToolTip(pageControl_->indexOf(page), fileName);
  }

  bool loaded = true;
  if (!fileName.isEmpty()) {
    file->FileName = fileName;
    loaded = LoadInto(*file);
    // When loading fails, the page stays open but becomes untitled and empty.
    if (!loaded) file->FileName.clear();
  }
  // The gutter width depends on the line count, so it is set after loading.
  SetGutterWidthFor(*editor);
  editor->SetCaret(0, 0);
  // SetBytes counts as a change, so the modified flag is cleared after it.
  editor->SetModified(false);
  if (editor->ShowsLongLinesBroken()) SetStatusText(0, texts::kLongLinesShown);
  if (loaded && !file->FileName.isEmpty()) {
    const int32_t attributes = platform::fs::QueryAttributes(QFile::encodeName(file->FileName).toStdString());
    // A negative result from the attribute query leaves the page editable; otherwise the read-only
    // bit decides.
    editor->SetReadOnly(attributes >= 0 && (attributes & platform::fs::kReadOnly) != 0);
    Watch(file->FileName);
  }
  SetCurrentFile(file);
  return file;
}

void TEditorForm::ConfigureEditor(TEditControl& editor) {
  // These callbacks route the editor's events to this form; OnLinesChanged moves the stored
  // matched line numbers so their highlighting follows the edits.
  editor.OnChange = [this](TEditControl&) { UpdateCaption(); };
  editor.OnChangeStatus = [this](TEditControl& changed) { EditorStatusChanged(changed); };
  editor.OnGetLineAttr = [this](TEditControl& control, std::string_view line, int index, TLineAttrs& attrs) {
    PaintLineAttrs(control, line, index, attrs);
  };
  editor.OnPaintGutter = [this](TEditControl& control, QPainter& painter, const QRect& gutter) {
    PaintGutter(control, painter, gutter);
  };
  editor.OnLinesChanged = [this](TEditControl& control, int line, int linesAdded, bool fromLineStart) {
    // An editor with no record in files_ is ignored.
    if (TFileInfo* file = FileOf(control)) editor::ShiftMatchedLines(file->MatchedLines, line, linesAdded, fromLineStart);
  };
  editor.OnKeyDown = [this](TEditControl&, int& key, Qt::KeyboardModifiers) { EditorKeyDown(key); };
  editor.SetPopupMenu(pumEdit_);
  ApplyEditorPreferences(editor);
}

bool TEditorForm::LoadInto(TFileInfo& file) {
  try {
    // The bytes are read before the time stamp; a TFileError from either step is shown to the user
    // and reported as false.
    const std::string bytes = editor::ReadFileBytes(QFile::encodeName(file.FileName).toStdString());
    file.Editor->SetBytes(bytes);
    file.FileTime = editor::ReadFileStamp(QFile::encodeName(file.FileName).toStdString());
    return true;
  } catch (const editor::TFileError& error) {
    ShowError(DisplayString(error.what()));
    return false;
  }
}

void TEditorForm::ApplyEditorPreferences(TEditControl& editor) {
  const QPalette colours = palette();
  // Colour settings are resolved against the window's current palette.
  const auto colour = [&colours](const TColourSetting& setting) { return ResolveColour(setting.Value(), colours); };
  editor.SetBackSpaceUnindents(dataMod_.EditorBackSpaceUnindents.Value());
  editor.SetCursorBeyondEOF(dataMod_.EditorCursorBeyondEOF.Value());
  editor.SetDoubleClickLine(dataMod_.EditorDoubleClickLine.Value());
  editor.SetKeepTrailingBlanks(dataMod_.EditorKeepTrailingBlanks.Value());
  editor.SetAutoIndent(dataMod_.EditorAutoIndent.Value());
  editor.SetSmartTab(dataMod_.EditorSmartTab.Value());
  editor.SetTabStops(dataMod_.EditorTabStops.Value());
  editor.SetRightMargin(dataMod_.EditorRightMarginPos.Value(), dataMod_.EditorRightMarginVisible.Value(),
                        colour(dataMod_.EditorRightMarginColour));
  editor.SetTextFont(EditorFont(dataMod_));
  editor.SetColours(colour(dataMod_.EditorForeColour), colour(dataMod_.EditorBackColour));
  editor.SetGutterColour(colour(dataMod_.EditorGutterColour));
  editor.SetSelectionColours(colour(dataMod_.EditorSelForeColour), colour(dataMod_.EditorSelBackColour));
  editor.SetBracketHighlighting(dataMod_.EditorBracketHighlighting.Value(), colour(dataMod_.EditorBracketBackColour),
                                colour(dataMod_.EditorBracketForeColour), colour(dataMod_.EditorBracketBackColour));
  // The font may have changed, and the gutter width depends on it.
  SetGutterWidthFor(editor);
}

// The preferences dialog, centred on the window; after OK every open page takes the settings.
void TEditorForm::PreferencesClick() {
  TConfigurationEditorForm dialog(dataMod_, this);
  // The dialog is centred on this window's frame before it runs.
  QRect placed = dialog.frameGeometry();
  placed.moveCenter(frameGeometry().center());
  dialog.move(placed.topLeft());
  // On cancel, no editor takes any setting.
  if (RunPreferences(dialog) != QDialog::Accepted) return;
  for (const auto& file : files_) {
    ApplyEditorPreferences(*file->Editor);
    file->Editor->Invalidate();
  }
}

void TEditorForm::SetGutterWidthFor(TEditControl& editor) {
  const QFontMetrics metrics(editor.TextFont());
  // The same formula as in PaintGutter, so painting finds the width already right after this call.
  editor.SetGutterWidth(metrics.horizontalAdvance(QString::number(editor.LineCount())) + kGlyphWidth + 4);
}

void TEditorForm::SetCurrentFile(TFileInfo* file) {
  current_ = file;
  if (file != nullptr) {
    {
      const QSignalBlocker quiet(pageControl_);
      // Blocked so that selecting the page here does not re-enter through currentChanged.
      pageControl_->setCurrentWidget(file->Page);
    }
    // Only a visible editor in a visible window takes the focus.
    if (isVisible() && file->Editor->isVisible()) file->Editor->SetFocusToText();
  }
  // With a file, the status comes from its editor; with none, the caret and recording panels are
  // cleared.
  if (file != nullptr) {
    EditorStatusChanged(*file->Editor);
  } else {
    SetStatusText(1, QString());
    SetStatusText(3, QString());
    UpdateCaption();
  }
  ScheduleIdleUpdate();
}

void TEditorForm::EditorStatusChanged(TEditControl& editor) {
  // Callbacks from an editor that is not current leave the status panels alone but still refresh
  // the caption and schedule a pass.
  if (current_ != nullptr && current_->Editor == &editor) {
    SetStatusText(1, QString(texts::kCaretPosition).arg(editor.CaretLine() + 1).arg(editor.CaretColumn() + 1));
    SetStatusText(3, editor.Recording() ? texts::kRecording : "");
  } else if (current_ == nullptr) {
    SetStatusText(1, QString());
    SetStatusText(3, QString());
  }
  UpdateCaption();
  ScheduleIdleUpdate();
}

void TEditorForm::UpdateCaption() {
  QString caption = DisplayString(dataMod_.VersionData.VersionInfo().ProductName) + texts::kCaptionSuffix;
  if (current_ != nullptr) {
    // For example " [name.txt *]" when the current page has unsaved changes.
    caption += " [" + DisplayName(current_->FileName) + (current_->Editor->Modified() ? " *" : "") + "]";
  }
  // The title is set only when it differs, which avoids needless window updates on each status
  // change.
  if (windowTitle() != caption) setWindowTitle(caption);
}

void TEditorForm::GoToLineCentred(int column, int line) {
  TEditControl* editor = CurrentEditor();
  if (editor == nullptr) return;
  // A page not shown yet knows no rows: its caret moves now and is centred once it is shown.
  CentreLine(*editor, column, line);
  // The lambda captures no this, so CentreLine is called as a static member.
  editor->WhenSized([editor, column, line] { CentreLine(*editor, column, line); });
}

// The target line goes to the middle of the view whenever the text is long enough; the caret
// stands on it at the column.
void TEditorForm::CentreLine(TEditControl& editor, int column, int line) {
  // Paired with EndUpdate below, so moving the caret and setting the top row repaint once.
  editor.BeginUpdate();
  const int half = editor.VisibleRows() / 2;
  editor.SetCaret(column - 1, line - 1);
  editor.SetTopRow(std::max(editor.CaretLine() - half, 0));
  editor.EndUpdate();
}

void TEditorForm::SetStatusText(int panel, const QString& text) { statusBar_->SetStatusText(panel, text); }

QString TEditorForm::StatusText(int panel) const { return statusBar_->PanelText(panel); }

// The gutter: line numbers right-aligned, bookmark flags at the left edge.
void TEditorForm::PaintGutter(TEditControl& editor, QPainter& painter, const QRect& gutter) {
  // The background is always filled, even when no file is current.
  painter.fillRect(gutter, editor.GutterColour());
  if (current_ == nullptr) return;
  painter.setFont(editor.TextFont());
  const QFontMetrics metrics = painter.fontMetrics();
  const int count = editor.LineCount();
  const int needed = metrics.horizontalAdvance(QString::number(count)) + kGlyphWidth + 4;
  // When the line count has grown or shrunk past a digit, the width is corrected from a zero-delay
  // timer rather than during the paint, and this paint draws only the background.
  if (editor.GutterWidth() != needed) {
    QTimer::singleShot(0, &editor, [&editor, needed] { editor.SetGutterWidth(needed); });
    return;
  }
  painter.setPen(palette().color(QPalette::WindowText));
  const int height = metrics.height();
  const int top = editor.TopRow();
  const int rows = editor.VisibleRows();
  // row <= rows takes in the partly visible row below the last full one; numbers stop at the line
  // count.
  for (int row = 0; row <= rows; ++row) {
    const int number = top + row + 1;
    if (number > count) break;
    const QRect cell = editor.CellRect(0, row);
    // Each number is centred vertically on its text row's cell.
    const int y = (cell.top() + cell.bottom() - height) / 2;
    painter.drawText(QRect(gutter.left(), y, gutter.width() - 4, height), Qt::AlignRight | Qt::AlignTop,
                     QString::number(number));
  }
  // Drawn from 9 down to 0, so where two bookmarks share a line the lower number's flag is painted
  // on top.
  for (int number = 9; number >= 0; --number) {
    const TBookmark bookmark = editor.Bookmark(number);
    // Only set bookmarks whose line falls within the rows painted above are drawn.
    if (!bookmark.Set || bookmark.Line < top || bookmark.Line > top + rows) continue;
    const QRect cell = editor.CellRect(0, bookmark.Line - top);
    const int y = (cell.top() + cell.bottom() - kGlyphWidth) / 2 + 1;
    EditorImage("Bookmark" + QString::number(number)).paint(&painter, QRect(gutter.left(), y, kGlyphWidth, kGlyphWidth));
  }
}

// Matched lines and matched strings, in the colours of the settings; the strings win.
void TEditorForm::PaintLineAttrs(TEditControl& editor, std::string_view line, int index, TLineAttrs& attrs) {
  const TFileInfo* file = FileOf(editor);
  if (file == nullptr) return;
  const QPalette colours = palette();
  const auto colour = [&colours](const TColourSetting& setting) { return ResolveColour(setting.Value(), colours); };
  // index is 0-based and the matched lines are 1-based.
  if (actions_.at("acShowMatchedLines")->isChecked() && editor::IsMatchedLine(file->MatchedLines, index + 1)) {
    const QColor fore = colour(dataMod_.EditorMatchedLineForegroundColour);
    const QColor back = colour(dataMod_.EditorMatchedLineBackgroundColour);
    // attrs is indexed by 1-based column, so index 0 is skipped. Only cells still on the plain
    // background are recoloured, so cells another colouring already set keep it.
    for (size_t p = 1; p < attrs.size(); ++p) {
      if (attrs[p].Back != editor.BackColour()) continue;
      attrs[p].Fore = fore;
      attrs[p].Back = back;
    }
  }
  if (!actions_.at("acShowMatchedWords")->isChecked()) return;
  const std::vector<editor::TMatchSpan> spans = file->Highlighter.Spans(line, kLineAttrColumns);
  if (spans.empty()) return;
  const QColor fore = colour(dataMod_.EditorMatchedStringForegroundColour);
  const QColor back = colour(dataMod_.EditorMatchedStringBackgroundColour);
  for (const editor::TMatchSpan& span : spans) {
    // With an AndNot highlighter, spans of the second string swap foreground and background to
    // tell them apart.
    const bool exchanged = span.second && file->Highlighter.AndNot();
    // A span at 0-based start 4 with length 3 colours attrs[5] to attrs[7]; the loop stops at the
    // end of attrs.
    for (size_t p = span.start + 1; p <= span.start + span.length && p < attrs.size(); ++p) {
      attrs[p].Fore = exchanged ? back : fore;
      attrs[p].Back = exchanged ? fore : back;
    }
  }
}

// The state pass.

void TEditorForm::ScheduleIdleUpdate() {
  // An active timer is not restarted, so a burst of requests still yields one pass.
  if (!closing_ && !idleTimer_->isActive()) idleTimer_->start();
}

void TEditorForm::IdleUpdate() {
  if (closing_) return;
  TEditControl* editor = CurrentEditor();
  // f: a page is open; t: its text has at least one line; r: it is read-only. t and r are false
  // whenever f is.
  const bool f = editor != nullptr;
  const bool t = f && editor->LineCount() > 0;
  const bool r = f && editor->ReadOnly();
  const auto enable = [this](const char* name, bool enabled) { actions_.at(name)->setEnabled(enabled); };
  enable("acSave", f && !r && editor->Modified());
  enable("acSaveAs", f);
  enable("acClose", f);
  enable("acUnDo", f && editor->CanUndo());
  enable("acCut", t && !r && editor->CanCut());
  enable("acCopy", t && editor->CanCopy());
  enable("acPaste", f && !r && editor->CanPaste());
  enable("acDelete", t && !r && editor->HasSelection());
  enable("acSelectAll", t && editor->CanSelectAll());
  enable("acGotoLine", t);
  enable("acFind", t);
  // Find Again needs an earlier search text, set by a request or by a search.
  enable("acFindAgain", t && !findText_.empty());
  enable("acReplace", t && !r);
  enable("acShowMatchedWords", f && (!current_->StringA.empty() || !current_->StringB.empty()));
  enable("acShowMatchedLines", f && !current_->MatchedLines.empty());
  UpdateMatchedLineActions();
  bool anySet = false;
  bool anyGoto = false;
  // Every set action follows t, so anySet ends up equal to t; a go-to action also needs its
  // bookmark to be set.
  for (int number = 0; number < 10; ++number) {
    setBookmark_[static_cast<size_t>(number)]->setEnabled(t);
    const bool go = t && editor->Bookmark(number).Set;
    gotoBookmark_[static_cast<size_t>(number)]->setEnabled(go);
    anySet = anySet || t;
    anyGoto = anyGoto || go;
  }
  toggleMenu_->setEnabled(anySet);
  goToMenu_->setEnabled(anyGoto);
  bookmarksMenu_->setEnabled(anySet || anyGoto);
  const bool anyModified = std::any_of(files_.begin(), files_.end(), [](const auto& file) { return file->Editor->Modified(); });
  // Save All is offered only when more than one page is open and at least one is modified.
  enable("acSaveAll", anyModified && files_.size() > 1);
  const QString help = QApplication::applicationFilePath() + ".CHM";
  enable("acHelp", QFileInfo::exists(help));

  // Panels 4 to 6 show the lock keys; panel 2 shows read-only, insert or overwrite mode for the
  // current page.
  SetStatusText(6, LockKeyOn(TLockKey::Scroll) ? texts::kScroll : "");
  SetStatusText(5, LockKeyOn(TLockKey::Num) ? texts::kNum : "");
  SetStatusText(4, LockKeyOn(TLockKey::Caps) ? texts::kCaps : "");
  if (f) SetStatusText(2, r ? texts::kReadOnly : editor->InsertMode() ? texts::kInsert : texts::kOverwrite);
  // Runs at the end of every pass, including the 500 ms polls, so changes on disk are noticed
  // without a watcher signal too.
  CheckForOutsideChanges();
}

// Next and previous matched line, from the caret's line; neither wraps around.
void TEditorForm::UpdateMatchedLineActions() {
  QAction* next = actions_.at("acNextLine");
  QAction* previous = actions_.at("acPreviousLine");
  std::optional<int32_t> nextLine;
  std::optional<int32_t> previousLine;
  if (current_ != nullptr && !current_->MatchedLines.empty()) {
    // The matched-line lookups take 1-based line numbers.
    const int32_t caret = current_->Editor->CaretLine() + 1;
    nextLine = editor::NextMatchedLine(current_->MatchedLines, caret);
    // A next matched line past the end of the text, for example after lines were deleted, counts
    // as none.
    if (nextLine && *nextLine > current_->Editor->LineCount()) nextLine.reset();
    previousLine = editor::PreviousMatchedLine(current_->MatchedLines, caret);
  }
  next->setEnabled(nextLine.has_value());
  // The hint names the target line; the tooltip below copies it.
  next->setStatusTip(nextLine ? QString(texts::kNextMatchedLineHint).arg(*nextLine) : "Go to next matched line");
  previous->setEnabled(previousLine.has_value());
  previous->setStatusTip(previousLine ? QString(texts::kPreviousMatchedLineHint).arg(*previousLine)
                                      : "Go to previous matched line");
  next->setToolTip(next->statusTip());
  previous->setToolTip(previous->statusTip());
}

void TEditorForm::GoToMatchedLine(bool next) {
  if (current_ == nullptr) return;
  const int32_t caret = current_->Editor->CaretLine() + 1;
  const std::optional<int32_t> line = next ? editor::NextMatchedLine(current_->MatchedLines, caret)
                                           : editor::PreviousMatchedLine(current_->MatchedLines, caret);
  // Without a matched line in that direction nothing moves, since neither direction wraps around.
  if (line) GoToLineCentred(1, *line);
}

// Window events.

void TEditorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Show events from the window system (such as a restore) are skipped; a show made by the program
  // makes sure a page exists, selects the first one and starts polling.
  if (event->spontaneous()) return;
  // With no file given, the window opens on one untitled page.
  if (files_.empty()) OpenFile(QString());
  if (!files_.empty()) SetCurrentFile(files_.front().get());
  UpdateCaption();
  pollTimer_->start();
  ScheduleIdleUpdate();
}

void TEditorForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A resize changes the visible rows, so the current editor repaints and asks for line attributes
  // again.
  if (TEditControl* editor = CurrentEditor()) editor->Invalidate();
}

bool TEditorForm::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      // Status tips from the actions and menus show in the status bar and are consumed here.
      statusBar_->ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
      return true;
    case QEvent::WindowActivate:
      // Coming back to the window triggers a pass, which checks for outside changes at once.
      ScheduleIdleUpdate();
      break;
    default:
      break;
  }
  return QDialog::event(event);
}
