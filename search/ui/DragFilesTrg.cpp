/*
 * Makes one widget accept dropped files by filtering its events. SetTarget moves the filter from
 * the old widget to the new one and forgets the widget when it is destroyed; eventFilter accepts
 * drags that carry a text/uri-list, and on a drop turns that list into local paths with FileNames,
 * stores them and then calls OnDrop.
 */
#include "search/ui/DragFilesTrg.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include "platform/shell/FileUri.h"

TDragFilesTrg::TDragFilesTrg(QObject* parent) : QObject(parent) {}

void TDragFilesTrg::SetTarget(QWidget* target) {
  // Passing the same widget again returns early, so the filter and the destroyed connection are
  // not added twice.
  if (target == target_) return;
  if (target_ != nullptr) target_->removeEventFilter(this);
  target_ = target;
  if (target_ == nullptr) return;
  target_->installEventFilter(this);
  target_->setAcceptDrops(true);
  // Clears the pointer when the widget dies, so a later SetTarget does not call removeEventFilter
  // on it.
  connect(target_, &QObject::destroyed, this, [this] { target_ = nullptr; });
}

std::vector<std::string> TDragFilesTrg::FileNames(const QMimeData& data) {
  std::vector<std::string> names;
  const QByteArray list = data.data("text/uri-list");
  for (const QByteArray& line : list.split('\n')) {
    const QByteArray uri = line.trimmed();
    // Blank lines and lines starting with # are skipped; addresses PathFromFileUri rejects are
    // dropped without notice.
    if (uri.isEmpty() || uri.startsWith('#')) continue;
    std::string path;
    if (platform::shell::PathFromFileUri(uri.toStdString(), path)) names.push_back(path);
  }
  return names;
}

bool TDragFilesTrg::eventFilter(QObject* watched, QEvent* event) {
  if (watched != target_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      // Returning false hands other payloads on to the widget itself.
      if (!drag->mimeData()->hasFormat("text/uri-list")) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!drop->mimeData()->hasFormat("text/uri-list")) return false;
      // The list is replaced, not appended, before OnDrop runs, so the handler sees just this
      // drop.
      droppedFiles_ = FileNames(*drop->mimeData());
      drop->acceptProposedAction();
      if (OnDrop) OnDrop();
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}
