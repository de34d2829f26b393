/*
 * Pure helpers for the update check: they compare dotted versions, read "name=value" lines from
 * the version file and decide from calendar months whether a check is due. They also count days,
 * build the user agent and the version file address, test for web addresses, and cut a product
 * address down to its site.
 */
#include "search/ui/UpdateRules.h"

#include <QDate>
#include <charconv>
#include <cstdlib>
#include <optional>

#include "search/engine/TextRules.h"
#include "search/engine/bytes/AsciiFolding.h"

namespace {

// Every byte up to and including the space counts as blank, so control characters are trimmed too.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The numbers of a dotted version; nullopt when a part is not a decimal number.
std::optional<std::vector<unsigned long long>> VersionParts(std::string_view text) {
  std::vector<unsigned long long> parts;
  // Each dot-separated piece is trimmed, so " 1 . 2 " reads as 1 and 2.
  for (const std::string& piece : search::SplitText(Trim(text), ".")) {
    const std::string_view part = Trim(piece);
    unsigned long long number = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // An empty piece, a number too large for the type, or trailing non-digits such as in "2b"
    // makes the whole version unreadable.
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    parts.push_back(number);
  }
  return parts;
}

// Names are compared without regard to ASCII letter case.
bool SameName(std::string_view a, std::string_view b) { return search::AsciiLower(a) == search::AsciiLower(b); }

// The fixed day from which TodayDayNumber and IsUpdateCheckDue count their day numbers.
QDate DayZero() { return QDate(1899, 12, 30); }

}  // namespace

// Gives 1 when `announced` is newer, -1 when it is older, and 0 when they are equal or either is
// unreadable. Parts are compared as numbers, so "2.9" against "2.10" gives 1. Only the common
// length is compared, so "1.2" and "1.2.1" count as equal.
int CompareVersions(std::string_view own, std::string_view announced) {
  const auto ownParts = VersionParts(own);
  const auto announcedParts = VersionParts(announced);
  if (!ownParts || !announcedParts) return 0;
  const size_t shorter = std::min(ownParts->size(), announcedParts->size());
  for (size_t i = 0; i < shorter; ++i) {
    if ((*ownParts)[i] != (*announcedParts)[i]) return (*announcedParts)[i] > (*ownParts)[i] ? 1 : -1;
  }
  return 0;
}

// The first line whose trimmed name matches wins. The split is at the first '=', so a value may
// itself hold '='. Lines without '=' are skipped, and a missing name gives an empty string.
std::string GetVersionFileValue(const std::vector<std::string>& lines, std::string_view name) {
  for (const std::string& line : lines) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (SameName(Trim(std::string_view(line).substr(0, equals)), Trim(name))) {
      return std::string(Trim(std::string_view(line).substr(equals + 1)));
    }
  }
  return {};
}

// Due when the calendar month or year differs, so a check on the last day of one month allows
// another the next day.
bool IsUpdateCheckDue(int lastCheckDay, int today) {
  const QDate last = DayZero().addDays(lastCheckDay);
  const QDate now = DayZero().addDays(today);
  return last.year() != now.year() || last.month() != now.month();
}

int TodayDayNumber() { return static_cast<int>(DayZero().daysTo(QDate::currentDate())); }

std::string UpdateUserAgent(std::string_view programVersion) {
  std::string agent = "Vantrel Update Bot";
  // The version is appended, after " V", only when one is given.
  if (!programVersion.empty()) agent += " V" + std::string(programVersion);
  return agent;
}

std::string VersionFileAddress(const std::string& productAddress) {
  // A non-empty environment override replaces the address entirely.
  if (const char* overridden = std::getenv("VANTREL_UPDATE_URL"); overridden != nullptr && *overridden != '\0') {
    return overridden;
  }
  // "version.txt" is appended directly, so the product address must end with '/'; an empty address
  // gives an empty result.
  return productAddress.empty() ? std::string() : productAddress + "version.txt";
}

bool IsWebAddress(std::string_view address) {
  const std::string lower = search::AsciiLower(Trim(address));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

std::string MakerWebsiteAddress(const std::string& productAddress) {
  const size_t lastSlash = productAddress.rfind('/');
  // An address without any '/' gives an empty result.
  if (lastSlash == std::string::npos) return {};
  std::string rest = productAddress.substr(0, lastSlash + 1);
  std::string address;
  // Joins the first three '/'-separated items of the address up to its last slash, each followed
  // by '/'.
  for (int i = 0; i < 3; ++i) address += search::TakeFirstItem(rest, "/") + "/";
  return address;
}
