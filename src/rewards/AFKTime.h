#pragma once
// The last-seen time record, stored under "at" as {"date":[year,month,day,hour,minute,second]}.
#include <array>
#include <optional>
#include <string>

#include "platform/services/DateTime.h"

// The stored setting that holds the record.
inline const std::string afkTimeKey = "at";

struct AFKTime {
  // Year, month, day, hour, minute and second of the last pause or quit, local wall-clock time.
  // A record never written holds the earliest time there is: year 1, January 1, 00:00:00.
  std::array<int, 6> date{1, 1, 1, 0, 0, 0};

  rc::DateTime dateTime() const { return {date[0], date[1], date[2], date[3], date[4], date[5]}; }
  void setDateTime(const rc::DateTime& t) { date = {t.year, t.month, t.day, t.hour, t.minute, t.second}; }
};

// The compact stored text, no spaces.
std::string afkTimeToText(const AFKTime& at);

// Reads a stored record; empty with a reason unless the text is an object whose "date" holds six
// 32-bit integers that form a valid date and time.
std::optional<AFKTime> afkTimeFromText(const std::string& text, std::string* why = nullptr);
