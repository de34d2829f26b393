/*
 * Builds the modal preferences dialog: the constructor creates five tab pages of widgets, wires
 * their signals, then fills every control from TDataMod through FormCreate. Check boxes and colour
 * buttons that map one-to-one onto a setting are listed in two tables of member pointers, which
 * loading and OK both walk, so adding a row there covers both directions. The editor page keeps
 * the chosen default editor's box checked and locked, and enables the path and argument fields
 * only while the specified-editor box is checked. Settings are written back only when OK succeeds,
 * and shell registration changes only when its box differs from the state found at opening.
 */
#include "search/preferences/ConfigurationForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <vector>

#include "search/settings/DataModule.h"
#include "search/settings/RegisterDll.h"
#include "search/settings/ShellIntegration.h"
#include "search/preferences/ConfigurationFormTexts.h"
#include "search/widgets/PreferencesFont.h"
#include "search/widgets/ByteText.h"
#include "search/widgets/FormKit.h"
#include "search/widgets/MessageForm.h"

namespace t = configuration_texts;

namespace {

// Strips leading and trailing whitespace; the editor path and arguments are stored trimmed, and
// the browse dialog starts from the trimmed path.
QString Trimmed(const QString& text) { return text.trimmed(); }

// Default for BrowseForApplication, with the same parameter order; the dialog is opened read-only,
// and an empty result means it was cancelled.
QString RunApplicationBrowser(QWidget* owner, const QString& title, const QString& filter, const QString& initial) {
  return QFileDialog::getOpenFileName(owner, title, initial, filter, nullptr, QFileDialog::ReadOnly);
}

}  // namespace

// Pairs a check-box member with the boolean setting it shows, so `(this->*Box)` and `(d.*Setting)`
// reach both without naming either.
struct TConfigurationForm::TCheckRow {
  QCheckBox* TConfigurationForm::*Box;
  TBoolSetting TDataMod::*Setting;
};

// Every check box except ckRegisterShell_, whose state comes from the shell integration rather
// than from TDataMod.
const TConfigurationForm::TCheckRow TConfigurationForm::kCheckRows[] = {
    {&TConfigurationForm::ckUseToolTray_, &TDataMod::UseToolTray},
    {&TConfigurationForm::ckShowButtonCaptions_, &TDataMod::ShowButtonCaptions},
    {&TConfigurationForm::ckShowStatusBar_, &TDataMod::ShowStatusBar},
    {&TConfigurationForm::ckAutoExpand_, &TDataMod::AutoExpand},
    {&TConfigurationForm::ckShowHints_, &TDataMod::ShowHints},
    {&TConfigurationForm::ckRegularExpressions_, &TDataMod::ShowRegularExpressions},
    {&TConfigurationForm::ckAutoComplete_, &TDataMod::AutoComplete},
    {&TConfigurationForm::ckShowResultsAsFound_, &TDataMod::ShowsResultsAsFound},
    {&TConfigurationForm::ckUseInternalEditor_, &TDataMod::UseInternalEditor},
    {&TConfigurationForm::ckAssociatedApplication_, &TDataMod::UseAssociatedEditor},
    {&TConfigurationForm::ckSpecifiedEditor_, &TDataMod::UseExternalEditor},
    {&TConfigurationForm::ckShowFileSize_, &TDataMod::ShowFileSize},
    {&TConfigurationForm::ckShowFileCreationDate_, &TDataMod::ShowFileCreationDate},
    {&TConfigurationForm::ckShowFileModifiedDate_, &TDataMod::ShowFileModifiedDate},
    {&TConfigurationForm::ckShowFileAccessedDate_, &TDataMod::ShowFileAccessedDate},
    {&TConfigurationForm::ckIncludeBlankLines_, &TDataMod::IncludeBlankLines},
};

// Pairs a colour-button member with the colour setting it shows, walked the same way as TCheckRow.
struct TConfigurationForm::TColourRow {
  TColourButton* TConfigurationForm::*Button;
  TColourSetting TDataMod::*Setting;
};

// All eight colour buttons; their custom colour sets are handled apart from this table.
const TConfigurationForm::TColourRow TConfigurationForm::kColourRows[] = {
    {&TConfigurationForm::cbMatchedFilesFore_, &TDataMod::MatchedFilesForeColour},
    {&TConfigurationForm::cbMatchedFilesBack_, &TDataMod::MatchedFilesBackColour},
    {&TConfigurationForm::cbMatchedLinesFore_, &TDataMod::MatchedLinesForeColour},
    {&TConfigurationForm::cbMatchedLinesBack_, &TDataMod::MatchedLinesBackColour},
    {&TConfigurationForm::cbOtherLinesFore_, &TDataMod::OtherLinesForeColour},
    {&TConfigurationForm::cbOtherLinesBack_, &TDataMod::OtherLinesBackColour},
    {&TConfigurationForm::cbErrorMessagesFore_, &TDataMod::ErrorMessagesForeColour},
    {&TConfigurationForm::cbErrorMessagesBack_, &TDataMod::ErrorMessagesBackColour},
};

// FormCreate must run after every Create*Page call, since it dereferences the widget pointers
// those calls assign. ChooseColour, ChooseFont and BrowseForApplication default to real dialogs
// but are only called on clicks, so a caller can replace them after construction.
TConfigurationForm::TConfigurationForm(TDataMod& dataMod, TShellIntegration& shellIntegration, QWidget* parent)
    : QDialog(parent), dataMod_(dataMod), shellIntegration_(shellIntegration) {
  setObjectName("ConfigurationForm");
  setWindowTitle(t::kCaption);
  ChooseFont = RunFontDialog;
  BrowseForApplication = RunApplicationBrowser;

  // The order of addTab fixes the tab indexes; FormCreate opens index 0, the options page.
  pcPages_ = new QTabWidget(this);
  pcPages_->setObjectName("pcPages");
  pcPages_->addTab(CreateOptionsPage(), t::kOptionsPage);
  pcPages_->addTab(CreateColoursPage(), t::kColoursPage);
  pcPages_->addTab(CreateEditorPage(), t::kEditorPage);
  pcPages_->addTab(CreateFileInfoPage(), t::kFileInfoPage);
  pcPages_->addTab(CreateUpdatePage(), t::kUpdatePage);

  btOk_ = new QPushButton(t::kOk, this);
  btOk_->setObjectName("btOk");
  btOk_->setDefault(true);
  btCancel_ = new QPushButton(t::kCancel, this);
  btCancel_->setObjectName("btCancel");
  connect(btOk_, &QPushButton::clicked, this, &TConfigurationForm::btOkClick);
  connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btOk_);
  buttons->addWidget(btCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pcPages_);
  layout->addLayout(buttons);

  SetTabOrder();
  FormCreate();
  // The width is at least 480 pixels; expanding by a zero height keeps the hinted height, and the
  // fixed size stops the user resizing.
  setFixedSize(sizeHint().expandedTo(QSize(480, 0)));
}

QCheckBox* TConfigurationForm::AddCheckBox(QWidget* page, const char* name, const char* caption) {
  return MakeCheckBox(name, caption, page);
}

TColourButton* TConfigurationForm::AddColourButton(QWidget* page, const char* name) {
  auto* button = MakeNamed<TColourButton>(name, page);
  // The lambda captures the button so that one slot serves all eight and knows which was clicked.
  connect(button, &QPushButton::clicked, this, [this, button] { pnColourClick(button); });
  return button;
}

QWidget* TConfigurationForm::CreateOptionsPage() {
  auto* page = new QWidget;
  page->setObjectName("tsOptions");
  ckUseToolTray_ = AddCheckBox(page, "ckUseToolTray", t::kUseToolTray);
  ckShowButtonCaptions_ = AddCheckBox(page, "ckShowButtonCaptions", t::kShowButtonCaptions);
  ckShowStatusBar_ = AddCheckBox(page, "ckShowStatusBar", t::kShowStatusBar);
  ckRegisterShell_ = AddCheckBox(page, "ckRegisterShell", t::kRegisterShell);
  ckAutoExpand_ = AddCheckBox(page, "ckAutoExpand", t::kAutoExpand);
  ckShowHints_ = AddCheckBox(page, "ckShowHints", t::kShowHints);
  ckRegularExpressions_ = AddCheckBox(page, "ckRegularExpressions", t::kRegularExpressions);
  ckAutoComplete_ = AddCheckBox(page, "ckAutoComplete", t::kAutoComplete);
  ckShowResultsAsFound_ = AddCheckBox(page, "ckShowResultsAsFound", t::kShowResultsAsFound);
  auto* layout = new QVBoxLayout(page);
  // Registration sits between status bar and auto-expand on screen, although it is missing from
  // kCheckRows.
  for (QCheckBox* box : {ckUseToolTray_, ckShowButtonCaptions_, ckShowStatusBar_, ckRegisterShell_, ckAutoExpand_,
                         ckShowHints_, ckRegularExpressions_, ckAutoComplete_, ckShowResultsAsFound_}) {
    layout->addWidget(box);
  }
  layout->addStretch();
  return page;
}

QWidget* TConfigurationForm::CreateColoursPage() {
  auto* page = new QWidget;
  page->setObjectName("tsColoursAndFont");
  lbFont_ = new QLabel(page);
  lbFont_->setObjectName("lbFont");
  lbFont_->setFrameShape(QFrame::StyledPanel);
  lbFont_->setMinimumWidth(220);
  btFont_ = new QToolButton(page);
  btFont_->setObjectName("btFont");
  btFont_->setText(t::kFontButton);
  connect(btFont_, &QToolButton::clicked, this, &TConfigurationForm::btFontClick);

  auto* font = new QHBoxLayout;
  font->addWidget(MakeCaption(t::kFont));
  font->addWidget(lbFont_, 1);
  font->addWidget(btFont_);

  // Columns: 0 caption, 1 foreground button, 2 the "on" word, 3 background button, 4 stretch that
  // absorbs extra width. Row 0 holds the headings.
  auto* colours = new QGridLayout;
  colours->setHorizontalSpacing(10);
  colours->addWidget(MakeCaption(t::kForeground), 0, 1, Qt::AlignHCenter);
  colours->addWidget(MakeCaption(t::kBackground), 0, 3, Qt::AlignHCenter);
  // Each row holds addresses of the member pointers so that the loop below can assign the buttons
  // it creates.
  struct Row {
    const char* caption;
    const char* foreName;
    const char* backName;
    TColourButton** fore;
    TColourButton** back;
  };
  const Row rows[] = {
      {t::kMatchedFilenames, "cbMatchedFilesFore", "cbMatchedFilesBack", &cbMatchedFilesFore_, &cbMatchedFilesBack_},
      {t::kMatchedLines, "cbMatchedLinesFore", "cbMatchedLinesBack", &cbMatchedLinesFore_, &cbMatchedLinesBack_},
      {t::kOtherLines, "cbOtherLinesFore", "cbOtherLinesBack", &cbOtherLinesFore_, &cbOtherLinesBack_},
      {t::kErrorMessages, "cbErrorMessagesFore", "cbErrorMessagesBack", &cbErrorMessagesFore_,
       &cbErrorMessagesBack_},
  };
  int line = 1;
  for (const Row& row : rows) {
    *row.fore = AddColourButton(page, row.foreName);
    *row.back = AddColourButton(page, row.backName);
    colours->addWidget(MakeCaption(row.caption, *row.fore), line, 0);
    colours->addWidget(*row.fore, line, 1);
    colours->addWidget(MakeCaption(t::kOn), line, 2, Qt::AlignHCenter);
    colours->addWidget(*row.back, line, 3);
    ++line;
  }
  colours->setColumnStretch(4, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(font);
  layout->addSpacing(12);
  layout->addLayout(colours);
  layout->addStretch();
  return page;
}

QWidget* TConfigurationForm::CreateEditorPage() {
  auto* page = new QWidget;
  page->setObjectName("tsEditor");
  ckUseInternalEditor_ = AddCheckBox(page, "ckUseInternalEditor", t::kUseInternalEditor);
  ckAssociatedApplication_ = AddCheckBox(page, "ckAssociatedApplication", t::kAssociatedApplication);
  ckSpecifiedEditor_ = AddCheckBox(page, "ckSpecifiedEditor", t::kSpecifiedEditor);
  // Radio buttons without text: the "Default" heading and the check box on the same grid row
  // describe them.
  const auto radio = [page](const char* name) {
    auto* button = new QRadioButton(page);
    button->setObjectName(name);
    return button;
  };
  rbInternal_ = radio("rbInternal");
  rbAssociated_ = radio("rbAssociated");
  rbExternal_ = radio("rbExternal");
  // The group makes the three radios exclusive. Toggled fires for both the button losing its check
  // and the one gaining it, so rbDefaultEditorClick runs twice per change; it recomputes all three
  // pairs each time, so the repeat is harmless.
  auto* defaults = new QButtonGroup(page);
  for (QRadioButton* button : {rbInternal_, rbAssociated_, rbExternal_}) {
    defaults->addButton(button);
    connect(button, &QRadioButton::toggled, this, &TConfigurationForm::rbDefaultEditorClick);
  }
  // Each box toggle, including one made by rbDefaultEditorClick, reruns SelectionChanged so the
  // dependent controls follow.
  for (QCheckBox* box : {ckUseInternalEditor_, ckAssociatedApplication_, ckSpecifiedEditor_}) {
    connect(box, &QCheckBox::toggled, this, &TConfigurationForm::SelectionChanged);
  }

  btConfigureEditor_ = new QPushButton(t::kConfigureEditor, page);
  btConfigureEditor_->setObjectName("btConfigureEditor");
  connect(btConfigureEditor_, &QPushButton::clicked, this, &TConfigurationForm::btConfigureEditorClick);

  edSpecifiedEditor_ = new QLineEdit(page);
  edSpecifiedEditor_->setObjectName("edSpecifiedEditor");
  btSpecifiedEditor_ = new QToolButton(page);
  btSpecifiedEditor_->setObjectName("btSpecifiedEditor");
  btSpecifiedEditor_->setText(t::kBrowse);
  connect(btSpecifiedEditor_, &QToolButton::clicked, this, &TConfigurationForm::BrowseEditorClick);
  edExternalEditorArguments_ = new QLineEdit(page);
  edExternalEditorArguments_->setObjectName("edExternalEditorArguments");
  lbExternalEditorArguments_ = MakeCaption(t::kExternalEditorArguments, edExternalEditorArguments_);
  lbExternalEditorArguments_->setObjectName("lbExternalEditorArguments");

  auto* grid = new QGridLayout;
  grid->addWidget(MakeCaption(t::kShowsTheseOptions), 0, 0);
  grid->addWidget(MakeCaption(t::kDefault), 0, 1, Qt::AlignHCenter);
  grid->addWidget(ckUseInternalEditor_, 1, 0);
  grid->addWidget(rbInternal_, 1, 1, Qt::AlignHCenter);
  grid->addWidget(btConfigureEditor_, 1, 2);
  grid->addWidget(ckAssociatedApplication_, 2, 0);
  grid->addWidget(rbAssociated_, 2, 1, Qt::AlignHCenter);
  grid->addWidget(ckSpecifiedEditor_, 3, 0);
  grid->addWidget(rbExternal_, 3, 1, Qt::AlignHCenter);
  grid->setColumnStretch(3, 1);

  auto* application = new QHBoxLayout;
  // The 24-pixel left margin indents the path row and the arguments block under the
  // specified-editor box.
  application->setContentsMargins(24, 0, 0, 0);
  application->addWidget(edSpecifiedEditor_, 1);
  application->addWidget(btSpecifiedEditor_);
  auto* arguments = new QVBoxLayout;
  arguments->setContentsMargins(24, 0, 0, 0);
  arguments->addWidget(lbExternalEditorArguments_);
  arguments->addWidget(edExternalEditorArguments_);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addLayout(application);
  layout->addLayout(arguments);
  layout->addStretch();
  return page;
}

QWidget* TConfigurationForm::CreateFileInfoPage() {
  auto* page = new QWidget;
  page->setObjectName("tsFileInfo");
  ckShowFileSize_ = AddCheckBox(page, "ckShowFileSize", t::kShowFileSize);
  ckShowFileCreationDate_ = AddCheckBox(page, "ckShowFileCreationDate", t::kShowFileCreationDate);
  ckShowFileModifiedDate_ = AddCheckBox(page, "ckShowFileModifiedDate", t::kShowFileModifiedDate);
  ckShowFileAccessedDate_ = AddCheckBox(page, "ckShowFileAccessedDate", t::kShowFileAccessedDate);
  ckIncludeBlankLines_ = AddCheckBox(page, "ckIncludeBlankLines", t::kIncludeBlankLines);
  const auto spin = [page](const char* name) {
    auto* box = new QSpinBox(page);
    box->setObjectName(name);
    // Values 0 to 10; a stored value outside that range is clamped by QSpinBox when loaded, and
    // the clamped value is what OK writes back.
    box->setRange(0, 10);
    return box;
  };
  spBeforeMatch_ = spin("spBeforeMatch");
  spAfterMatch_ = spin("spAfterMatch");

  auto* lines = new QGridLayout;
  lines->setContentsMargins(24, 0, 0, 0);
  lines->addWidget(spBeforeMatch_, 0, 0);
  lines->addWidget(MakeCaption(t::kBeforeMatch, spBeforeMatch_), 0, 1);
  lines->addWidget(spAfterMatch_, 1, 0);
  lines->addWidget(MakeCaption(t::kAfterMatch, spAfterMatch_), 1, 1);
  lines->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(page);
  for (QCheckBox* box : {ckShowFileSize_, ckShowFileCreationDate_, ckShowFileModifiedDate_, ckShowFileAccessedDate_}) {
    layout->addWidget(box);
  }
  layout->addSpacing(10);
  layout->addWidget(MakeCaption(t::kAdditionalLines));
  layout->addLayout(lines);
  layout->addWidget(ckIncludeBlankLines_);
  layout->addStretch();
  return page;
}

QWidget* TConfigurationForm::CreateUpdatePage() {
  auto* page = new QWidget;
  page->setObjectName("tsUpdate");
  // A stored frequency other than 0 or 1 leaves both unchecked; OK then stores 0.
  rbUpdateCheckMonthly_ = new QRadioButton(t::kMonthly, page);
  rbUpdateCheckMonthly_->setObjectName("rbUpdateCheckMonthly");
  rbUpdateCheckNever_ = new QRadioButton(t::kNever, page);
  rbUpdateCheckNever_->setObjectName("rbUpdateCheckNever");
  // The group keeps exactly one of the two radios checked once either is chosen.
  auto* frequency = new QButtonGroup(page);
  frequency->addButton(rbUpdateCheckMonthly_);
  frequency->addButton(rbUpdateCheckNever_);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(MakeCaption(t::kCheckForNewer));
  for (QRadioButton* button : {rbUpdateCheckMonthly_, rbUpdateCheckNever_}) {
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(24, 0, 0, 0);
    indented->addWidget(button);
    layout->addLayout(indented);
  }
  layout->addStretch();
  return page;
}

// Row by row, as the pages read.
void TConfigurationForm::SetTabOrder() {
  // Each consecutive pair becomes one setTabOrder call: ten editor widgets give nine links, seven
  // file-info widgets give six. The other pages keep the order in which their widgets were
  // created.
  const std::vector<QWidget*> editor = {ckUseInternalEditor_, rbInternal_,         btConfigureEditor_,
                                        ckAssociatedApplication_, rbAssociated_, ckSpecifiedEditor_,
                                        rbExternal_,         edSpecifiedEditor_,  btSpecifiedEditor_,
                                        edExternalEditorArguments_};
  const std::vector<QWidget*> fileInfo = {ckShowFileSize_, ckShowFileCreationDate_, ckShowFileModifiedDate_,
                                          ckShowFileAccessedDate_, spBeforeMatch_, spAfterMatch_,
                                          ckIncludeBlankLines_};
  for (const auto* chain : {&editor, &fileInfo}) {
    for (size_t i = 1; i < chain->size(); ++i) setTabOrder((*chain)[i - 1], (*chain)[i]);
  }
}

void TConfigurationForm::FormCreate() {
  pcPages_->setCurrentIndex(0);
  TDataMod& d = dataMod_;
  // Setting the boxes here emits toggled, so SelectionChanged already runs during loading.
  for (const TCheckRow& row : kCheckRows) (this->*row.Box)->setChecked((d.*row.Setting).Value());

  // Stored 1 selects the specified editor, 2 the associated application, and any other value, such
  // as 0 or 5, the internal editor; btOkClick writes back 0, 1 or 2 by the same mapping.
  switch (d.DefaultEditor.Value()) {
    case 1: rbExternal_->setChecked(true); break;
    case 2: rbAssociated_->setChecked(true); break;
    default: rbInternal_->setChecked(true); break;
  }
  if (d.UpdateCheckFrequency.Value() == 1) rbUpdateCheckMonthly_->setChecked(true);
  if (d.UpdateCheckFrequency.Value() == 0) rbUpdateCheckNever_->setChecked(true);

  edSpecifiedEditor_->setText(DisplayString(d.Editor.Value()));
  edExternalEditorArguments_->setText(DisplayString(d.ExternalEditorAguments.Value()));
  spBeforeMatch_->setValue(d.NumberOfLinesToShowBeforeMatch.Value());
  spAfterMatch_->setValue(d.NumberOfLinesToShowAfterMatch.Value());

  for (const TColourRow& row : kColourRows) (this->*row.Button)->SetColour((d.*row.Setting).Value());
  // Only the six buttons that share custom colours receive the stored set; the Other Lines pair
  // keeps its own.
  for (TColourButton* button : {cbMatchedFilesFore_, cbMatchedFilesBack_, cbMatchedLinesFore_, cbMatchedLinesBack_,
                                cbErrorMessagesFore_, cbErrorMessagesBack_}) {
    button->SetCustomColours(d.CustomColours());
  }

  // Without the extension file the box is disabled and shown unchecked even if registration
  // exists; registeredAtOpening_ still records the real state, and OK compares against it.
  const bool extensionPresent = QFileInfo::exists(DisplayString(shellIntegration_.ExtensionFilePath()));
  registeredAtOpening_ = shellIntegration_.IsExtensionRegistered();
  ckRegisterShell_->setEnabled(extensionPresent);
  ckRegisterShell_->setChecked(extensionPresent && registeredAtOpening_);

  // Called explicitly after every value is loaded, so the default editor's box is forced checked
  // and locked even if the stored setting left it unchecked, and the enable states match the final
  // values whatever signals the loading emitted.
  rbDefaultEditorClick();
  SelectionChanged();

  // font_ holds the working font; the label shows it, and only OK stores it.
  font_ = StoredFont(d.FontName.Value(), d.FontSize.Value(), d.FontStyle.Value());
  lbFont_->setText(FontDescription(font_));
}

// The option chosen as default is always shown: its box is checked and cannot be cleared.
void TConfigurationForm::rbDefaultEditorClick() {
  // Example: with rbExternal_ checked, ckSpecifiedEditor_ becomes checked and disabled, while the
  // internal and associated boxes are enabled and keep their state; checking the box fires
  // SelectionChanged, which enables the path fields.
  const std::pair<QRadioButton*, QCheckBox*> pairs[] = {
      {rbInternal_, ckUseInternalEditor_}, {rbExternal_, ckSpecifiedEditor_}, {rbAssociated_, ckAssociatedApplication_}};
  for (const auto& [radio, box] : pairs) {
    box->setEnabled(!radio->isChecked());
    if (radio->isChecked()) box->setChecked(true);
  }
}

void TConfigurationForm::SelectionChanged() {
  // Configure Editor only acts on the internal editor, so it follows that box alone.
  btConfigureEditor_->setEnabled(ckUseInternalEditor_->isChecked());
  const bool specified = ckSpecifiedEditor_->isChecked();
  // The path field, its browse button, the arguments label and field are all usable only while the
  // specified-editor box is checked.
  for (QWidget* widget : std::initializer_list<QWidget*>{edSpecifiedEditor_, btSpecifiedEditor_,
                                                         lbExternalEditorArguments_, edExternalEditorArguments_}) {
    widget->setEnabled(specified);
  }
}

// The six buttons of the Matched Filenames, Matched Lines and Error Messages rows share their
// custom colours; the Other Lines buttons give theirs but never receive.
void TConfigurationForm::ShareCustomColours(const TColourButton* from) {
  for (TColourButton* button : {cbMatchedFilesFore_, cbMatchedFilesBack_, cbMatchedLinesFore_, cbMatchedLinesBack_,
                                cbErrorMessagesFore_, cbErrorMessagesBack_}) {
    if (button != from) button->SetCustomColours(from->CustomColours());
  }
}

void TConfigurationForm::pnColourClick(TColourButton* clicked) {
  // Sharing before the dialog makes it open with the set the six hold, and sharing after spreads
  // any colours added in it; this keeps the six equal, which lets OK save the set from a single
  // button.
  ShareCustomColours(clicked);
  clicked->Choose(ChooseColour);
  ShareCustomColours(clicked);
}

void TConfigurationForm::btFontClick() {
  // Works on a copy: a missing chooser or a cancelled dialog leaves font_ and the label unchanged.
  QFont font = font_;
  if (!ChooseFont || !ChooseFont(this, font)) return;
  // The size is limited before the font is kept, so the label and OK only ever see a limited size.
  LimitFontSize(font);
  font_ = font;
  lbFont_->setText(FontDescription(font_));
}

void TConfigurationForm::btConfigureEditorClick() {
  // The editor dialog opens 20 pixels right of and below this dialog's frame corner; with no
  // ConfigureEditor set the click does nothing.
  if (ConfigureEditor) ConfigureEditor(this, frameGeometry().topLeft() + QPoint(20, 20));
}

void TConfigurationForm::BrowseEditorClick() {
  if (!BrowseForApplication) return;
  const QString chosen =
      BrowseForApplication(this, t::kSelectApplication, t::kApplicationFilter, Trimmed(edSpecifiedEditor_->text()));
  // An empty result, as from a cancelled dialog, keeps the text already typed.
  if (!chosen.isEmpty()) edSpecifiedEditor_->setText(chosen);
}

void TConfigurationForm::btOkClick() {
  TDataMod& d = dataMod_;
  try {
    // Settings are written one after another; an exception stops at the failing one and leaves
    // those before it set.
    for (const TCheckRow& row : kCheckRows) (d.*row.Setting).Set((this->*row.Box)->isChecked());
    for (const TColourRow& row : kColourRows) (d.*row.Setting).Set((this->*row.Button)->Colour());
    // Any of the six sharing buttons would do, since pnColourClick keeps their sets equal.
    d.SetCustomColours(cbMatchedFilesBack_->CustomColours());
    d.Editor.Set(EngineString(Trimmed(edSpecifiedEditor_->text())));
    d.ExternalEditorAguments.Set(EngineString(Trimmed(edExternalEditorArguments_->text())));
    d.FontName.Set(EngineString(font_.family()));
    d.FontSize.Set(font_.pointSize());
    d.FontStyle.Set(StylesOf(font_));
    d.NumberOfLinesToShowAfterMatch.Set(spAfterMatch_->value());
    d.NumberOfLinesToShowBeforeMatch.Set(spBeforeMatch_->value());
    // Associated wins over external, and internal is the fallback: associated gives 2, external 1,
    // internal 0.
    d.DefaultEditor.Set(rbAssociated_->isChecked() ? 2 : rbExternal_->isChecked() ? 1 : 0);
    d.UpdateCheckFrequency.Set(rbUpdateCheckMonthly_->isChecked() ? 1 : 0);

    // Registration is touched only when the box differs from the state at opening, and only after
    // every setting is written, so an exception here leaves all settings saved.
    if (ckRegisterShell_->isChecked() != registeredAtOpening_) {
      ckRegisterShell_->isChecked() ? shellIntegration_.RegisterExtension() : shellIntegration_.UnregisterExtension();
    }
  } catch (const std::exception& error) {
    // What was written stays; the dialog stays open so the user can retry or cancel.
    ShowMessageDialog(DisplayString(error.what()), TMessageKind::Error, {TMessageButton::OK}, 0, this);
    return;
  }
  // Reached only when every write succeeded; accept closes the dialog with the Accepted result
  // that RunConfigurationForm tests.
  accept();
}

bool RunConfigurationForm(QWidget* owner, TDataMod& dataMod,
                          const std::function<void(QWidget* owner, const QPoint& topLeft)>& configureEditor) {
  // The registration object lives on this stack frame and outlasts the form, which holds only a
  // reference to it for the duration of exec.
  TRegisterDll shellIntegration;
  TConfigurationForm form(dataMod, shellIntegration, owner);
  // Set after construction, before exec, so it is in place before any click can reach
  // btConfigureEditorClick.
  form.ConfigureEditor = configureEditor;
  return form.exec() == QDialog::Accepted;
}
