/*
 * Builds the forms' labels and check boxes with object names set, and gives a control one hint
 * text for both its tooltip and its status tip.
 */
#include "search/widgets/FormKit.h"

QLabel* MakeLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  if (name != nullptr) label->setObjectName(name);
  if (buddy != nullptr) label->setBuddy(buddy);
  return label;
}

QCheckBox* MakeCheckBox(const char* name, const QString& caption, QWidget* parent) {
  return MakeNamed<QCheckBox>(name, caption, parent);
}

void SetHint(QWidget* widget, const QString& hint) {
  widget->setToolTip(hint);
  widget->setStatusTip(hint);
}
