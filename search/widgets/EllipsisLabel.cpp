/*
 * Shortens a path in its middle with "...", keeping the file name whole where possible.
 * TEllipsisLabel calls ElidePath with a pixel-width test each time it paints.
 */
#include "search/widgets/EllipsisLabel.h"

#include <QPainter>

namespace {
const QString kEllipsis = QStringLiteral("...");
}

QString ElidePath(const QString& text, const std::function<bool(const QString&)>& fits) {
  if (fits(text)) return text;
  // Both '/' and '\\' count as separators.
  const qsizetype lastSeparator = std::max(text.lastIndexOf('/'), text.lastIndexOf('\\'));
  // The tail keeps its leading separator. Without any separator, the whole text is the tail and
  // the head is empty.
  const QString tail = lastSeparator >= 0 ? text.mid(lastSeparator) : text;
  const QString head = lastSeparator >= 0 ? text.left(lastSeparator) : QString();

  if (fits(kEllipsis + tail)) {
    // The longest beginning that still fits: binary search over its length.
    qsizetype low = 0;
    qsizetype high = head.size();
    while (low < high) {
      // Rounding up ensures that `low = middle` always moves, so the search ends.
      const qsizetype middle = (low + high + 1) / 2;
      // For example, with a 10-character head, middle is first 5, then 8 or 3, narrowing to the
      // longest head that fits.
      if (fits(head.left(middle) + kEllipsis + tail)) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    return head.left(low) + kEllipsis + tail;
  }
  // Not even the file name fits: keep as much of its end as will.
  qsizetype keep = tail.size();
  while (keep > 0 && !fits(kEllipsis + tail.right(keep))) --keep;
  // The result is empty when not even "..." with one character fits.
  return keep > 0 ? kEllipsis + tail.right(keep) : QString();
}

TEllipsisLabel::TEllipsisLabel(QWidget* parent) : QWidget(parent) {
  // The width is left to the layout, while the height is fixed to one line.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TEllipsisLabel::setText(const QString& text) {
  // An unchanged text skips the repaint.
  if (text == text_) return;
  text_ = text;
  update();
}

QString TEllipsisLabel::ShownText() const {
  const QFontMetrics metrics = fontMetrics();
  const int width = contentsRect().width();
  // A candidate fits when its pixel width is at most the contents width.
  return ElidePath(text_, [&](const QString& candidate) { return metrics.horizontalAdvance(candidate) <= width; });
}

// The preferred width is the whole text unshortened, and the minimum width is zero.
QSize TEllipsisLabel::sizeHint() const { return {fontMetrics().horizontalAdvance(text_), fontMetrics().height()}; }

QSize TEllipsisLabel::minimumSizeHint() const { return {0, fontMetrics().height()}; }

void TEllipsisLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ShownText());
}
