// Tested by tests/engine/FileFilterTest.cpp (the relative date ranges).

#include "search/engine/filter/RelativeDate.h"

#include <algorithm>
#include <cstdint>

#include "search/engine/TextRules.h"
#include "search/engine/bytes/AsciiFolding.h"
#include "search/engine/filter/CalendarDate.h"

namespace search {
namespace {

// Upper-cases the unit and drops one trailing S, so "minutes", "Minute" and "MINUTES" all give
// "MINUTE".
std::string UnitWord(const std::string& unit) {
  std::string word = AsciiUpper(unit);
  if (!word.empty() && word.back() == 'S') word.pop_back();
  return word;
}

// The date at 00:00, its day limited to the month's length; before year 1 the smallest date-time.
double StartOfDate(TCalendarDate date) {
  if (date.Year < 1) return kMinDateTime;
  // Clamping keeps a shifted date real: 31 March less one month is 31 February, which becomes 28
  // or 29 February.
  date.Day = std::min(date.Day, DaysInMonth(date.Year, date.Month));
  return DayNumberOfDate(date);
}

double SecondsBefore(int64_t seconds, const TMoment& now) {
  // Subtracts on the UTC clock, keeps the nanoseconds, and then reads the local time of the
  // result.
  return MomentAt(now.UtcSeconds - seconds, now.Nanoseconds).Local;
}

double MonthsBefore(int amount, double now) {
  TCalendarDate date = DateOfDayNumber(now);
  // Example: 5 months before March gives month -2, which the loop turns into October of the year
  // before; 14 months takes one year here and then 2 months.
  date.Year -= amount / 12;
  date.Month -= amount % 12;
  while (date.Month <= 0) {
    date.Month += 12;
    date.Year -= 1;
  }
  return StartOfDate(date);
}

double YearsBefore(int amount, double now) {
  TCalendarDate date = DateOfDayNumber(now);
  date.Year -= amount;
  return StartOfDate(date);
}

}  // namespace

double RelativeDate(int amount, const std::string& unit, const TMoment& now) {
  // A negative amount counts as 0, so the result is never later than now.
  amount = std::max(amount, 0);
  const std::string word = UnitWord(unit);
  // The product is taken in 64 bits because amount * 3600 can overflow an int.
  if (word == "MINUTE") return SecondsBefore(int64_t{amount} * 60, now);
  if (word == "HOUR") return SecondsBefore(int64_t{amount} * 3600, now);
  // Local counts in days, so days and weeks keep the time of day, while months and years start at
  // 00:00.
  if (word == "DAY") return now.Local - amount;
  if (word == "WEEK") return now.Local - 7.0 * amount;
  if (word == "MONTH") return MonthsBefore(amount, now.Local);
  if (word == "YEAR") return YearsBefore(amount, now.Local);
  // A unit that names none of these gives now itself.
  return now.Local;
}

}  // namespace search
