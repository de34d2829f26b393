/*
 * Provides an editable combo box for one search criterion. Its list holds recent values, shown
 * with DisplayString. An event filter on the line edit reports mouse presses as Clicked, and
 * Enter, from either the line edit or the combo, becomes EnterPressed unless the popup is open.
 * Auto-completion can be turned on to complete inline from the recent items.
 */
#include "search/ui/CriteriaComboBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

#include "search/engine/criteria/RecentValues.h"
#include "search/widgets/ByteText.h"

TCriteriaComboBox::TCriteriaComboBox(const QString& name, QWidget* parent) : QComboBox(parent) {
  setObjectName(name);
  setEditable(true);
  // With NoInsert, pressing Enter never adds the typed text to the list, so the list holds only
  // what FillRecentBox puts there.
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(static_cast<int>(search::kRecentValuesLimit));
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(8);
  lineEdit()->installEventFilter(this);
}

void TCriteriaComboBox::FillRecentBox(const std::vector<std::string>& values) {
  // The typed text is kept so that it survives when the new list is empty.
  const QString text = currentText();
  QStringList items;
  items.reserve(static_cast<qsizetype>(values.size()));
  for (const std::string& value : values) items << DisplayString(value);
  // The line edit's signals are silenced while the items are replaced, so the interim texts from
  // clear() and addItems() are not reported.
  if (lineEdit() != nullptr) lineEdit()->blockSignals(true);
  clear();
  addItems(items);
  if (lineEdit() != nullptr) lineEdit()->blockSignals(false);
  SetText(items.isEmpty() ? text : items.front());
}

void TCriteriaComboBox::SetText(const QString& text) {
  setEditText(text);
  // Setting the cursor to 0 shows the start of a text too long for the box.
  if (lineEdit() != nullptr) lineEdit()->setCursorPosition(0);
}

void TCriteriaComboBox::SetAutoComplete(bool on) {
  if (on == (completer() != nullptr)) return;
  if (!on) {
    setCompleter(nullptr);
    return;
  }
  // The completer reads the combo's own model, so it offers the recent items, matched without
  // regard to case.
  auto* completion = new QCompleter(model(), this);
  completion->setCaseSensitivity(Qt::CaseInsensitive);
  completion->setCompletionMode(QCompleter::InlineCompletion);
  setCompleter(completion);
}

bool TCriteriaComboBox::TakeEnter(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter with the popup open is left to the combo to pick the highlighted item.
  if (!enter || view()->isVisible()) return false;
  event->accept();
  emit EnterPressed();
  return true;
}

void TCriteriaComboBox::keyPressEvent(QKeyEvent* event) {
  if (!TakeEnter(event)) QComboBox::keyPressEvent(event);
}

// Enter is taken before the line edit sees it: with its text selected (as at start, or with an
// inline completion shown) the line edit would keep Enter for itself.
bool TCriteriaComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) emit Clicked();
  if (watched == lineEdit() && event->type() == QEvent::KeyPress && TakeEnter(static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QComboBox::eventFilter(watched, event);
}
