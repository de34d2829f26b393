#pragma once
// TMainForm: the program's main window. The criteria, strings and options panels with their
// toolbar on the left, the results tree on the right, the status bar below; it runs the search,
// shows its progress and lets it be cancelled.

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell/DesktopEntry.h"
#include "search/engine/results/SelectedFiles.h"
#include "search/engine/results/TreeViewObject.h"
#include "search/engine/run/SearchControl.h"
#include "search/engine/run/SearchRun.h"
#include "search/engine/run/SearchState.h"

namespace search {
class TSearchHistory;
}

class QAction;
class QMimeData;
class QSystemTrayIcon;
class TDragFilesTrg;
class TSaveFormPosition;
class QCheckBox;
class QLabel;
class QMenu;
class QRadioButton;
class QSplitter;
class QToolButton;
class QToolBar;
class TBusyForm;
class TCriteriaComboBox;
class TDataMod;
class TResultsModel;
class TResultsView;
class TStatusPanels;
class TGoToWebsite;
class THistoryMenu;
class TUpdateAvailable;
class TWindowProgress;

// The Path box after Browse picked a folder: the folder alone, or appended after a blank when
// the box's trimmed text ends with ";".
QString BrowseResultText(const QString& boxText, const QString& folder);
// The folder Browse opens at: the box's trimmed text up to its first ";".
QString BrowseInitialFolder(const QString& boxText);

class TMainForm final : public QMainWindow, private search::TSearchControl {
  Q_OBJECT

 public:
  explicit TMainForm(TDataMod& dataMod, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The Search command.
  void SearchClick();
  bool Searching() const { return searching_; }
  // Runs each time the running search asks whether to cancel (unset: nothing). Replaceable for
  // tests, which slow a search with it so that the window repaints while it runs.
  std::function<void()> CancelPolled;
  search::TMatchType GetMatchType() const;

  void ApplyDisplaySettings();
  void ApplyLayoutConstraints();
  void UpdateMainCaption();
  void BrowseClick();
  // The Preferences command: the preferences dialog, and on OK the display settings applied
  // to this window at once.
  void PreferencesClick();

  // The enabling pass: recomputes which actions and controls are enabled, visible and
  // checked. It runs whenever the application becomes idle and before a menu opens.
  void ApplicationEventsIdle();

  // Restores the remembered search of a History menu slot.
  void pumHistoryEntryClick(int slot);
  const search::TSearchHistory& History() const;

  // The command-line argument, applied once the window is built; true when it asks to start
  // in the tray (and a tray exists to start in).
  bool ApplyCommandLine(const std::string& argument, const std::string& startFolder);

  // The tray: hiding is offered only where the desktop has a tray, so the window can never be
  // lost. Replaceable for tests.
  std::function<bool()> TrayAvailable;
  void HideToTray();
  void RestoreFromTray();
  QSystemTrayIcon* TrayIcon() const { return trayIcon_; }

  // The files of the selected rows as a drag carries them, and the drag itself (replaceable
  // for tests).
  std::unique_ptr<QMimeData> DragMimeData() const;
  std::function<void(std::unique_ptr<QMimeData> files)> StartDrag;
  TDragFilesTrg& DragFilesToPath() const { return *dragFilesToPath_; }
  TDragFilesTrg& DragFilesToFiles() const { return *dragFilesToFiles_; }

  // The open commands: -1 the internal editor, -2 the specified editor, 0 or more the Open With
  // application at that place. The default one runs from the Open button, a double click and
  // Enter in the results; the menus are rebuilt at each change of the selection.
  static constexpr int kInternalEditorTag = -1;
  static constexpr int kSpecifiedEditorTag = -2;
  void BuildOpenMenus();
  void RunOpenCommand(int tag);
  int DefaultOpenCommand() const { return defaultOpenTag_; }
  // The internal editor, attached where the program is put together: shows the files (up to
  // 100 of the selected results) modally.
  std::function<void(const search::TOpenInEditorRequest& request)> OpenInInternalEditor;
  // Starts a program on its own (never through a shell); the error text when it could not.
  std::function<QString(const platform::shell::TProgramCall& call)> StartProgram;

  // An action of the window by its component name (acExit, acCopyAllLinesToClipboard...).
  QAction* Action(const char* name) const;

  // The help file: the program's path with ".html" in place of its extension.
  QString HelpFile() const { return helpFile_; }
  void SetHelpFile(const QString& path) { helpFile_ = path; }

  search::TSearchState& State() { return state_; }
  TResultsModel& ResultsModel() { return *model_; }
  TResultsView& Results() { return *vstResults_; }
  TBusyForm* BusyForm() const;
  TUpdateAvailable& UpdateAvailable() { return *updateAvailable_; }
  TGoToWebsite& GoToWebsite() { return *goToWebsite_; }

  // The folder picker; replaceable so that Browse can be driven without a real dialog.
  std::function<QString(QWidget* owner, const QString& title, const QString& initial)> BrowseForFolder;
  // The save dialog of the Save to File commands: the chosen file, or empty on Cancel.
  std::function<QString(QWidget* owner)> ChooseSaveFileName;

  // What other subsystems attach to the window's actions. Unset, the action does nothing.
  // The preferences dialog, shown modally; true when it closed with OK.
  std::function<bool(QWidget* owner)> ShowPreferencesDialog;
  // The two web links of the Help menu and the update's download page.
  std::function<void()> GoToHomePage;
  std::function<void()> GoToCompanyWebsite;
  std::function<void()> ShowDownloadPage;

 signals:
  // The Open button's default command on the selected results (the opening itself comes with
  // the commands on files).
  void OpenRequested();
  // The pointer left the view with files to drag out.
  void DragRequested();
  void SearchFinished();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Building the window.
  QWidget* CreateLeftPanel();
  QToolBar* CreateToolBar();
  QWidget* CreateCriteriaPanel();
  QWidget* CreateStringsPanel();
  QWidget* CreateOptionsPanel();
  QCheckBox* AddOption(QWidget* panel, const char* name, const char* caption, const char* hint);
  // Actions and menus.
  void CreateActions();
  void ConnectActions();
  void CreateMainMenu();
  void CreateResultsMenu();
  void CreateToolTrayMenu();
  void CreateTrayAndDragAndDrop();
  void DragFilesToPathDrop();
  void DragFilesToFilesDrop();
  bool HidingToTrayOffered() const;

  // Opening files.
  struct TOpenWithApplication {
    platform::shell::TDesktopEntry Entry;
    std::string Program;  // resolved; empty when missing
  };
  void AddOpenEntry(int tag, const QString& caption, const QString& hint, const QIcon& image, bool enabled);
  const std::vector<platform::shell::TDesktopEntry>& ApplicationsFor(const std::string& path);
  std::string SpecifiedEditorProgram() const;
  void ForEachSelectedFile(const std::function<void(const search::TSelectedFile& file)>& operation);
  void OpenInEditor();
  void OpenWithSpecifiedEditor(const search::TSelectedFile& file);
  void OpenWithApplication(const search::TSelectedFile& file, int tag);
  void Start(const platform::shell::TProgramCall& call, const QString& name);
  void PropertiesClick();
  void QuickViewClick();
  QMenu* AddCopyMenu(QMenu* parent, const char* name);
  QMenu* AddSaveMenu(QMenu* parent, const char* name);
  QMenu* AddSortMenu(QMenu* parent, const char* name);
  void AddResultsCommands(QMenu* menu);
  void ApplySortMarks(size_t topLevelNodes);
  void ApplyCopyAndSaveStates(bool selected, bool anyNode);
  void SortOn(int field);
  void SetSortAscending(bool ascending);
  void HelpClick();
  void AboutClick();

  // Copy and save.
  search::TDisplayOptions DisplayOptions() const;
  std::vector<std::string> SelectedFileNames() const;
  std::vector<std::string> AllFileNames() const;
  std::string SelectedEntries() const;
  std::string AllEntries() const;
  void CopyTextToClipboard(const std::string& text);
  void CopyFilesToClipboard(const std::vector<std::string>& paths);
  void SaveTextToFile(const std::function<std::string()>& builder);
  void SetTabOrder();
  void SetControlsFromSettings();
  void AlignLabelColumns();
  void KeepStatusTextsRoom();
  void ConnectOptions();

  // Handlers.
  void RefreshMatchType();
  void SearchResultsClick(bool checked);
  void btFilterClick();
  void btClearFilterClick();
  void UpdateFilterDescription();
  void UpdateFilterButtons();
  // The update check and the web links.
  void CreateUpdateCheck();
  // On the first showing: the update menu and the monthly check.
  void UpdateCheckShowSteps();
  void vstResultsChange();
  void SplitterMoved();
  void FormDestroy();

  // The criteria: the six boxes (one table, see MainFormCriteria.cpp), the match type, the
  // option boxes; read into one search description, shown from one.
  struct TCriteriaBox;
  static const TCriteriaBox kCriteriaBoxes[];
  search::TSearchCriteria ReadCriteria() const;
  void ReadBoxTexts(search::TSearchCriteria& criteria) const;
  search::TMatchButton CheckedMatchButton() const;
  // Used by the start and by History: the texts, the match type and the option boxes.
  void ShowCriteria(const search::TSearchCriteria& criteria);
  void FillRecentBoxes();
  void ShowStatusTexts(const search::TStatusTexts& texts);
  // Runs a settings change; a failing write is shown in the message dialog once the current
  // command is over.
  void Persist(const std::function<void()>& change);
  // The match type and the six recent-value lists, kept for the next start.
  void StoreCriteria(search::TMatchType matchType);

  // The search: the window is disabled while it runs and enabled again however it ends.
  search::TSearchOutcome RunSearchInWindow(const search::TSearchCriteria& criteria);
  void SetWindowEnabled(bool enabled);
  // The searched criteria's texts go to the front of the recent values, into the boxes' lists
  // and the settings.
  void RememberCriteria(const search::TSearchCriteria& searched);

  // The control of a running search: Cancel (the busy dialog's, or closing the window) and
  // letting the window breathe.
  bool CancelRequested() override;
  void Yield() override;

  TDataMod& dataMod_;
  search::TSearchState state_;
  // The busy dialog and the status bar while a search runs.
  std::unique_ptr<TWindowProgress> progress_;
  QString helpFile_;
  QSystemTrayIcon* trayIcon_ = nullptr;
  TSaveFormPosition* savePosition_ = nullptr;
  TDragFilesTrg* dragFilesToPath_ = nullptr;
  TDragFilesTrg* dragFilesToFiles_ = nullptr;
  bool wasShown_ = false;
  int defaultOpenTag_ = kInternalEditorTag;
  std::string quickViewCommand_;
  QIcon openButtonImage_;
  std::vector<QAction*> openEntries_;
  std::vector<TOpenWithApplication> openWithApplications_;
  std::map<std::string, std::vector<platform::shell::TDesktopEntry>> applicationsByType_;
  bool closing_ = false;
  bool searching_ = false;
  bool closeRequested_ = false;
  bool destroyed_ = false;
  // The criteria box in which Enter started the search: it has the focus again afterwards.
  TCriteriaComboBox* searchedFrom_ = nullptr;

  QSplitter* splitter_ = nullptr;
  QWidget* leftPanel_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QWidget* criteriaPanel_ = nullptr;
  QWidget* stringsPanel_ = nullptr;
  QWidget* optionsPanel_ = nullptr;
  TResultsView* vstResults_ = nullptr;
  TResultsModel* model_ = nullptr;
  TStatusPanels* statusBar_ = nullptr;
  TUpdateAvailable* updateAvailable_ = nullptr;
  TGoToWebsite* goToWebsite_ = nullptr;
  bool shownOnce_ = false;

  QToolButton* btSearch_ = nullptr;
  QToolButton* tbHistory_ = nullptr;
  QToolButton* btEditWith_ = nullptr;
  QToolButton* btHide_ = nullptr;
  QToolButton* btExit_ = nullptr;
  QAction* hideItem_ = nullptr;
  QAction* exitItem_ = nullptr;
  THistoryMenu* historyMenu_ = nullptr;
  QMenu* pumEditDropDown_ = nullptr;
  QMenu* pumResults_ = nullptr;
  QMenu* pumToolTray_ = nullptr;
  QMenu* openWithMenu_ = nullptr;
  QMenu* mnUpdateAvailable_ = nullptr;
  std::vector<QMenu*> copyMenus_;
  std::vector<QMenu*> saveMenus_;
  std::vector<QMenu*> sortMenus_;
  std::map<std::string, QAction*> actions_;
  QAction* acOpenWith_ = nullptr;
  QAction* acHideForm_ = nullptr;
  QAction* acExit_ = nullptr;
  QAction* acExpandAll_ = nullptr;
  QAction* acCollapseAll_ = nullptr;

  QLabel* lbPath_ = nullptr;
  QToolButton* btBrowse_ = nullptr;
  TCriteriaComboBox* cbPath_ = nullptr;
  QLabel* lbFiles_ = nullptr;
  TCriteriaComboBox* cbFiles_ = nullptr;
  QLabel* lbExcludeFolders_ = nullptr;
  TCriteriaComboBox* cbExcludeFolders_ = nullptr;
  QLabel* lbExcludeFiles_ = nullptr;
  TCriteriaComboBox* cbExcludeFiles_ = nullptr;
  QLabel* lbFilterCaption_ = nullptr;
  QLabel* lbFilter_ = nullptr;
  QToolButton* btFilter_ = nullptr;
  QToolButton* btClearFilter_ = nullptr;

  TCriteriaComboBox* cbStringA_ = nullptr;
  TCriteriaComboBox* cbStringB_ = nullptr;
  QCheckBox* ckRegularExpressions_ = nullptr;
  QRadioButton* rbOr_ = nullptr;
  QRadioButton* rbAnd_ = nullptr;
  QRadioButton* rbAndNot_ = nullptr;

  QCheckBox* ckCaseSensitive_ = nullptr;
  QCheckBox* ckIncludeSubDirectories_ = nullptr;
  QCheckBox* ckShowMatches_ = nullptr;
  QCheckBox* ckMinimiseWhitespace_ = nullptr;
  QCheckBox* ckWholeWord_ = nullptr;
  QCheckBox* ckSearchResults_ = nullptr;
  QCheckBox* ckFileMatchProximity_ = nullptr;
};
