/*
 * Converts stored font settings (name, point size, four style flags) to a QFont and back, and
 * formats a font as label text. It also runs the platform font dialog, leaving the font unchanged
 * when the dialog is cancelled. StylesOf reads back the four flags that StoredFont sets, and
 * LimitFontSize clamps a size into the range the dialogs offer.
 */
#include "search/widgets/PreferencesFont.h"

#include <QFontDialog>
#include <algorithm>

#include "search/widgets/ByteText.h"

namespace {

// "%1, %2" with the font name and size, then the styles present.
constexpr const char* kFontDescription = "%1, %2";
constexpr const char* kBold = ", bold";
constexpr const char* kItalic = ", italic";
constexpr const char* kUnderline = ", underline";
constexpr const char* kStrikeOut = ", strike-out";

}  // namespace

QFont StoredFont(const std::string& name, int size, const TFontStyles& styles) {
  QFont font(DisplayString(name));
  // Sizes of zero or less become 1, since Qt does not accept non-positive point sizes.
  font.setPointSize(std::max(size, 1));
  font.setBold(styles.Bold);
  font.setItalic(styles.Italic);
  font.setUnderline(styles.Underline);
  font.setStrikeOut(styles.StrikeOut);
  return font;
}

TFontStyles StylesOf(const QFont& font) { return TFontStyles{font.bold(), font.italic(), font.underline(), font.strikeOut()}; }

QString FontDescription(const QFont& font) {
  // E.g. family Courier New, size 10 and bold gives "Courier New, 10, bold"; the styles follow in
  // this fixed order.
  QString text = QString(kFontDescription).arg(font.family()).arg(font.pointSize());
  if (font.bold()) text += kBold;
  if (font.italic()) text += kItalic;
  if (font.underline()) text += kUnderline;
  if (font.strikeOut()) text += kStrikeOut;
  return text;
}

// E.g. 3 becomes 5 and 40 becomes 30.
void LimitFontSize(QFont& font) { font.setPointSize(std::clamp(font.pointSize(), kSmallestFontSize, kLargestFontSize)); }

bool RunFontDialog(QWidget* owner, QFont& font) {
  bool ok = false;
  // `font` is the dialog's starting font and stays untouched unless OK is pressed.
  const QFont chosen = QFontDialog::getFont(&ok, font, owner, QString(), QFontDialog::FontDialogOptions());
  if (!ok) return false;
  font = chosen;
  return true;
}
