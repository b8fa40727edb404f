#include "game/Save.h"

#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// Appends `,"name":[a,b,...]` style arrays without any whitespace.
template <size_t N>
void appendArray(fmt::memory_buffer& out, const char* name, const std::array<int, N>& values) {
  fmt::format_to(std::back_inserter(out), ",\"{}\":[", name);
  for (size_t i = 0; i < N; ++i) {
    if (i != 0) out.push_back(',');
    fmt::format_to(std::back_inserter(out), "{}", values[i]);
  }
  out.push_back(']');
}

const char* boolText(bool value) { return value ? "true" : "false"; }

// Reads one 32-bit integer member; false with a reason when it is not one.
bool readInt(const nlohmann::json& value, const std::string& what, int& out, std::string& why) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto u = value.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        out = static_cast<int>(u);
        return true;
      }
    } else {
      const auto s = value.get<int64_t>();
      if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(s);
        return true;
      }
    }
    why = fmt::format("\"{}\" is outside the 32-bit range", what);
    return false;
  }
  why = fmt::format("\"{}\" is not an integer", what);
  return false;
}

bool readBool(const nlohmann::json& value, const std::string& what, bool& out, std::string& why) {
  if (!value.is_boolean()) {
    why = fmt::format("\"{}\" is not true or false", what);
    return false;
  }
  out = value.get<bool>();
  return true;
}

template <size_t N>
bool readArray(const nlohmann::json& value, const std::string& what, std::array<int, N>& out, std::string& why) {
  if (!value.is_array()) {
    why = fmt::format("\"{}\" is not an array", what);
    return false;
  }
  if (value.size() != N) {
    why = fmt::format("\"{}\" has {} elements, not {}", what, value.size(), N);
    return false;
  }
  std::array<int, N> read{};
  for (size_t i = 0; i < N; ++i)
    if (!readInt(value[i], fmt::format("{}[{}]", what, i), read[i], why)) return false;
  out = read;
  return true;
}

// Reads every member the record knows; unknown members are left alone.
bool readMembers(const nlohmann::json& doc, Save& save, std::string& why) {
  for (const auto& [key, value] : doc.items()) {
    bool ok = true;
    if (key == "firstTime") ok = readBool(value, key, save.firstTime, why);
    else if (key == "tutorial") ok = readBool(value, key, save.tutorial, why);
    else if (key == "tutorialBought") ok = readBool(value, key, save.tutorialBought, why);
    else if (key == "money") ok = readInt(value, key, save.money, why);
    else if (key == "gems") ok = readInt(value, key, save.gems, why);
    else if (key == "items") ok = readArray(value, key, save.items, why);
    else if (key == "itemsU") ok = readArray(value, key, save.itemsU, why);
    else if (key == "DPS") ok = readInt(value, key, save.DPS, why);
    else if (key == "upgrades") ok = readArray(value, key, save.upgrades, why);
    else if (key == "multiplier") ok = readInt(value, key, save.multiplier, why);
    else if (key == "lastOpenedLevel") ok = readInt(value, key, save.lastOpenedLevel, why);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string saveToText(const Save& save) {
  fmt::memory_buffer out;
  fmt::format_to(std::back_inserter(out), "{{\"firstTime\":{},\"tutorial\":{},\"tutorialBought\":{},\"money\":{},\"gems\":{}",
                 boolText(save.firstTime), boolText(save.tutorial), boolText(save.tutorialBought), save.money,
                 save.gems);
  appendArray(out, "items", save.items);
  appendArray(out, "itemsU", save.itemsU);
  fmt::format_to(std::back_inserter(out), ",\"DPS\":{}", save.DPS);
  appendArray(out, "upgrades", save.upgrades);
  fmt::format_to(std::back_inserter(out), ",\"multiplier\":{},\"lastOpenedLevel\":{}}}", save.multiplier,
                 save.lastOpenedLevel);
  return fmt::to_string(out);
}

std::optional<Save> saveFromText(const std::string& text, std::string* error) {
  std::string why;
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  Save save;
  if (doc.is_discarded()) {
    why = "the text is not JSON";
  } else if (!doc.is_object()) {
    why = "the text is not a JSON object";
  } else if (readMembers(doc, save, why)) {
    return save;
  }
  if (error) *error = why;
  return std::nullopt;
}
