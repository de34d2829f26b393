/*
 * Builds the main window: a toolbar with the criteria, strings and options panels on the left, the
 * results view beside them in a splitter, and the status bar below. Each option box writes its
 * setting through Persist as soon as it toggles, then reruns the enabling pass. The filter label
 * and its buttons are refreshed from the stored filter. Display settings and size limits are
 * applied again on every showing, the left panel's width is kept in the settings, and Browse fills
 * the Path box from a folder picker.
 */
#include "search/ui/MainForm.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QAbstractEventDispatcher>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "search/engine/filter/FilterDescription.h"
#include "search/engine/criteria/RecentValues.h"
#include "search/settings/DataModule.h"
#include "search/ui/BusyForm.h"
#include "search/widgets/ByteText.h"
#include "search/widgets/SaveFormPosition.h"
#include "search/ui/CriteriaComboBox.h"
#include "search/ui/HelpFile.h"
#include "search/ui/HistoryMenu.h"
#include "search/widgets/ElidedLabel.h"
#include "search/widgets/FormKit.h"
#include "search/ui/FilterForm.h"
#include "search/ui/MainFormTexts.h"
#include "search/widgets/MessageForm.h"
#include "search/ui/ResultsModel.h"
#include "search/ui/ResultsView.h"
#include "search/ui/StatusPanels.h"
#include "search/ui/ToolbarImages.h"
#include "search/ui/WindowProgress.h"

namespace {

// This is the least width of the label column in the criteria and strings panels.
// AlignLabelColumns widens it to fit the widest label.
constexpr int kLabelColumnWidth = 64;
// This is the floor for the window's minimum width; KeepStatusTextsRoom can raise it further.
constexpr int kMinimumWidth = 550;
constexpr int kBrowseGap = 6;  // between the Path label and the Browse button

// The hint is stored as the status tip. When captions are hidden, ApplyDisplaySettings copies it
// into the tooltip.
QToolButton* MakeToolButton(const char* name, const char* caption, const char* hint, const QString& image,
                            QWidget* parent) {
  auto* button = MakeNamed<QToolButton>(name, parent);
  button->setText(caption);
  button->setStatusTip(hint);
  button->setIcon(ToolbarImage(image));
  button->setIconSize(QSize(32, 32));
  button->setAutoRaise(true);
  return button;
}

QFrame* MakePanel(const char* name) {
  auto* panel = MakeNamed<QFrame>(name);
  panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

// Labels in the first column, the boxes stretching in the second.
QGridLayout* MakeRowsLayout(QWidget* panel) {
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(5);
  grid->setColumnMinimumWidth(0, kLabelColumnWidth);
  grid->setColumnStretch(1, 1);
  return grid;
}

// The desktop's own folder picker where it offers one; Qt's, sized so that names and dates
// show whole, where it does not (a native picker keeps its own size).
QString PickFolder(QWidget* owner, const QString& title, const QString& initial) {
  QFileDialog picker(owner, title, initial);
  // Directory mode with ShowDirsOnly lists folders only.
  picker.setFileMode(QFileDialog::Directory);
  picker.setOption(QFileDialog::ShowDirsOnly);
  const QFontMetrics metrics = picker.fontMetrics();
  // The size is counted in the font's units, so it scales with the font: 110 average character
  // widths by 30 line heights.
  picker.resize(metrics.averageCharWidth() * 110, metrics.height() * 30);
  // Cancel, or an accept with nothing selected, returns an empty string, which BrowseClick treats
  // as no change.
  if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty()) return {};
  return picker.selectedFiles().constFirst();
}

// The first column of a rows panel is at least this wide.
void SetLabelColumnWidth(QWidget* panel, int width) {
  // A panel whose layout is not a grid is left as it is.
  if (auto* grid = qobject_cast<QGridLayout*>(panel->layout())) grid->setColumnMinimumWidth(0, width);
}

}  // namespace

// For example, " /a;/b " trims to "/a;/b" and opens at "/a". Text without ";" is used whole, and
// blank text gives an empty start folder.
QString BrowseInitialFolder(const QString& boxText) {
  const QString trimmed = boxText.trimmed();
  const qsizetype separator = trimmed.indexOf(';');
  return separator >= 0 ? trimmed.left(separator) : trimmed;
}

// For example, the box "/a;" with folder "/b" gives "/a; /b", but the box "/a" gives just "/b".
// Only a trailing ";" keeps the folders already there.
QString BrowseResultText(const QString& boxText, const QString& folder) {
  const QString trimmed = boxText.trimmed();
  if (trimmed.endsWith(';')) return trimmed + ' ' + folder;
  return folder;
}

// The order of the steps below matters. Actions exist before the toolbar reads acHideForm and
// acExit_, the panels exist before the splitter takes them, and the status bar exists before
// ConnectActions.
TMainForm::TMainForm(TDataMod& dataMod, QWidget* parent) : QMainWindow(parent), dataMod_(dataMod) {
  setObjectName("MainForm");
  QFont font("Arial", 10, QFont::Bold);
  font.setStyleHint(QFont::SansSerif);
  setFont(font);

  BrowseForFolder = PickFolder;

  ChooseSaveFileName = [](QWidget* owner) {
    QFileDialog dialog(owner, texts::kSaveTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(texts::kSaveFilter);
    // With the default suffix, a name typed without an extension is saved with ".txt".
    dialog.setDefaultSuffix("txt");
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };
  helpFile_ = HelpFilePath();
  // Progress reports go to ShowStatusTexts, the same call the constructor later uses for the texts
  // shown before any search.
  progress_ = std::make_unique<TWindowProgress>(this, [this](const search::TStatusTexts& texts) { ShowStatusTexts(texts); });

  // CreateActions must run before CreateLeftPanel, because the toolbar copies the Hide action's
  // texts and the Exit action's hint.
  CreateActions();
  // The model gets the state's result list and the data module. It is created before the view that
  // it is attached to.
  model_ = new TResultsModel(state_.Results, dataMod_, this);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName("Splitter");
  splitter_->setHandleWidth(4);
  splitter_->setOpaqueResize(true);
  // Neither pane can be dragged down to nothing.
  splitter_->setChildrenCollapsible(false);
  leftPanel_ = CreateLeftPanel();
  vstResults_ = new TResultsView(splitter_);
  vstResults_->SetResultsModel(model_);
  splitter_->addWidget(leftPanel_);
  splitter_->addWidget(vstResults_);
  // When the window is resized, only the results pane grows or shrinks; the left panel keeps its
  // width.
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  setCentralWidget(splitter_);

  statusBar_ = new TStatusPanels(this);
  setStatusBar(statusBar_);
  ConnectActions();
  CreateMainMenu();
  CreateResultsMenu();
  CreateToolTrayMenu();
  SetTabOrder();

  resize(592, 472);
  setMinimumWidth(kMinimumWidth);
  // The stored width of the left panel, as far as the window leaves the results 100 pixels.
  const int left = std::clamp(dataMod_.SplitterPosition.Value(), 0, std::max(width() - 100, 0));
  // For example, with the window 592 wide and a stored 700, left becomes 492 and the results get
  // 100. A negative stored value becomes 0.
  splitter_->setSizes({left, width() - left});
  connect(splitter_, &QSplitter::splitterMoved, this, &TMainForm::SplitterMoved);

  // Settings fill the controls before ConnectOptions hooks up the toggles, so whatever this
  // changes is not written straight back by those handlers.
  SetControlsFromSettings();
  ConnectOptions();
  UpdateFilterDescription();
  UpdateMainCaption();
  CreateUpdateCheck();
  ShowStatusTexts(state_.StatusTexts(""));
  CreateTrayAndDragAndDrop();
  savePosition_ = new TSaveFormPosition(this, dataMod_.RegistryManager);
  // Restore runs after the default resize above, so whatever it applies replaces that size.
  savePosition_->Restore();
  // One pass runs now, so the controls start in their proper state before the first idle signal.
  ApplicationEventsIdle();
  // The enabling pass runs each time the event loop has nothing left to do.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          &TMainForm::ApplicationEventsIdle);
  // The window opens with the caret in the Path box, its text selected.
  cbPath_->setFocus();
  cbPath_->lineEdit()->selectAll();
}

TMainForm::~TMainForm() { FormDestroy(); }

QWidget* TMainForm::CreateLeftPanel() {
  auto* panel = new QWidget(splitter_);
  panel->setObjectName("LeftPanel");
  toolBar_ = CreateToolBar();
  criteriaPanel_ = CreateCriteriaPanel();
  stringsPanel_ = CreateStringsPanel();
  optionsPanel_ = CreateOptionsPanel();
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(4, 2, 2, 4);
  layout->setSpacing(6);
  layout->addWidget(toolBar_);
  layout->addWidget(criteriaPanel_);
  layout->addWidget(stringsPanel_);
  layout->addWidget(optionsPanel_);
  // The stretch takes the spare height, keeping the panels packed at the top.
  layout->addStretch(1);
  return panel;
}

QToolBar* TMainForm::CreateToolBar() {
  auto* bar = new QToolBar(this);
  bar->setObjectName("ToolBar");
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(32, 32));

  btSearch_ = MakeToolButton("btSearch", texts::kSearchCaption, texts::kSearchHint, "SEARCH", bar);
  connect(btSearch_, &QToolButton::clicked, this, &TMainForm::SearchClick);
  tbHistory_ = MakeToolButton("tbHistory", texts::kHistoryCaption, texts::kHistoryHint, "HISTORY", bar);
  // The history menu is a child of the button, and its choices go on to pumHistoryEntryClick.
  historyMenu_ = new THistoryMenu(tbHistory_);
  historyMenu_->OnChosen = [this](int slot) { pumHistoryEntryClick(slot); };

  btEditWith_ = MakeToolButton("btEditWith", texts::kOpenCaption, texts::kOpenHint, "OPEN", bar);
  pumEditDropDown_ = new QMenu(btEditWith_);
  pumEditDropDown_->setObjectName("pumEditDropDown");
  btEditWith_->setMenu(pumEditDropDown_);
  // MenuButtonPopup splits the button: its main part emits clicked, and its arrow opens the
  // drop-down.
  btEditWith_->setPopupMode(QToolButton::MenuButtonPopup);
  // The button runs the default open command; the Open With submenus carry the others.
  connect(btEditWith_, &QToolButton::clicked, this, &TMainForm::OpenRequested);
  openButtonImage_ = btEditWith_->icon();

  const QAction* hide = Action("acHideForm");
  // Hide takes its caption and hint from its action, so the button and the menu item read alike.
  // Clicking the button just triggers the action.
  btHide_ = MakeToolButton("btHide", qPrintable(hide->text()), qPrintable(hide->statusTip()), "HIDE", bar);
  connect(btHide_, &QToolButton::clicked, acHideForm_, &QAction::trigger);
  btExit_ = MakeToolButton("btExit", texts::kExitButtonCaption, qPrintable(acExit_->statusTip()), "EXIT", bar);
  connect(btExit_, &QToolButton::clicked, acExit_, &QAction::trigger);

  bar->addWidget(btSearch_);
  bar->addSeparator();
  bar->addWidget(tbHistory_);
  bar->addSeparator();
  bar->addWidget(btEditWith_);
  bar->addSeparator();
  // The toolbar's returned actions are what ApplyDisplaySettings shows or hides. On a toolbar,
  // hiding the widget itself does not take it off.
  hideItem_ = bar->addWidget(btHide_);
  exitItem_ = bar->addWidget(btExit_);
  return bar;
}

QWidget* TMainForm::CreateCriteriaPanel() {
  QFrame* panel = MakePanel("CriteriaPanel");
  cbPath_ = new TCriteriaComboBox("cbPath", panel);
  cbFiles_ = new TCriteriaComboBox("cbFiles", panel);
  cbExcludeFolders_ = new TCriteriaComboBox("cbExcludeFolders", panel);
  cbExcludeFiles_ = new TCriteriaComboBox("cbExcludeFiles", panel);
  SetHint(cbPath_, texts::kPathHint);
  SetHint(cbFiles_, texts::kFilesHint);
  SetHint(cbExcludeFolders_, texts::kExcludeFoldersHint);
  SetHint(cbExcludeFiles_, texts::kExcludeFilesHint);
  lbPath_ = MakeLabel("lbPath", texts::kPathCaption, cbPath_, panel);
  lbFiles_ = MakeLabel("lbFiles", texts::kFilesCaption, cbFiles_, panel);
  lbExcludeFolders_ = MakeLabel("lbExcludeFolders", texts::kExcludeFoldersCaption, cbExcludeFolders_, panel);
  lbExcludeFiles_ = MakeLabel("lbExcludeFiles", texts::kExcludeFilesCaption, cbExcludeFiles_, panel);

  btBrowse_ = new QToolButton(panel);
  btBrowse_->setObjectName("btBrowse");
  btBrowse_->setIcon(ToolbarImage("BROWSE"));
  btBrowse_->setIconSize(QSize(16, 16));
  btBrowse_->setFixedSize(24, 24);
  // NoFocus keeps Browse away from the keyboard; SetTabOrder leaves it out as well.
  btBrowse_->setFocusPolicy(Qt::NoFocus);
  SetHint(btBrowse_, texts::kBrowseHint);
  connect(btBrowse_, &QToolButton::clicked, this, &TMainForm::BrowseClick);

  // The Filter caption gets no buddy, since the row beside it is a label and two buttons rather
  // than an input.
  lbFilterCaption_ = MakeLabel("lbFilterCaption", texts::kFilterCaption, nullptr, panel);
  lbFilter_ = new TElidedLabel(panel);
  lbFilter_->setObjectName("lbFilter");
  btFilter_ = new QToolButton(panel);
  btFilter_->setObjectName("btFilter");
  btFilter_->setText("...");
  btFilter_->setFixedSize(27, 25);
  SetHint(btFilter_, texts::kFilterHint);
  connect(btFilter_, &QToolButton::clicked, this, &TMainForm::btFilterClick);
  btClearFilter_ = new QToolButton(panel);
  btClearFilter_->setObjectName("btClearFilter");
  btClearFilter_->setText("X");
  btClearFilter_->setFixedSize(27, 25);
  SetHint(btClearFilter_, texts::kClearFilterHint);
  connect(btClearFilter_, &QToolButton::clicked, this, &TMainForm::btClearFilterClick);

  // The Path row's first cell holds both the label and Browse. That is why AlignLabelColumns adds
  // the gap and the button's width for this row.
  auto* pathLabel = new QHBoxLayout;
  pathLabel->setSpacing(kBrowseGap);
  pathLabel->addWidget(lbPath_);
  pathLabel->addStretch(1);
  pathLabel->addWidget(btBrowse_);
  auto* filterRow = new QHBoxLayout;
  filterRow->setSpacing(4);
  filterRow->addWidget(lbFilter_, 1);
  filterRow->addWidget(btFilter_);
  filterRow->addWidget(btClearFilter_);

  QGridLayout* grid = MakeRowsLayout(panel);
  grid->addLayout(pathLabel, 0, 0);
  grid->addWidget(cbPath_, 0, 1);
  grid->addWidget(lbFiles_, 1, 0);
  grid->addWidget(cbFiles_, 1, 1);
  grid->addWidget(lbExcludeFolders_, 2, 0);
  grid->addWidget(cbExcludeFolders_, 2, 1);
  grid->addWidget(lbExcludeFiles_, 3, 0);
  grid->addWidget(cbExcludeFiles_, 3, 1);
  grid->addWidget(lbFilterCaption_, 4, 0);
  grid->addLayout(filterRow, 4, 1);
  return panel;
}

QWidget* TMainForm::CreateStringsPanel() {
  QFrame* panel = MakePanel("StringsPanel");
  cbStringA_ = new TCriteriaComboBox("cbStringA", panel);
  cbStringB_ = new TCriteriaComboBox("cbStringB", panel);
  SetHint(cbStringA_, texts::kStringAHint);
  SetHint(cbStringB_, texts::kStringBHint);
  ckRegularExpressions_ = new QCheckBox(texts::kRegExCaption, panel);
  ckRegularExpressions_->setObjectName("ckRegularExpressions");
  SetHint(ckRegularExpressions_, texts::kRegExHint);
  rbOr_ = new QRadioButton(texts::kOrCaption, panel);
  rbOr_->setObjectName("rbOr");
  SetHint(rbOr_, texts::kOrHint);
  rbAnd_ = new QRadioButton(texts::kAndCaption, panel);
  rbAnd_->setObjectName("rbAnd");
  SetHint(rbAnd_, texts::kAndHint);
  rbAndNot_ = new QRadioButton(texts::kAndNotCaption, panel);
  rbAndNot_->setObjectName("rbAndNot");
  SetHint(rbAndNot_, texts::kAndNotHint);

  auto* radios = new QHBoxLayout;
  radios->setSpacing(10);
  radios->addWidget(rbOr_);
  radios->addWidget(rbAnd_);
  radios->addWidget(rbAndNot_);
  radios->addStretch(1);

  QGridLayout* grid = MakeRowsLayout(panel);
  // AlignLabelColumns finds Label3 and Label4 again by these names.
  grid->addWidget(MakeLabel("Label3", texts::kStringACaption, cbStringA_, panel), 0, 0);
  grid->addWidget(cbStringA_, 0, 1);
  // The RegEx box sits in the label column, so AlignLabelColumns counts its width too.
  grid->addWidget(ckRegularExpressions_, 1, 0);
  grid->addLayout(radios, 1, 1);
  grid->addWidget(MakeLabel("Label4", texts::kStringBCaption, cbStringB_, panel), 2, 0);
  grid->addWidget(cbStringB_, 2, 1);
  return panel;
}

QCheckBox* TMainForm::AddOption(QWidget* panel, const char* name, const char* caption, const char* hint) {
  auto* box = MakeCheckBox(name, caption, panel);
  SetHint(box, hint);
  // This expects the panel to have its layout already; CreateOptionsPanel sets a QVBoxLayout
  // before the first call.
  panel->layout()->addWidget(box);
  return box;
}

QWidget* TMainForm::CreateOptionsPanel() {
  QFrame* panel = MakePanel("OptionsPanel");
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(8, 6, 6, 6);
  layout->setSpacing(3);
  ckCaseSensitive_ = AddOption(panel, "ckCaseSensitive", texts::kCaseSensitiveCaption, texts::kCaseSensitiveHint);
  ckIncludeSubDirectories_ =
      AddOption(panel, "ckIncludeSubDirectories", texts::kSubdirectoriesCaption, texts::kSubdirectoriesHint);
  ckShowMatches_ = AddOption(panel, "ckShowMatches", texts::kShowMatchesCaption, texts::kShowMatchesHint);
  ckMinimiseWhitespace_ = AddOption(panel, "ckMinimiseWhitespace", texts::kMinimiseCaption, texts::kMinimiseHint);
  ckWholeWord_ = AddOption(panel, "ckWholeWord", texts::kWholeWordCaption, texts::kWholeWordHint);
  ckSearchResults_ = AddOption(panel, "ckSearchResults", texts::kSearchResultsCaption, texts::kSearchResultsHint);
  ckFileMatchProximity_ =
      AddOption(panel, "ckFileMatchProximity", texts::kProximityCaption, texts::kProximityHint);
  return panel;
}

void TMainForm::SetTabOrder() {
  const QList<QWidget*> order = {cbPath_,        cbFiles_,        cbExcludeFolders_, cbExcludeFiles_,
                                 btFilter_,      btClearFilter_,  cbStringA_,        ckRegularExpressions_,
                                 rbOr_,          rbAnd_,          rbAndNot_,         cbStringB_,
                                 ckCaseSensitive_, ckIncludeSubDirectories_, ckShowMatches_, ckMinimiseWhitespace_,
                                 ckWholeWord_,   ckSearchResults_, ckFileMatchProximity_, vstResults_};
  // Each step links one widget to the next, so 20 widgets give 19 links, from the Path box through
  // to the results view.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Each option box writes its setting as soon as it changes.
void TMainForm::ConnectOptions() {
  // The optional also runs after the write. None of the calls below pass one.
  const auto writes = [this](QCheckBox* box, auto& setting, std::function<void(bool)> also = {}) {
    connect(box, &QCheckBox::toggled, this, [this, &setting, also](bool checked) {
      // The write goes through Persist, so a failing save is reported instead of escaping the
      // signal. The enabling pass then shows the new state.
      Persist([&setting, checked] { setting.Set(checked); });
      if (also) also(checked);
      ApplicationEventsIdle();
    });
  };
  writes(ckRegularExpressions_, dataMod_.RegularExpressions);
  writes(ckCaseSensitive_, dataMod_.CaseSensitive);
  writes(ckIncludeSubDirectories_, dataMod_.RecurseSubdirectories);
  writes(ckShowMatches_, dataMod_.ShowMatches);
  writes(ckMinimiseWhitespace_, dataMod_.MinimiseWhitespace);
  writes(ckWholeWord_, dataMod_.WholeWordOnly);
  connect(ckFileMatchProximity_, &QCheckBox::toggled, this, [this](bool checked) {
    // Proximity is stored as a number, 1 for on and 0 for off. showEvent reads it back by
    // comparing with 1.
    Persist([this, checked] { dataMod_.MatchProximity.Set(checked ? 1 : 0); });
    ApplicationEventsIdle();
  });
  // Search within results has its own handler: it greys the file criteria and writes no setting
  // here.
  connect(ckSearchResults_, &QCheckBox::toggled, this, &TMainForm::SearchResultsClick);

  for (QRadioButton* radio : {rbOr_, rbAnd_, rbAndNot_}) {
    // Switching the match type toggles two buttons, one on and one off, so the refresh runs twice.
    // It is only the enabling pass.
    connect(radio, &QRadioButton::toggled, this, &TMainForm::RefreshMatchType);
  }
  for (TCriteriaComboBox* box : {cbStringA_, cbStringB_}) {
    connect(box, &QComboBox::editTextChanged, this, &TMainForm::RefreshMatchType);
    connect(box, &TCriteriaComboBox::Clicked, this, &TMainForm::RefreshMatchType);
  }
  for (TCriteriaComboBox* box : {cbPath_, cbFiles_, cbExcludeFolders_, cbExcludeFiles_, cbStringA_, cbStringB_}) {
    connect(box, &TCriteriaComboBox::EnterPressed, this, [this, box] {
      // Enter does nothing while the enabling pass has greyed Search.
      if (!btSearch_->isEnabled()) return;
      searchedFrom_ = box;
      SearchClick();
    });
  }
  // Editing the path reruns the enabling pass at once, so whatever depends on the path follows the
  // typing.
  connect(cbPath_, &QComboBox::editTextChanged, this, &TMainForm::ApplicationEventsIdle);
}

void TMainForm::RefreshMatchType() { ApplicationEventsIdle(); }

// Searching within the matched files greys everything that chooses the files.
void TMainForm::SearchResultsClick(bool checked) {
  const bool enabled = !checked;
  for (QWidget* control : std::initializer_list<QWidget*>{
           lbPath_, btBrowse_, cbPath_, lbFiles_, cbFiles_, lbExcludeFolders_, cbExcludeFolders_, lbExcludeFiles_,
           cbExcludeFiles_, lbFilterCaption_, lbFilter_, btFilter_, ckIncludeSubDirectories_}) {
    control->setEnabled(enabled);
  }
  // The filter buttons follow the new state: Filter and Clear are greyed while searching within
  // results.
  UpdateFilterButtons();
}

// The dialog is made for this one use; OK has written the settings.
void TMainForm::btFilterClick() {
  TFilterForm dialog(dataMod_, this);
  // Cancel leaves the description as it was.
  if (dialog.exec() == QDialog::Accepted) UpdateFilterDescription();
}

void TMainForm::btClearFilterClick() {
  // All five parts are switched off inside one Persist. If a write throws, the parts after it stay
  // on.
  Persist([this] {
    dataMod_.FilterUseSize.Set(false);
    dataMod_.FilterUseCreatedDT.Set(false);
    dataMod_.FilterUseModifiedDT.Set(false);
    dataMod_.FilterUseAccessedDT.Set(false);
    dataMod_.FilterUseAttribute.Set(false);
  });
  // This runs even after a failed write, so the label shows whatever the settings now hold.
  UpdateFilterDescription();
}

// The label lists the active parts, its hint one clause a line; the status bar, a single
// line, gets the clauses side by side.
void TMainForm::UpdateFilterDescription() {
  const search::TFilterDescription description = search::DescribeFilter(dataMod_.FileFilter());
  const QString hint = DisplayString(description.Hint);
  lbFilter_->setText(DisplayString(description.Label));
  lbFilter_->setToolTip(hint);
  // Each newline becomes two blanks, so a hint of two clauses shows on one line with the clauses
  // side by side.
  lbFilter_->setStatusTip(QString(hint).replace('\n', "  "));
  UpdateFilterButtons();
}

// Clearing is offered while some part of the filter is on and the filter applies.
void TMainForm::UpdateFilterButtons() {
  const bool applies = !ckSearchResults_->isChecked();
  btFilter_->setEnabled(applies);
  btClearFilter_->setEnabled(applies && dataMod_.FileFilter().Active());
}

void TMainForm::vstResultsChange() {
  // The open menus depend on the selection, so they are rebuilt before the enabling pass runs.
  BuildOpenMenus();
  ApplicationEventsIdle();
}

void TMainForm::SplitterMoved() {
  // Only the left pane's width is stored. value(0) would give 0 if the splitter had no panes.
  const int width = splitter_->sizes().value(0);
  Persist([this, width] { dataMod_.SplitterPosition.Set(width); });
}

void TMainForm::UpdateMainCaption() {
  const TVersionInfo& info = dataMod_.VersionData.VersionInfo();
  // Shows the company name, a blank, then the product name.
  setWindowTitle(QString("%1 %2").arg(DisplayString(info.CompanyName), DisplayString(info.ProductName)));
}

void TMainForm::ApplyDisplaySettings() {
  // Updates are paused, so the many visibility, size and font changes below cause a single
  // repaint.
  setUpdatesEnabled(false);
  statusBar_->setVisible(dataMod_.ShowStatusBar.Value());

  const bool captions = dataMod_.ShowButtonCaptions.Value();
  // With captions under the icons the buttons are 65 pixels square; with icons alone they are 45.
  const int side = captions ? 65 : 45;
  for (QToolButton* button : {btSearch_, tbHistory_, btEditWith_, btHide_, btExit_}) {
    button->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // With captions hidden, the hint moves into the tooltip so the bare icon still explains
    // itself. With captions shown, the tooltip is cleared.
    button->setToolTip(captions ? QString() : button->statusTip());
    button->setMinimumSize(side, side);
  }
  // Exactly one of Hide and Exit is on the toolbar at any time.
  hideItem_->setVisible(HidingToTrayOffered());
  exitItem_->setVisible(!HidingToTrayOffered());
  // A sort command is offered only for a date or size column that is shown.
  Action("acSortOnFileCreationDate")->setVisible(dataMod_.ShowFileCreationDate.Value());
  Action("acSortOnFileModifiedDate")->setVisible(dataMod_.ShowFileModifiedDate.Value());
  Action("acSortOnFileAccessedDate")->setVisible(dataMod_.ShowFileAccessedDate.Value());
  Action("acSortOnFileSize")->setVisible(dataMod_.ShowFileSize.Value());

  ckRegularExpressions_->setVisible(dataMod_.ShowRegularExpressions.Value());
  // Hiding the RegEx box also unticks it. If it was ticked, its toggled handler then writes false
  // to the setting.
  if (!dataMod_.ShowRegularExpressions.Value()) ckRegularExpressions_->setChecked(false);

  BuildOpenMenus();
  for (TCriteriaComboBox* box : {cbPath_, cbFiles_, cbExcludeFolders_, cbExcludeFiles_, cbStringA_, cbStringB_}) {
    box->SetAutoComplete(dataMod_.AutoComplete.Value());
  }

  // A stored size below 1 becomes 1, and the TypeWriter hint picks a fixed-width fallback when the
  // named font is missing.
  QFont results(DisplayString(dataMod_.FontName.Value()), std::max(dataMod_.FontSize.Value(), 1));
  results.setStyleHint(QFont::TypeWriter);
  const TFontStyles& styles = dataMod_.FontStyle.Value();
  results.setBold(styles.Bold);
  results.setItalic(styles.Italic);
  results.setUnderline(styles.Underline);
  results.setStrikeOut(styles.StrikeOut);
  vstResults_->setFont(results);
  setUpdatesEnabled(true);
}

// Layouts keep every control its room; the window cannot become smaller than the left panel.
void TMainForm::ApplyLayoutConstraints() {
  // The label columns are aligned first, because their widths feed into the left panel's minimum
  // size below.
  AlignLabelColumns();
  // The toolbar keeps room for its last button rather than folding buttons away.
  toolBar_->setMinimumWidth(toolBar_->sizeHint().width() + 10);
  leftPanel_->setMinimumWidth(leftPanel_->minimumSizeHint().width());
  const int statusHeight = statusBar_->isVisible() ? statusBar_->sizeHint().height() : 0;
  // The status bar's height counts only while the bar is visible.
  setMinimumHeight(leftPanel_->minimumSizeHint().height() + statusHeight);
  // This runs last, once the left panel's minimum width is known.
  KeepStatusTextsRoom();
}

// The window is never so narrow that the status panels cut their texts.
void TMainForm::KeepStatusTextsRoom() {
  const int statusWidth = statusBar_->isVisible() ? statusBar_->minimumSizeHint().width() : 0;
  // For example, a status bar needing 700, a left panel of 400 and a 4-pixel handle give max(550,
  // 700, 404), which is 700.
  setMinimumWidth(std::max({kMinimumWidth, statusWidth, leftPanel_->minimumWidth() + splitter_->handleWidth()}));
}

// The boxes of the criteria and strings panels start on one column, whether RegEx is shown or not.
void TMainForm::AlignLabelColumns() {
  int width = kLabelColumnWidth;
  for (const QWidget* label : std::initializer_list<const QWidget*>{
           lbFiles_, lbExcludeFolders_, lbExcludeFiles_, lbFilterCaption_, ckRegularExpressions_,
           stringsPanel_->findChild<QLabel*>("Label3"), stringsPanel_->findChild<QLabel*>("Label4")}) {
    width = std::max(width, label->sizeHint().width());
  }
  // The Path cell holds the label, the gap and the button. A 40-pixel label with the 24-pixel
  // Browse needs 40 + 6 + 24 = 70.
  width = std::max(width, lbPath_->sizeHint().width() + kBrowseGap + btBrowse_->width());
  SetLabelColumnWidth(criteriaPanel_, width);
  SetLabelColumnWidth(stringsPanel_, width);
}

// No hourglass here: an application-wide wait cursor would also cover the picker itself.
void TMainForm::BrowseClick() {
  const QString initial = BrowseInitialFolder(cbPath_->currentText());
  const QString folder = BrowseForFolder(this, texts::kBrowseTitle, initial).trimmed();
  // An empty or blank result, as from Cancel, leaves the box untouched.
  if (folder.isEmpty()) return;
  cbPath_->SetText(BrowseResultText(cbPath_->currentText(), folder));
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  wasShown_ = true;
  // Help is offered only when a help path is set and the file exists at the moment of showing.
  Action("acHelp")->setEnabled(!helpFile_.isEmpty() && QFileInfo::exists(helpFile_));
  RefreshMatchType();
  // setChecked emits toggled only on a change, so an unchanged value writes nothing back.
  ckFileMatchProximity_->setChecked(dataMod_.MatchProximity.Value() == 1);
  ApplyDisplaySettings();
  ApplyLayoutConstraints();
  // The update steps run on the first showing only; every later showing skips them.
  if (!shownOnce_) {
    shownOnce_ = true;
    UpdateCheckShowSteps();
  }
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // Status tips are taken over here. They reach the hint panel only while hints are on, and they
    // are consumed either way, so the base handler never shows them.
    if (dataMod_.ShowHints.Value()) statusBar_->ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

// Closing while a search runs cancels it; the window closes when the search has ended.
void TMainForm::closeEvent(QCloseEvent* event) {
  if (searching_) {
    // The event is ignored, so the window stays open for now; closeRequested_ keeps a record of
    // the request.
    closeRequested_ = true;
    event->ignore();
    return;
  }
  // closing_ is set before the base handler runs, so code reached during the close can tell the
  // window is going.
  closing_ = true;
  QMainWindow::closeEvent(event);
}

void TMainForm::Persist(const std::function<void()>& change) {
  try {
    change();
  } catch (const std::exception& error) {
    const QString message = QString::fromStdString(error.what());
    // Only std::exception is caught. The message waits for a zero-delay timer, so the modal dialog
    // opens after the current handler returns rather than inside a toggled signal or a settings
    // write.
    QTimer::singleShot(0, this, [this, message] {
      ShowMessageDialog(message, TMessageKind::Error, {TMessageButton::OK}, 0, this);
    });
  }
}
