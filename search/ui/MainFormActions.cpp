// The main window's actions, its main menu and pop-up menus, and the enabling pass that keeps
// their states current.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolButton>

#include "search/engine/results/ResultSorting.h"
#include "search/settings/DataModule.h"
#include "search/settings/QuickViewCommand.h"
#include "search/widgets/ByteText.h"
#include "search/ui/CriteriaComboBox.h"
#include "search/ui/HelpFile.h"
#include "search/ui/MainForm.h"
#include "search/ui/MainFormTexts.h"
#include "search/ui/ResultsModel.h"
#include "search/ui/ResultsView.h"
#include "search/ui/ToolbarImages.h"

namespace {

// Sets the same object name on the submenu and on its menu action, so a lookup by that name finds
// either one; the icon comes from the named toolbar image.
QMenu* AddSubmenu(QMenu* parent, const char* name, const char* caption, const QString& image) {
  QMenu* menu = parent->addMenu(ToolbarImage(image), caption);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

}  // namespace

// Every action is looked up by its object name; a name missing from actions_ stops the program
// with qFatal rather than handing back a null pointer. This means Action can only be used after
// CreateActions has filled the map.
QAction* TMainForm::Action(const char* name) const {
  const auto found = actions_.find(name);
  if (found == actions_.end()) qFatal("no action named %s", name);
  return found->second;
}

// Must run before ConnectActions and the menu builders, because they reach every action through
// Action().
void TMainForm::CreateActions() {
  const QString product = DisplayString(dataMod_.VersionData.VersionInfo().ProductName);
  for (const texts::TActionText& text : texts::kActions) {
    // Any "%s" in the caption or hint becomes the product name. For example, with the product name
    // "Finder", a caption "About %s" becomes "About Finder".
    auto* action = new QAction(QString(text.caption).replace("%s", product), this);
    action->setObjectName(text.name);
    action->setStatusTip(QString(text.hint).replace("%s", product));
    action->setIcon(ToolbarImage(text.image));
    // An entry whose shortcut text is empty gets no key sequence.
    if (*text.shortcut != '\0') action->setShortcut(QKeySequence(text.shortcut));
    actions_[text.name] = action;
  }
  // Replaces the table image with the window icon, so this line has to come after the loop has set
  // the icon.
  Action("acGoToHomePage")->setIcon(windowIcon());
  // The field actions and the two direction actions are made checkable so that ApplySortMarks can
  // tick the current sort.
  for (const char* name : texts::kSortFieldActions) Action(name)->setCheckable(true);
  Action("acSortAscending")->setCheckable(true);
  Action("acSortDescending")->setCheckable(true);
  // Shown only where a QuickView program is registered.
  quickViewCommand_ = GetQuickViewCommand();
  Action("acQuickView")->setVisible(!quickViewCommand_.empty());
  // Both website actions are hidden when the version data holds no URL.
  const bool hasAddress = !dataMod_.VersionData.VersionInfo().Url.empty();
  Action("acGoToHomePage")->setVisible(hasAddress);
  Action("acGoToVantrelSoftwareWebsite")->setVisible(hasAddress);
  // These pointers are cached because the enabling pass and the menu builders use them on every
  // run.
  acOpenWith_ = Action("acOpenWith");
  acHideForm_ = Action("acHideForm");
  acExit_ = Action("acExit");
  acExpandAll_ = Action("acExpandAll");
  acCollapseAll_ = Action("acCollapseAll");
  // The form owns this menu, and it hangs under the Open With action as that action's drop-down.
  openWithMenu_ = new QMenu(this);
  openWithMenu_->setObjectName("mnOpenWith");
  acOpenWith_->setMenu(openWithMenu_);
}

void TMainForm::ConnectActions() {
  const auto on = [this](const char* name, auto handler) { connect(Action(name), &QAction::triggered, this, handler); };
  on("acCopySelectedFileNamesToClipboard", [this] { CopyTextToClipboard(search::JoinLines(SelectedFileNames())); });
  on("acCopyAllFileNamesToClipboard", [this] { CopyTextToClipboard(search::JoinLines(AllFileNames())); });
  on("acCopySelectedFileContentsToClipboard", [this] { CopyFilesToClipboard(SelectedFileNames()); });
  on("acCopyAllFileContentsToClipboard", [this] { CopyFilesToClipboard(AllFileNames()); });
  on("acCopySelectedLinesToClipboard", [this] { CopyTextToClipboard(SelectedEntries()); });
  on("acCopyAllLinesToClipboard", [this] { CopyTextToClipboard(AllEntries()); });
  // The save commands pass a builder rather than the text itself. SaveTextToFile calls the builder
  // only after a file name has been chosen, so no text is built if the dialog is cancelled.
  on("acSaveSelectedFileNamesToFile", [this] { SaveTextToFile([this] { return search::JoinLines(SelectedFileNames()); }); });
  on("acSaveAllFileNamesToFile", [this] { SaveTextToFile([this] { return search::JoinLines(AllFileNames()); }); });
  on("acSaveSelectedLinesToFile", [this] { SaveTextToFile([this] { return SelectedEntries(); }); });
  on("acSaveAllLinesToFile", [this] { SaveTextToFile([this] { return AllEntries(); }); });
  // The index passed to SortOn is the action's position in kSortFieldActions. That same number is
  // stored as SortField and compared again in ApplySortMarks, so the order of that array decides
  // which setting value each action means.
  for (int field = 0; field < static_cast<int>(std::size(texts::kSortFieldActions)); ++field) {
    on(texts::kSortFieldActions[field], [this, field] { SortOn(field); });
  }
  on("acSortAscending", [this] { SetSortAscending(true); });
  on("acSortDescending", [this] { SetSortAscending(false); });
  on("acExpandAll", [this] { vstResults_->ExpandAll(); });
  on("acCollapseAll", [this] { vstResults_->CollapseAll(); });
  on("acPreferences", &TMainForm::PreferencesClick);
  on("acExit", &QWidget::close);
  on("acHideForm", &TMainForm::HideToTray);
  on("acProperties", &TMainForm::PropertiesClick);
  on("acQuickView", &TMainForm::QuickViewClick);
  // Opening from the results view, which is only signalled when something can be opened, runs the
  // command tagged as the default.
  connect(this, &TMainForm::OpenRequested, this, [this] { RunOpenCommand(defaultOpenTag_); });
  // Converts the program and each argument from the local 8-bit file name encoding and starts the
  // process detached, so it outlives the QProcess object on this stack. The result is an empty
  // string on success, or Qt's error text if the start fails.
  StartProgram = [](const platform::shell::TProgramCall& call) {
    QProcess process;
    process.setProgram(QFile::decodeName(QByteArray::fromStdString(call.Program)));
    QStringList arguments;
    for (const std::string& argument : call.Arguments) arguments << QFile::decodeName(QByteArray::fromStdString(argument));
    process.setArguments(arguments);
    return process.startDetached() ? QString() : process.errorString();
  };
  on("acShowForm", &TMainForm::RestoreFromTray);
  on("acHelp", &TMainForm::HelpClick);
  on("acGoToHomePage", [this] {
    // Both website actions do nothing when the callback has not been set.
    if (GoToHomePage) GoToHomePage();
  });
  on("acGoToVantrelSoftwareWebsite", [this] {
    if (GoToCompanyWebsite) GoToCompanyWebsite();
  });
  on("acAbout", &TMainForm::AboutClick);
  // Adding the help action to the window itself makes its shortcut belong to the form and not only
  // to the menu that lists it.
  addActions({Action("acHelp")});
}

// The same QAction objects go into every copy menu, so enabling an action once updates every menu
// that shows it. The submenu itself is recorded in copyMenus_ so ApplyCopyAndSaveStates can enable
// it as a whole.
QMenu* TMainForm::AddCopyMenu(QMenu* parent, const char* name) {
  QMenu* menu = AddSubmenu(parent, name, texts::kCopyToClipboardMenu, "COPY");
  menu->menuAction()->setStatusTip(texts::kCopyToClipboardHint);
  menu->addAction(Action("acCopySelectedFileNamesToClipboard"));
  menu->addAction(Action("acCopyAllFileNamesToClipboard"));
  menu->addSeparator();
  menu->addAction(Action("acCopySelectedFileContentsToClipboard"));
  menu->addAction(Action("acCopyAllFileContentsToClipboard"));
  menu->addSeparator();
  menu->addAction(Action("acCopySelectedLinesToClipboard"));
  menu->addAction(Action("acCopyAllLinesToClipboard"));
  copyMenus_.push_back(menu);
  return menu;
}

// Same scheme as AddCopyMenu; the menu is recorded in saveMenus_ for the enabling pass.
QMenu* TMainForm::AddSaveMenu(QMenu* parent, const char* name) {
  QMenu* menu = AddSubmenu(parent, name, texts::kSaveToFileMenu, "SaveToFile");
  menu->addAction(Action("acSaveSelectedFileNamesToFile"));
  menu->addAction(Action("acSaveAllFileNamesToFile"));
  menu->addSeparator();
  menu->addAction(Action("acSaveSelectedLinesToFile"));
  menu->addAction(Action("acSaveAllLinesToFile"));
  saveMenus_.push_back(menu);
  return menu;
}

// The menu is recorded in sortMenus_ so ApplySortMarks can disable it when there is nothing to
// sort.
QMenu* TMainForm::AddSortMenu(QMenu* parent, const char* name) {
  QMenu* menu = AddSubmenu(parent, name, texts::kSortMenu, "Sort");
  for (const char* action : {"acSortOnFilePath", "acSortOnFileName", "acSortOnNumMatches", "acSortOnFileSize",
                             "acSortOnFileCreationDate", "acSortOnFileModifiedDate", "acSortOnFileAccessedDate"}) {
    menu->addAction(Action(action));
  }
  menu->addSeparator();
  menu->addAction(Action("acSortAscending"));
  menu->addAction(Action("acSortDescending"));
  sortMenus_.push_back(menu);
  return menu;
}

// The commands on results that the Actions menu and the results pop-up share.
void TMainForm::AddResultsCommands(QMenu* menu) {
  // This runs once for the Actions menu and once for the results pop-up. Comparing against
  // pumResults_ picks a different object name for each copy of the submenus, so no two submenus
  // share a name.
  const bool popup = menu == pumResults_;
  menu->addAction(acOpenWith_);
  menu->addSeparator();
  AddCopyMenu(menu, popup ? "mnCopytoClipboard" : "mnCopytoClipboard2");
  AddSaveMenu(menu, popup ? "mnSaveToFile" : "mnSaveToFile2");
  AddSortMenu(menu, popup ? "mnSort2" : "mnSort");
  menu->addSeparator();
  menu->addAction(acExpandAll_);
  menu->addAction(acCollapseAll_);
  menu->addSeparator();
  menu->addAction(Action("acQuickView"));
  menu->addAction(Action("acProperties"));
}

// Builds the File, Actions, Help and update-available menus on the window's menu bar.
void TMainForm::CreateMainMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu");
  QMenu* file = bar->addMenu(texts::kFileMenu);
  file->setObjectName("mnFile");
  file->addAction(Action("acPreferences"));
  file->addSeparator();
  file->addAction(acHideForm_);
  file->addSeparator();
  file->addAction(acExit_);

  QMenu* actions = bar->addMenu(texts::kActionsMenu);
  actions->setObjectName("mnActions");
  AddResultsCommands(actions);

  QMenu* help = bar->addMenu(texts::kHelpMenu);
  help->setObjectName("mnHelp");
  help->addAction(Action("acHelp"));
  help->addSeparator();
  help->addAction(Action("acGoToHomePage"));
  help->addAction(Action("acGoToVantrelSoftwareWebsite"));
  help->addSeparator();
  help->addAction(Action("acAbout"));

  // This menu stays hidden until other code makes its menu action visible. Its download item does
  // nothing while ShowDownloadPage is unset.
  mnUpdateAvailable_ = bar->addMenu(texts::kUpdateAvailableMenu);
  mnUpdateAvailable_->setObjectName("mnUpdateAvailable");
  QAction* download = mnUpdateAvailable_->addAction(ToolbarImage("Download"), texts::kDownloadPage);
  download->setObjectName("mnDownloadPage");
  connect(download, &QAction::triggered, this, [this] {
    if (ShowDownloadPage) ShowDownloadPage();
  });
  mnUpdateAvailable_->menuAction()->setVisible(false);

  // Running the enabling pass just before each of these menus opens makes their enabled and
  // checked states current at that moment. The update menu is left out of this.
  for (QMenu* menu : {file, actions, help}) connect(menu, &QMenu::aboutToShow, this, &TMainForm::ApplicationEventsIdle);
}

void TMainForm::CreateResultsMenu() {
  pumResults_ = new QMenu(this);
  pumResults_->setObjectName("pumResults");
  AddResultsCommands(pumResults_);
  // The enabling pass runs before the pop-up appears, because the selection may have changed since
  // the last pass.
  connect(vstResults_, &TResultsView::ContextMenuRequested, this, [this](const QPoint& at) {
    ApplicationEventsIdle();
    pumResults_->popup(at);
  });
  connect(vstResults_, &TResultsView::OpenRequested, this, [this] {
    // A request to open is passed on only when the view says something can be opened.
    if (vstResults_->CanOpen()) emit OpenRequested();
  });
  connect(vstResults_, &TResultsView::DragRequested, this, &TMainForm::DragRequested);
  // Both a change of selection and a full model reset go to vstResultsChange.
  connect(vstResults_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TMainForm::vstResultsChange);
  connect(model_, &QAbstractItemModel::modelReset, this, &TMainForm::vstResultsChange);
}

// The tray menu offers Show and Exit. Show is the default action, and the shared acExit_ object
// means the window's Exit state applies here too.
void TMainForm::CreateToolTrayMenu() {
  pumToolTray_ = new QMenu(this);
  pumToolTray_->setObjectName("pumToolTray");
  QAction* show = Action("acShowForm");
  pumToolTray_->addAction(show);
  pumToolTray_->setDefaultAction(show);
  pumToolTray_->addSeparator();
  pumToolTray_->addAction(acExit_);
  connect(pumToolTray_, &QMenu::aboutToShow, this, &TMainForm::ApplicationEventsIdle);
}

void TMainForm::ApplicationEventsIdle() {
  // Nothing is updated while the form is being destroyed, during a search, or while it is closing.
  if (destroyed_ || searching_ || closing_) return;
  // Once the window has been shown, minimising or hiding it sends it to the tray whenever hiding
  // to the tray is offered.
  if (HidingToTrayOffered() && wasShown_ && (isMinimized() || !isVisible())) HideToTray();
  const bool selected = vstResults_->CanOpen();
  const size_t topLevel = state_.Results.Count();

  // Say 3 rows have lines and 1 of them is expanded: both actions are enabled. With 0 expanded
  // only Expand All is enabled; with all 3 expanded only Collapse All is.
  acCollapseAll_->setEnabled(model_->ExpandedRowsWithLines() > 0);
  acExpandAll_->setEnabled(model_->ExpandedRowsWithLines() < model_->RowsWithLines());
  btSearch_->setEnabled(!cbPath_->currentText().isEmpty());
  acOpenWith_->setEnabled(selected);
  btEditWith_->setEnabled(selected);

  const bool withinOffered = state_.CanSearchWithinMatchedFiles();
  // The box is unchecked as well as disabled, so a stale tick does not come back once searching
  // within results is offered again.
  if (!withinOffered) ckSearchResults_->setChecked(false);
  ckSearchResults_->setEnabled(withinOffered);
  // Show Matches is disabled only when MatchProximity is non-zero and the match type is not Or.
  // With proximity 0 it stays enabled for every match type.
  const bool showMatchesEnabled = !(dataMod_.MatchProximity.Value() != 0 && GetMatchType() != search::TMatchType::Or);
  ckShowMatches_->setEnabled(showMatchesEnabled);
  // Minimise Whitespace also depends on Show Matches being ticked, and ReadCriteria counts it only
  // while it is enabled.
  ckMinimiseWhitespace_->setEnabled(showMatchesEnabled && ckShowMatches_->isChecked());
  ApplyCopyAndSaveStates(selected, topLevel > 0);
  // Case Sensitive is disabled while Regular Expressions is ticked.
  ckCaseSensitive_->setEnabled(!ckRegularExpressions_->isChecked());
  ApplySortMarks(topLevel);
  Action("acProperties")->setEnabled(selected);
  Action("acQuickView")->setEnabled(selected);

  // Show Form is visible only while the window is hidden. Hide Form is visible only while the
  // window is visible and hiding to the tray is offered.
  Action("acShowForm")->setVisible(!isVisible());
  acHideForm_->setVisible(isVisible() && HidingToTrayOffered());
  UpdateFilterButtons();
}

// The "All" commands need at least one top-level result, and the "Selected" commands need
// something the view can open. A copy or save submenu stays enabled if either condition holds.
void TMainForm::ApplyCopyAndSaveStates(bool selected, bool anyNode) {
  for (const char* name : {"acCopyAllFileNamesToClipboard", "acCopyAllFileContentsToClipboard", "acCopyAllLinesToClipboard",
                           "acSaveAllFileNamesToFile", "acSaveAllLinesToFile"}) {
    Action(name)->setEnabled(anyNode);
  }
  for (const char* name : {"acCopySelectedFileNamesToClipboard", "acCopySelectedFileContentsToClipboard",
                           "acCopySelectedLinesToClipboard", "acSaveSelectedFileNamesToFile",
                           "acSaveSelectedLinesToFile"}) {
    Action(name)->setEnabled(selected);
  }
  for (QMenu* menu : copyMenus_) menu->setEnabled(selected || anyNode);
  for (QMenu* menu : saveMenus_) menu->setEnabled(selected || anyNode);
}

// The field action whose index equals the stored SortField is ticked, and exactly one of the two
// direction actions is ticked. A SortField outside the array leaves every field unticked.
void TMainForm::ApplySortMarks(size_t topLevelNodes) {
  const int field = dataMod_.SortField.Value();
  for (int i = 0; i < static_cast<int>(std::size(texts::kSortFieldActions)); ++i) {
    Action(texts::kSortFieldActions[i])->setChecked(i == field);
  }
  Action("acSortAscending")->setChecked(dataMod_.SortAscending.Value());
  Action("acSortDescending")->setChecked(!dataMod_.SortAscending.Value());
  // Sorting needs at least two top-level results, so with 0 or 1 result the sort menus are
  // disabled.
  for (QMenu* menu : sortMenus_) menu->setEnabled(topLevelNodes > 1);
}

void TMainForm::SortOn(int field) {
  // The setting is written first and then read back for the sort, so the order of the results
  // matches what ApplySortMarks ticks. The model is then told the rows moved, and the enabling
  // pass refreshes the ticks.
  Persist([this, field] { dataMod_.SortField.Set(static_cast<uint8_t>(field)); });
  search::SortResults(state_.Results, {dataMod_.SortField.Value(), dataMod_.SortAscending.Value()});
  model_->Sorted();
  ApplicationEventsIdle();
}

void TMainForm::SetSortAscending(bool ascending) {
  // Same order of steps as SortOn, with the direction changed instead of the field.
  Persist([this, ascending] { dataMod_.SortAscending.Set(ascending); });
  search::SortResults(state_.Results, {dataMod_.SortField.Value(), dataMod_.SortAscending.Value()});
  model_->Sorted();
  ApplicationEventsIdle();
}

void TMainForm::PreferencesClick() {
  // Nothing is applied when there is no dialog callback or when the dialog returns false.
  if (!ShowPreferencesDialog || !ShowPreferencesDialog(this)) return;
  ApplyDisplaySettings();
  ApplyLayoutConstraints();
  // The viewport is repainted because the new display settings change how the existing rows are
  // drawn.
  vstResults_->viewport()->update();
}

void TMainForm::HelpClick() {
  // The help file is opened only while the help action is enabled.
  if (Action("acHelp")->isEnabled()) OpenHelpFile(helpFile_);
}

void TMainForm::AboutClick() {
  const TVersionInfo& info = dataMod_.VersionData.VersionInfo();
  QMessageBox about(this);
  about.setObjectName("AboutBox");
  about.setWindowTitle(texts::kAboutTitle + QApplication::applicationDisplayName());
  about.setIconPixmap(windowIcon().pixmap(48, 48));
  about.setTextFormat(Qt::RichText);
  // Each version field is HTML-escaped because the box shows rich text. The URL is used both as
  // the link target and as its visible text.
  const QString url = DisplayString(info.Url).toHtmlEscaped();
  about.setText(QString("<b>%1</b><br>%2<br>Version %3<br><a href=\"%4\">%4</a>")
                    .arg(DisplayString(info.ProductName).toHtmlEscaped(),
                         DisplayString(info.LegalCopyright).toHtmlEscaped(),
                         DisplayString(info.FileVersion).toHtmlEscaped(), url));
  // Browser-style interaction lets the user click the link in the box.
  about.setTextInteractionFlags(Qt::TextBrowserInteraction);
  about.setStandardButtons(QMessageBox::Ok);
  about.exec();
}
