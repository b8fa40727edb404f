/*
 * Reads the system clock and converts between epoch seconds and calendar fields. Local time uses
 * the machine's time zone, while the ISO text functions work in UTC, so their results do not
 * depend on where they run.
 */
#include "platform/services/Clock.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <ctime>
#include <fmt/format.h>

namespace rc {

int64_t SystemClock::now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::localTime() const {
  const std::time_t t = static_cast<std::time_t>(now());
  std::tm tm{};
  localtime_r(&t, &tm);
  // Years in tm count from 1900 and months from 0. A leap second, 60, is held at 59.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)};
}

std::optional<int64_t> parseIsoTime(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // The extra %c catches trailing text: a seventh match means something follows the seconds.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return {};
  if (text.size() != 19 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0)
    return {};
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // timegm reads the fields as UTC, where mktime would apply the local zone.
  return static_cast<int64_t>(timegm(&tm));
}

std::string formatIsoTime(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace rc
