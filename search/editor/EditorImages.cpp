/*
 * Turns an editor glyph name into an icon. A name of "Bookmark" plus one digit gets a small flag
 * drawn with that digit. Any other name is looked up in a fixed table, and its one or more theme
 * names are passed together to ThemeIcon. A name the table lacks yields a null QIcon.
 */
#include "search/editor/EditorImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

#include "search/widgets/IconTheme.h"

namespace {

// The table is a function-local static, so it is built on the first call and then shared by every
// later lookup.
const std::map<QString, QStringList>& ThemeNames() {
  static const std::map<QString, QStringList> names = {
      {"NEWFile", {"document-new"}},
      {"OPENFile", {"document-open"}},
      {"CloseFile", {"document-close", "window-close"}},
      {"SAVEFile", {"document-save"}},
      {"SAVEFileAS", {"document-save-as"}},
      {"SAVEALLfiles", {"document-save-all", "document-save"}},
      {"PREFERENCES", {"configure", "preferences-system"}},
      {"EXIT", {"application-exit", "window-close"}},
      {"UnDo", {"edit-undo"}},
      {"Cut", {"edit-cut"}},
      {"copytoclipboard", {"edit-copy"}},
      {"Paste", {"edit-paste"}},
      {"Delete", {"edit-delete"}},
      {"Find", {"edit-find"}},
      {"FindAgain", {"go-down-search", "edit-find"}},
      {"Replace", {"edit-find-replace"}},
      {"GotoLine", {"go-jump"}},
      {"HighLightWords", {"format-text-color", "draw-highlight"}},
      {"HighLightLines", {"format-fill-color", "view-list-text"}},
      {"Previous", {"go-up", "go-previous"}},
      {"Next", {"go-down", "go-next"}},
      {"Bookmark", {"bookmarks", "bookmark-new"}},
      {"HELPCHM", {"help-contents"}},
      {"TapeRecorder", {"media-record"}},
  };
  return names;
}

// A small flag carrying the bookmark's digit.
QIcon BookmarkFlag(int digit) {
  // The pixmap is filled transparent so only the flag shows. The path outlines a 16x16 banner
  // whose bottom edge is notched up to (8, 11).
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath flag;
  flag.moveTo(2.5, 1.5);
  flag.lineTo(13.5, 1.5);
  flag.lineTo(13.5, 14.5);
  flag.lineTo(8, 11);
  flag.lineTo(2.5, 14.5);
  flag.closeSubpath();
  painter.fillPath(flag, QColor(0x2E, 0x7D, 0xD2));
  painter.setPen(QColor(0x1B, 0x4F, 0x8A));
  painter.drawPath(flag);
  // setPixelSize overrides the 7-point size given to the constructor. The 12x10 text box at (2, 1)
  // keeps the digit in the flag's upper part, above the notch.
  QFont font("DejaVu Sans", 7, QFont::Bold);
  font.setPixelSize(9);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(2, 1, 12, 10), Qt::AlignCenter, QString::number(digit));
  return QIcon(pixmap);
}

}  // namespace

QIcon EditorImage(const QString& glyphName) {
  // Only a nine-character name takes this path: "Bookmark3" gives a flag showing 3. "Bookmark"
  // alone (8 characters) falls through to the table's entry, and "Bookmark12" (10 characters)
  // matches neither and gets an empty icon.
  if (glyphName.size() == 9 && glyphName.startsWith("Bookmark") && glyphName.back().isDigit()) {
    return BookmarkFlag(glyphName.back().digitValue());
  }
  const auto found = ThemeNames().find(glyphName);
  if (found == ThemeNames().end()) return {};
  return ThemeIcon(found->second);
}
