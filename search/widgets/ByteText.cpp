/*
 * Turns raw bytes into display text, reading valid UTF-8 sequences as characters and every other
 * byte as the Latin-1 character of its value.
 */
#include "search/widgets/ByteText.h"

#include <string>

#include "search/engine/bytes/Utf8.h"

QString DisplayString(std::string_view bytes) {
  size_t firstHigh = 0;
  while (firstHigh < bytes.size() && static_cast<unsigned char>(bytes[firstHigh]) < 0x80) ++firstHigh;
  // Pure ASCII takes the fast path, being identical in Latin-1 and UTF-8.
  if (firstHigh == bytes.size()) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));

  QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(firstHigh));
  text.reserve(static_cast<qsizetype>(bytes.size()));
  size_t at = firstHigh;
  while (at < bytes.size()) {
    // A byte that starts no valid sequence (ASCII included) shows as itself.
    const size_t length = search::Utf8CharLength(bytes, at);
    if (length == 1) {
      text += QChar(static_cast<unsigned char>(bytes[at]));
      ++at;
      continue;
    }
    // Only whole sequences of the length Utf8CharLength reports are decoded here.
    text += QString::fromUtf8(bytes.data() + at, static_cast<qsizetype>(length));
    at += length;
  }
  return text;
}

// The reverse direction encodes as UTF-8, so invalid bytes shown as Latin-1 come back as two-byte
// sequences.
std::string EngineString(const QString& text) { return text.toStdString(); }
