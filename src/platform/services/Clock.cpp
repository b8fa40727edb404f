/*
 * Reads the system clock as epoch seconds and as local date fields, and converts between epoch
 * seconds and one fixed ISO text form. Parsing and formatting both work in UTC; only the local
 * time goes through the machine's time zone.
 */
#include "platform/services/Clock.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cctype>
#include <string_view>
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
  // A tm counts years from 1900 and months from 0. A leap second, 60, becomes 59 to stay in
  // DateTime's range.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)};
}

std::optional<int64_t> parseIsoTime(const std::string& text) {
  // Exactly the form, digit by digit: no signs, spaces or short fields, and only days the calendar has.
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != shape.size()) return {};
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return {};
  auto field = [&](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
  const DateTime t{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
  // The shape check lets 2023-02-30T10:00:00 through, as it tests digits only; the calendar
  // refuses it here.
  if (!isValidDateTime(t)) return {};
  return secondsFromDateTime(t);
}

std::string formatIsoTime(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace rc
