/*
 * Converts the last-seen record to JSON text and back. Reading checks shape, then each number's
 * range, then the calendar, and the first failure ends it with a reason.
 */
#include "rewards/AFKTime.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

std::optional<AFKTime> refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

bool isInt32(const nlohmann::json& value) {
  // Unsigned values are compared before any signed conversion, since one above the int64 range
  // would turn negative and could pass.
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  if (!value.is_number_integer()) return false;
  const int64_t v = value.get<int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

std::string afkTimeToText(const AFKTime& at) {
  nlohmann::json j = nlohmann::json::object();
  j["date"] = at.date;
  return j.dump();
}

std::optional<AFKTime> afkTimeFromText(const std::string& text, std::string* why) {
  // With exceptions turned off, malformed text yields a discarded value instead of throwing.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return refuse(why, "not JSON");
  if (!j.is_object()) return refuse(why, "not a JSON object");
  const auto date = j.find("date");
  if (date == j.end() || !date->is_array()) return refuse(why, "no \"date\" array");
  if (date->size() != 6) return refuse(why, "\"date\" does not hold six numbers");
  AFKTime at;
  for (size_t i = 0; i < 6; ++i) {
    if (!isInt32((*date)[i])) return refuse(why, "\"date\" holds something other than 32-bit integers");
    at.date[i] = (*date)[i].get<int>();
  }
  // Six integers can still form no date, such as month 13.
  if (!rc::isValidDateTime(at.dateTime())) return refuse(why, "\"date\" is not a valid date and time");
  return at;
}
