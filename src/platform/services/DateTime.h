#pragma once
// A local wall-clock date and time as its six fields, and calendar arithmetic on them.
#include <cstdint>

namespace rc {

// Year, month 1-12, day of the month, hour 0-23, minute and second, as a wall clock shows them.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DateTime&) const = default;
};

// True when the fields name a real moment between year 1 and year 9999 (Gregorian calendar throughout).
bool isValidDateTime(const DateTime& t);

// The first and last seconds of that span, counted from 1970-01-01 00:00:00: 0001-01-01T00:00:00 and
// 9999-12-31T23:59:59. A clock never leaves them, so every time the game stores reads back.
inline constexpr int64_t earliestSeconds = -62135596800;
inline constexpr int64_t latestSeconds = 253402300799;

// Seconds from `from` to `to` by calendar arithmetic on the fields alone: no time zone, no daylight saving.
// Both must be valid.
int64_t secondsBetween(const DateTime& from, const DateTime& to);

// The fields of a count of seconds since 1970-01-01 00:00:00 read on the same calendar (no time zone).
DateTime dateTimeFromSeconds(int64_t seconds);
// The inverse: the seconds from 1970-01-01 00:00:00 to the given fields.
int64_t secondsFromDateTime(const DateTime& t);

}  // namespace rc
