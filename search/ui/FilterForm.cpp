/*
 * Builds and runs the modal dialog that edits the file filter held by TDataMod: a size range,
 * three date groups (created, modified, accessed) each with a relative and an absolute set of
 * controls, and five three-way attribute choices. The constructor builds the groups and tab order,
 * then FormCreate resets every control with btResetClick and loads the stored filter over it.
 * Editing a size or date entry ticks its group's check box and calls Changed, which shows
 * Problem's text and disables OK while there is one; attribute buttons only tick their box.
 * btOkClick writes FilterFromControls to TDataMod and closes. Dates travel as day numbers counted
 * from 30 December 1899.
 */
#include "search/ui/FilterForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

#include "search/widgets/FormKit.h"
#include "search/engine/filter/FormatSize.h"
#include "search/settings/DataModule.h"
#include "search/widgets/ByteText.h"
#include "search/ui/FilterFormTexts.h"
#include "search/widgets/MessageForm.h"

namespace {

namespace texts = filtertexts;

// Typing limit of a size box; ShowNumber may lengthen it for a loaded value.
constexpr int kSizeDigits = 8;
// Typing limit of a relative date amount.
constexpr int kAmountDigits = 5;
constexpr int kSecondsPerDay = 86400;

// Day number 0; so 1.0 is 31 December 1899 and 1.5 is noon that day.
const QDate kDayZero(1899, 12, 30);
// Stored bounds reach back to 1 January 100; the pickers must be able to hold them.
const QDate kFirstDay(100, 1, 1);
const QDate kLastDay(9999, 12, 31);

// Digits only; Delete, the arrows, Tab and pasting keep working.
QLineEdit* MakeNumberEdit(const char* name, int digits, QWidget* parent) {
  auto* edit = MakeNamed<QLineEdit>(name, parent);
  edit->setMaxLength(digits);
  // Only digits or empty text can be typed, though blank text is still refused later by
  // WholeNumber.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  edit->setAlignment(Qt::AlignRight);
  // Room for digits+2 zeros in the current font plus 12 pixels, e.g. 10 zeros for a size box.
  const int width = edit->fontMetrics().horizontalAdvance(QString(digits + 2, '0'));
  edit->setFixedWidth(width + 12);
  return edit;
}

template <size_t N>
QComboBox* MakeList(const char* name, const char* const (&items)[N], QWidget* parent) {
  auto* list = MakeNamed<QComboBox>(name, parent);
  // Items keep array order, so a list index is the unit's position; for sizes, index i means 1024
  // to the power i in SizeOf.
  for (const char* item : items) list->addItem(item);
  return list;
}

// The row of a date group's relative or absolute set, indented under the title.
QHBoxLayout* IndentedRow(QWidget* set, int spacing) {
  auto* row = new QHBoxLayout(set);
  // The 22 pixel left margin matches the indent of the size row under its title.
  row->setContentsMargins(22, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

// Years with four digits, so 1 January 100 cannot be mistaken for 2000.
QString DateFormat() {
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  // A short format with yy, such as d/M/yy, becomes d/M/yyyy; one already holding yyyy is left
  // alone.
  if (!format.contains("yyyy")) format.replace("yy", "yyyy");
  return format;
}

// The locale's long time without the time zone, which a local date-time does not have.
QString TimeFormat() {
  QString format = QLocale().timeFormat(QLocale::LongFormat);
  // Removes every 't', Qt's time-zone letter, then trims the space this leaves at either end.
  format.remove('t');
  return format.trimmed();
}

QDateEdit* MakeDatePicker(const QString& name, QWidget* parent) {
  auto* picker = MakeNamed<QDateEdit>(qPrintable(name), parent);
  picker->setCalendarPopup(true);
  picker->setDateRange(kFirstDay, kLastDay);
  picker->setDisplayFormat(DateFormat());
  return picker;
}

QTimeEdit* MakeTimePicker(const QString& name, QWidget* parent) {
  auto* picker = MakeNamed<QTimeEdit>(qPrintable(name), parent);
  picker->setDisplayFormat(TimeFormat());
  return picker;
}

QCheckBox* MakeTitle(const char* name, const char* caption, const char* hint, QWidget* parent) {
  auto* box = MakeCheckBox(name, caption, parent);
  box->setToolTip(hint);
  QFont font = box->font();
  font.setBold(true);
  box->setFont(font);
  return box;
}

QGroupBox* MakeGroup(QWidget* parent) { return new QGroupBox(parent); }

// A group's title row above its controls.
QVBoxLayout* GroupLayout(QGroupBox* group) {
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(8, 6, 8, 8);
  layout->setSpacing(6);
  return layout;
}

// The whole number of a trimmed text of digits, if it is one and fits.
template <typename Number>
std::optional<Number> WholeNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  // Blank text gives nothing; callers wanting a default must test blankness first, as SizeOf does.
  if (trimmed.isEmpty()) return std::nullopt;
  for (QChar c : trimmed) {
    // Only ASCII digits pass, so a sign such as -5 is refused here instead of being parsed.
    if (c < '0' || c > '9') return std::nullopt;
  }
  bool ok = false;
  const qlonglong value = trimmed.toLongLong(&ok);
  // The second test refuses values above Number's own maximum, e.g. 3000000000 for int32_t.
  if (!ok || value > std::numeric_limits<Number>::max()) return std::nullopt;
  return static_cast<Number>(value);
}

// Shows a number that may be longer than the box normally takes, without cutting it.
void ShowNumber(QLineEdit* edit, const QString& text) {
  // A stored value longer than the limit, say 9 digits in an 8-digit box, raises maxLength so
  // setText does not cut it; btResetClick sets the limit back.
  if (text.size() > edit->maxLength()) edit->setMaxLength(static_cast<int>(text.size()));
  edit->setText(text);
}

}  // namespace

// floor makes the whole part the date even below zero: -0.25 is 29 December 1899, and TimeOfDay
// gives 18:00 for it.
QDate DateOfDay(double dayNumber) { return kDayZero.addDays(static_cast<qint64>(std::floor(dayNumber))); }

QTime TimeOfDay(double dayNumber) {
  const double fraction = dayNumber - std::floor(dayNumber);
  // Rounds to the nearest second and caps at 86399, so 0.999999 gives 23:59:59 instead of wrapping
  // to midnight of the same date.
  const int seconds = std::min(static_cast<int>(std::lround(fraction * kSecondsPerDay)), kSecondsPerDay - 1);
  return QTime(0, 0).addSecs(seconds);
}

double DayNumberOf(const QDate& date, const QTime& time) {
  // Inverse of the two above to the second: 31 December 1899 at 12:00 gives 1 + 43200/86400 = 1.5.
  return static_cast<double>(kDayZero.daysTo(date)) + QTime(0, 0).secsTo(time) / double(kSecondsPerDay);
}

TFilterForm::TFilterForm(TDataMod& dataMod, QWidget* parent) : QDialog(parent), dataMod_(dataMod) {
  setObjectName("FilterForm");
  setWindowTitle(texts::kCaption);
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(8);
  layout->addWidget(CreateSizeGroup());
  layout->addWidget(CreateDateGroup(kCreated, "Created", "CreateDT", texts::kCreated, texts::kCreatedHint,
                                    texts::kCreatedName));
  layout->addWidget(CreateDateGroup(kModified, "Modified", "ModifiedDT", texts::kModified, texts::kModifiedHint,
                                    texts::kModifiedName));
  layout->addWidget(CreateDateGroup(kAccessed, "Accessed", "AccessedDT", texts::kAccessed, texts::kAccessedHint,
                                    texts::kAccessedName));
  layout->addWidget(CreateAttributesGroup());
  layout->addStretch(1);
  layout->addWidget(CreateButtons());
  // Runs after every group is built, since it needs all the controls.
  SetTabOrder();

  // The load runs after the signals are connected, so its edits tick check boxes through
  // SizeChanged and DateChanged; FormCreate sets the boxes from the stored flags last to undo
  // that.
  FormCreate();
  // Fixed at the size hint, but never smaller than 483 by 505.
  setFixedSize(sizeHint().expandedTo(QSize(483, 505)));
}

QWidget* TFilterForm::CreateSizeGroup() {
  QGroupBox* group = MakeGroup(this);
  group->setObjectName("gbSize");
  ckSize_ = MakeTitle("ckSize", texts::kSize, texts::kSizeHint, group);
  edFromSize_ = MakeNumberEdit("edFromSize", kSizeDigits, group);
  ddFromSizeUnits_ = MakeList("ddFromSizeUnits", texts::kSizeUnits, group);
  edToSize_ = MakeNumberEdit("edToSize", kSizeDigits, group);
  ddToSizeUnits_ = MakeList("ddToSizeUnits", texts::kSizeUnits, group);

  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->addSpacing(22);
  row->addWidget(MakeLabel(nullptr, texts::kFrom, nullptr, group));
  row->addWidget(edFromSize_);
  row->addWidget(ddFromSizeUnits_);
  row->addSpacing(12);
  row->addWidget(MakeLabel(nullptr, texts::kTo, nullptr, group));
  row->addWidget(edToSize_);
  row->addWidget(ddToSizeUnits_);
  row->addStretch(1);
  QVBoxLayout* layout = GroupLayout(group);
  layout->addWidget(ckSize_);
  layout->addLayout(row);

  // clicked fires only for the user, not for setChecked, so the ticks made by SizeChanged do not
  // come back here.
  connect(ckSize_, &QCheckBox::clicked, this, &TFilterForm::Changed);
  connect(edFromSize_, &QLineEdit::textChanged, this, &TFilterForm::SizeChanged);
  connect(edToSize_, &QLineEdit::textChanged, this, &TFilterForm::SizeChanged);
  connect(ddFromSizeUnits_, &QComboBox::currentIndexChanged, this, &TFilterForm::SizeChanged);
  connect(ddToSizeUnits_, &QComboBox::currentIndexChanged, this, &TFilterForm::SizeChanged);
  return group;
}

QWidget* TFilterForm::CreateDateGroup(TDateKind kind, const char* word, const char* stem, const char* caption,
                                      const char* hint, const char* name) {
  // Fills the slot for kind; word and stem build object names such as rbModifiedRelative and
  // dtModifiedDTFromD.
  TDateGroup& date = dates_[kind];
  date.name = name;
  const QString w(word);
  const QString s(stem);
  QGroupBox* group = MakeGroup(this);
  group->setObjectName("gb" + s);
  date.check = MakeTitle(qPrintable("ck" + s), caption, hint, group);
  date.relative = new QRadioButton(texts::kRelative, group);
  date.relative->setObjectName("rb" + w + "Relative");
  date.absolute = new QRadioButton(texts::kAbsolute, group);
  date.absolute->setObjectName("rb" + w + "Absolute");
  // Lets Tab land on the checked one of the pair; see eventFilter.
  date.relative->installEventFilter(this);
  date.absolute->installEventFilter(this);

  date.sets = new QStackedWidget(group);
  auto* relativeSet = new QWidget(date.sets);
  date.within = MakeNumberEdit(qPrintable("ed" + w + "Within"), kAmountDigits, relativeSet);
  date.units = MakeList(qPrintable("dd" + w + "WithinUnits"), texts::kDateUnits, relativeSet);
  QHBoxLayout* relativeRow = IndentedRow(relativeSet, 6);
  relativeRow->addWidget(MakeLabel(qPrintable("lb" + w + "Within"), texts::kWithin, nullptr, relativeSet));
  relativeRow->addWidget(date.within);
  relativeRow->addWidget(date.units);
  relativeRow->addStretch(1);

  auto* absoluteSet = new QWidget(date.sets);
  date.fromDate = MakeDatePicker("dt" + s + "FromD", absoluteSet);
  date.fromTime = MakeTimePicker("dt" + s + "FromT", absoluteSet);
  date.toDate = MakeDatePicker("dt" + s + "ToD", absoluteSet);
  date.toTime = MakeTimePicker("dt" + s + "ToT", absoluteSet);
  QHBoxLayout* absoluteRow = IndentedRow(absoluteSet, 4);
  absoluteRow->addWidget(MakeLabel(qPrintable("lb" + w + "From"), texts::kFrom, nullptr, absoluteSet));
  absoluteRow->addWidget(date.fromDate);
  absoluteRow->addWidget(date.fromTime);
  absoluteRow->addSpacing(8);
  absoluteRow->addWidget(MakeLabel(qPrintable("lb" + w + "To"), texts::kTo, nullptr, absoluteSet));
  absoluteRow->addWidget(date.toDate);
  absoluteRow->addWidget(date.toTime);
  absoluteRow->addStretch(1);
  // Page 0 is the relative set and page 1 the absolute set; RelativeAbsoluteClick relies on this
  // order.
  date.sets->addWidget(relativeSet);
  date.sets->addWidget(absoluteSet);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(14);
  titleRow->addWidget(date.check);
  titleRow->addStretch(1);
  titleRow->addWidget(date.relative);
  titleRow->addWidget(date.absolute);
  QVBoxLayout* layout = GroupLayout(group);
  layout->addLayout(titleRow);
  layout->addWidget(date.sets);

  connect(date.check, &QCheckBox::clicked, this, &TFilterForm::Changed);
  // kind is captured by value, so each group's handlers tick only their own check box.
  const auto changed = [this, kind] { DateChanged(kind); };
  connect(date.within, &QLineEdit::textChanged, this, changed);
  connect(date.units, &QComboBox::currentIndexChanged, this, changed);
  for (QDateEdit* picker : {date.fromDate, date.toDate}) connect(picker, &QDateEdit::dateChanged, this, changed);
  for (QTimeEdit* picker : {date.fromTime, date.toTime}) connect(picker, &QTimeEdit::timeChanged, this, changed);
  // toggled fires for the button turning off as well as the one turning on; acting only on checked
  // runs the switch once.
  const auto switched = [this, kind](bool checked) {
    if (checked) RelativeAbsoluteClick(kind);
  };
  connect(date.relative, &QRadioButton::toggled, this, switched);
  connect(date.absolute, &QRadioButton::toggled, this, switched);
  return group;
}

QWidget* TFilterForm::CreateAttribute(TAttributeGroup& attribute, const char* word, const char* caption,
                                      const char* hint) {
  auto* group = new QGroupBox(caption, this);
  group->setObjectName(QString("gb") + word);
  group->setToolTip(hint);
  attribute.set = new QRadioButton(texts::kSet, group);
  attribute.notSet = new QRadioButton(texts::kNotSet, group);
  attribute.either = new QRadioButton(texts::kEither, group);
  attribute.set->setObjectName(QString("rb") + word + "Set");
  attribute.notSet->setObjectName(QString("rb") + word + "NotSet");
  attribute.either->setObjectName(QString("rb") + word + "Either");
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(8, 4, 6, 6);
  layout->setSpacing(2);
  // Radio buttons exclude each other per parent, so the three in one box form a choice and the
  // five attributes stay independent.
  for (QRadioButton* button : {attribute.set, attribute.notSet, attribute.either}) {
    layout->addWidget(button);
    button->installEventFilter(this);
    // Only the newly checked button reacts; Changed is not called, as Problem tests no attribute.
    connect(button, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) AttributeChange();
    });
  }
  return group;
}

QWidget* TFilterForm::CreateAttributesGroup() {
  QGroupBox* group = MakeGroup(this);
  group->setObjectName("gbAttributes");
  ckAttributes_ = MakeTitle("ckAttributes", texts::kAttributes, texts::kAttributesHint, group);
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->addSpacing(14);
  row->addWidget(CreateAttribute(archive_, "Archive", texts::kArchive, texts::kArchiveHint));
  row->addWidget(CreateAttribute(readOnly_, "ReadOnly", texts::kReadOnly, texts::kReadOnlyHint));
  row->addWidget(CreateAttribute(system_, "System", texts::kSystem, texts::kSystemHint));
  row->addWidget(CreateAttribute(hidden_, "Hidden", texts::kHidden, texts::kHiddenHint));
  row->addWidget(CreateAttribute(compressed_, "Compressed", texts::kCompressed, texts::kCompressedHint));
  QVBoxLayout* layout = GroupLayout(group);
  layout->addWidget(ckAttributes_);
  layout->addLayout(row);
  connect(ckAttributes_, &QCheckBox::clicked, this, &TFilterForm::Changed);
  return group;
}

QWidget* TFilterForm::CreateButtons() {
  auto* panel = new QWidget(this);
  lbProblem_ = new QLabel(panel);
  lbProblem_->setObjectName("lbProblem");
  lbProblem_->setWordWrap(true);
  QPalette palette = lbProblem_->palette();
  palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
  lbProblem_->setPalette(palette);
  btOk_ = new QPushButton(texts::kOk, panel);
  btOk_->setObjectName("btOk");
  btOk_->setDefault(true);
  btCancel_ = new QPushButton(texts::kCancel, panel);
  btCancel_->setObjectName("BitBtn1");
  btReset_ = new QPushButton(texts::kReset, panel);
  btReset_->setObjectName("btReset");
  btReset_->setToolTip(texts::kResetHint);
  // Enter presses OK, and focusing Cancel or Reset does not make them the default.
  btReset_->setAutoDefault(false);
  btCancel_->setAutoDefault(false);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(lbProblem_, 1);
  row->addWidget(btOk_);
  row->addWidget(btCancel_);
  row->addWidget(btReset_);
  connect(btOk_, &QPushButton::clicked, this, &TFilterForm::btOkClick);
  connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(btReset_, &QPushButton::clicked, this, &TFilterForm::btResetClick);
  return panel;
}

// Top to bottom, left to right, then the buttons.
void TFilterForm::SetTabOrder() {
  // Follows screen order; both stacked pages of each date group are listed, and the hidden page's
  // controls are passed over when tabbing.
  QList<QWidget*> order = {ckSize_, edFromSize_, ddFromSizeUnits_, edToSize_, ddToSizeUnits_};
  for (const TDateGroup& date : dates_) {
    order += {date.check, date.relative, date.absolute, date.within, date.units,
              date.fromDate, date.fromTime, date.toDate, date.toTime};
  }
  order += ckAttributes_;
  for (const TAttributeGroup* attribute : {&archive_, &readOnly_, &system_, &hidden_, &compressed_}) {
    order += {attribute->set, attribute->notSet, attribute->either};
  }
  order += {btOk_, btCancel_, btReset_};
  // Chains neighbours, A to B then B to C, which sets the whole order.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

bool TFilterForm::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QRadioButton*>(watched);
  // Acts only when an unchecked radio button gains focus; all other events pass through.
  if (button == nullptr || event->type() != QEvent::FocusIn || button->isChecked()) return false;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  // Focus from the mouse or the program is left alone, so a click still reaches its button.
  if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return false;
  // Moves focus to the checked button in the same box and swallows this event; with none checked,
  // focus stays.
  for (QRadioButton* sibling : button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    if (sibling->isChecked()) {
      sibling->setFocus(reason);
      return true;
    }
  }
  return false;
}

void TFilterForm::btResetClick() {
  // Entries are reset before the check boxes, because setting entries fires SizeChanged and
  // DateChanged, which tick the boxes.
  ddFromSizeUnits_->setCurrentIndex(0);
  ddToSizeUnits_->setCurrentIndex(0);
  edFromSize_->clear();
  edToSize_->clear();
  // Undoes any widening made by ShowNumber.
  edFromSize_->setMaxLength(kSizeDigits);
  edToSize_->setMaxLength(kSizeDigits);
  const QDate today = QDate::currentDate();
  for (TDateGroup& date : dates_) {
    // From starts at 00:00:00 today and To ends at 23:59:59, so the default absolute range is one
    // whole day.
    date.fromDate->setDate(today);
    date.fromTime->setTime(QTime(0, 0, 0));
    date.toDate->setDate(today);
    date.toTime->setTime(QTime(23, 59, 59));
    date.relative->setChecked(true);
    date.within->setMaxLength(kAmountDigits);
    // Default relative range is within 1 of the years item; if no item reads years, findText gives
    // -1 and the list shows nothing.
    date.within->setText("1");
    date.units->setCurrentIndex(date.units->findText("years"));
  }
  for (TAttributeGroup* attribute : {&archive_, &readOnly_, &system_, &hidden_, &compressed_}) {
    attribute->either->setChecked(true);
  }
  ckSize_->setChecked(false);
  for (TDateGroup& date : dates_) date.check->setChecked(false);
  ckAttributes_->setChecked(false);
  // Runs after the boxes are cleared, so the message and OK match the reset state.
  Changed();
}

void TFilterForm::FormCreate() {
  // The reset supplies defaults for any part the stored filter leaves open.
  btResetClick();
  const search::TFileFilter filter = dataMod_.FileFilter();
  // A minimum of 0 and a maximum of INT64_MAX mean no bound, so those boxes stay empty; SizeOf
  // reads empty back as the same values.
  if (filter.FilterMinSize != 0) {
    // Number and Unit index are shown as given; SizeOf multiplies back by 1024 for each unit step.
    const search::TReducedSize from = search::ReduceSize(filter.FilterMinSize);
    ShowNumber(edFromSize_, QString::number(from.Number));
    ddFromSizeUnits_->setCurrentIndex(from.Unit);
  }
  if (filter.FilterMaxSize != INT64_MAX) {
    const search::TReducedSize to = search::ReduceSize(filter.FilterMaxSize);
    ShowNumber(edToSize_, QString::number(to.Number));
    ddToSizeUnits_->setCurrentIndex(to.Unit);
  }
  const auto parts = filter.DateParts();
  // Loads each date group from the part with the same index.
  for (int kind = kCreated; kind <= kAccessed; ++kind) LoadDateGroup(dates_[kind], parts[kind]);
  SetState(archive_, filter.FilterAttributeArchive);
  SetState(readOnly_, filter.FilterAttributeReadOnly);
  SetState(system_, filter.FilterAttributeSystem);
  SetState(hidden_, filter.FilterAttributeHidden);
  SetState(compressed_, filter.FilterAttributeCompressed);

  // Set last, overriding the ticks the loads above caused.
  ckSize_->setChecked(filter.FilterUseSize);
  for (int kind = kCreated; kind <= kAccessed; ++kind) dates_[kind].check->setChecked(parts[kind].Use);
  ckAttributes_->setChecked(filter.FilterUseAttribute);
  Changed();
}

void TFilterForm::LoadDateGroup(TDateGroup& date, const search::TFileFilter::TDatePart& part) {
  (part.Relative ? date.relative : date.absolute)->setChecked(true);
  // The amount is shown even when the absolute set is chosen, so switching sets keeps it.
  ShowNumber(date.within, QString::number(part.RelativeAmount));
  for (int i = 0; i < date.units->count(); ++i) {
    // Matches the unit text ignoring case; with no match the reset default stays.
    if (date.units->itemText(i).compare(DisplayString(part.RelativeUnits), Qt::CaseInsensitive) == 0) {
      date.units->setCurrentIndex(i);
    }
  }
  // The open bounds kMinDateTime and kMaxDateTime leave the pickers at today's reset times.
  if (part.Min != search::kMinDateTime) {
    date.fromDate->setDate(DateOfDay(part.Min));
    date.fromTime->setTime(TimeOfDay(part.Min));
  }
  if (part.Max != search::kMaxDateTime) {
    date.toDate->setDate(DateOfDay(part.Max));
    date.toTime->setTime(TimeOfDay(part.Max));
  }
}

void TFilterForm::SizeChanged() {
  // Any edit in the size row turns size filtering on.
  ckSize_->setChecked(true);
  Changed();
}

void TFilterForm::DateChanged(TDateKind kind) {
  dates_[kind].check->setChecked(true);
  // Any date edit, including a switch of sets, turns that group's filtering on.
  Changed();
}

void TFilterForm::AttributeChange() { ckAttributes_->setChecked(true); }

void TFilterForm::RelativeAbsoluteClick(TDateKind kind) {
  TDateGroup& date = dates_[kind];
  // Shows page 1 for absolute and page 0 for relative.
  date.sets->setCurrentIndex(date.absolute->isChecked() ? 1 : 0);
  DateChanged(kind);
}

QString TFilterForm::Problem() const {
  // Empty boxes read as 0 and INT64_MAX, the open range.
  const std::optional<int64_t> from = SizeOf(edFromSize_, ddFromSizeUnits_, 0);
  const std::optional<int64_t> to = SizeOf(edToSize_, ddToSizeUnits_, INT64_MAX);
  // Every entry is written on OK, so one that is no number is refused even in an unused group.
  if (!from || !to) return texts::kSizeNotANumber;
  // Order and room are tested only while size filtering is on; from 2 in the second unit to 1000
  // in the first gives 2048 > 1000 and is refused.
  if (ckSize_->isChecked() && *from > *to) return texts::kSizeReversed;
  // Only a typed maximum of 0, in any unit, reaches this, since an empty box reads as INT64_MAX.
  if (ckSize_->isChecked() && *to <= 0) return texts::kSizeNoRoom;
  for (const TDateGroup& date : dates_) {
    // Tested in every group; a blank amount fails too, as WholeNumber gives nothing for it.
    if (!AmountOf(date.within)) return QString(texts::kAmountNotANumber).arg(date.name);
    // The absolute pickers are compared even when the group uses its relative set; equal bounds
    // pass.
    if (date.check->isChecked() && ToOf(date) < FromOf(date)) return QString(texts::kDatesReversed).arg(date.name);
  }
  return {};
}

void TFilterForm::Changed() {
  const QString problem = Problem();
  lbProblem_->setText(problem);
  // OK is enabled exactly while there is no message.
  btOk_->setEnabled(problem.isEmpty());
}

search::TFileFilter TFilterForm::FilterFromControls() const {
  search::TFileFilter filter;
  filter.FilterUseSize = ckSize_->isChecked();
  // btOkClick calls this only once Problem is empty, so these fallbacks do not take effect there.
  filter.FilterMinSize = SizeOf(edFromSize_, ddFromSizeUnits_, 0).value_or(0);
  filter.FilterMaxSize = SizeOf(edToSize_, ddToSizeUnits_, INT64_MAX).value_or(INT64_MAX);
  // Each entry of fields refers into filter, which the assignments below fill in.
  const auto fields = filter.DatePartFields();
  for (int kind = kCreated; kind <= kAccessed; ++kind) {
    const TDateGroup& date = dates_[kind];
    const search::TFileFilter::TDatePartFields& field = fields[kind];
    field.Use = date.check->isChecked();
    field.Relative = date.relative->isChecked();
    field.RelativeAmount = AmountOf(date.within).value_or(0);
    // The unit is stored as its shown text; LoadDateGroup matches it back ignoring case.
    field.RelativeUnits = EngineString(date.units->currentText());
    // Both absolute bounds are stored whichever set is chosen, so they survive a later switch.
    field.Min = FromOf(date);
    field.Max = ToOf(date);
  }
  filter.FilterUseAttribute = ckAttributes_->isChecked();
  filter.FilterAttributeArchive = StateOf(archive_);
  filter.FilterAttributeReadOnly = StateOf(readOnly_);
  filter.FilterAttributeSystem = StateOf(system_);
  filter.FilterAttributeHidden = StateOf(hidden_);
  filter.FilterAttributeCompressed = StateOf(compressed_);
  return filter;
}

// A failing write is reported; what was written stays, and the dialog still closes with OK so
// that the main window shows the filter as it now is.
void TFilterForm::btOkClick() {
  // btOkClick is public, so it checks again instead of trusting the state of the button.
  if (!Problem().isEmpty()) return;
  try {
    dataMod_.SetFileFilter(FilterFromControls());
  } catch (const std::exception& error) {
    ShowMessageDialog(DisplayString(error.what()), TMessageKind::Error, {TMessageButton::OK}, 0, this);
  }
  accept();
}

std::optional<int64_t> TFilterForm::SizeOf(const QLineEdit* edit, const QComboBox* units, int64_t whenEmpty) const {
  // Blank text yields whenEmpty, so an empty From means 0 and an empty To means no limit.
  if (edit->text().trimmed().isEmpty()) return whenEmpty;
  const std::optional<int64_t> number = WholeNumber<int64_t>(edit->text());
  if (!number) return std::nullopt;
  int64_t size = *number;
  // One multiplication by 1024 per unit step: 5 at index 2 is 5 x 1024 x 1024 = 5242880; leaving
  // the int64_t range gives nothing, which Problem reports as not a number.
  for (int i = 0; i < units->currentIndex(); ++i) {
    if (__builtin_mul_overflow(size, int64_t{1024}, &size)) return std::nullopt;
  }
  return size;
}

std::optional<int32_t> TFilterForm::AmountOf(const QLineEdit* edit) { return WholeNumber<int32_t>(edit->text()); }

// Both bounds read the absolute pickers only, whatever set is shown.
double TFilterForm::FromOf(const TDateGroup& date) { return DayNumberOf(date.fromDate->date(), date.fromTime->time()); }

double TFilterForm::ToOf(const TDateGroup& date) { return DayNumberOf(date.toDate->date(), date.toTime->time()); }

uint8_t TFilterForm::StateOf(const TAttributeGroup& attribute) {
  // With no button checked the attribute reads as either.
  if (attribute.set->isChecked()) return search::kAttributeSet;
  if (attribute.notSet->isChecked()) return search::kAttributeNotSet;
  return search::kAttributeEither;
}

void TFilterForm::SetState(TAttributeGroup& attribute, uint8_t state) {
  // Any state other than set or not-set selects either.
  QRadioButton* button = state == search::kAttributeSet      ? attribute.set
                         : state == search::kAttributeNotSet ? attribute.notSet
                                                             : attribute.either;
  button->setChecked(true);
}
