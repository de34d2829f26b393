#pragma once
// The small kit the windows build their forms with: widgets made with their component names
// (the names the tests find them by), labels bound to the box they caption, hints.

#include <QCheckBox>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <utility>

// A widget of the given type made with `args`, named `name`. Its parent (among `args`, or the
// layout it is put into) owns it.
template <typename Widget, typename... Args>
Widget* MakeNamed(const char* name, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)...);
  widget->setObjectName(name);
  return widget;
}

// A label named `name` (none for null); with a buddy, its mnemonic moves the focus there.
QLabel* MakeLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent);

// An unnamed label, bound to `buddy` when given; its parent is the layout it goes into.
inline QLabel* MakeCaption(const QString& caption, QWidget* buddy = nullptr) {
  return MakeLabel(nullptr, caption, buddy, nullptr);
}

QCheckBox* MakeCheckBox(const char* name, const QString& caption, QWidget* parent);

// A hint shows as the control's tooltip and, while hints are on, in the status bar.
void SetHint(QWidget* widget, const QString& hint);
