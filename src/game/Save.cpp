/*
 * Converts the game record to compact JSON text and back, both driven by the one table of named
 * member pointers. Writing walks the table, so its order is the order in the text; reading walks
 * the document and looks each key up in the table. Each member's type selects the matching reader
 * or writer at compile time. Reading is all or nothing: the first bad member rejects the whole
 * record and its reason travels back through why.
 */
#include "game/Save.h"

#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

namespace {

// Appends `[a,b,...]` without any whitespace.
template <size_t N>
void appendArray(fmt::memory_buffer& out, const std::array<int, N>& values) {
  out.push_back('[');
  for (size_t i = 0; i < N; ++i) {
    if (i != 0) out.push_back(',');
    fmt::format_to(std::back_inserter(out), "{}", values[i]);
  }
  out.push_back(']');
}

const char* boolText(bool value) { return value ? "true" : "false"; }

// Reads one 32-bit integer member; false with a reason when it is not one.
bool readInt(const nlohmann::json& value, const std::string& what, int& out, std::string& why) {
  // The JSON library keeps parsed non-negative integers as unsigned and negative ones as signed,
  // so each kind is compared in its own 64-bit type before narrowing. 2147483647 passes and
  // 2147483648 is refused; 3.0 is a float and counts as no integer.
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

// The length must match exactly; a shorter array is not padded. Elements are named by position in
// the reason, such as items[3].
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
  // Filled aside first, so a bad element leaves out untouched.
  std::array<int, N> read{};
  for (size_t i = 0; i < N; ++i)
    if (!readInt(value[i], fmt::format("{}[{}]", what, i), read[i], why)) return false;
  out = read;
  return true;
}

// Reads every member the record knows; unknown members are left alone.
bool readMembers(const nlohmann::json& doc, Save& save, std::string& why) {
  for (const auto& item : doc.items()) {
    // Named copies, since a lambda may not capture a structured binding in every compiler we build with.
    const std::string key = item.key();
    const nlohmann::json& value = item.value();
    const SaveField* field = nullptr;
    for (const SaveField& f : saveFields())
      if (key == f.name) field = &f;
    // An unknown key is skipped rather than refused, so text with extra members still loads; those
    // members are absent when the record is written again.
    if (!field) continue;
    // The visitor is compiled once for each member pointer type in the variant. A new type in
    // SaveField would fall into the last branch, which accepts only int arrays.
    const bool ok = std::visit(
        [&](auto member) {
          auto& target = save.*member;
          if constexpr (std::is_same_v<std::decay_t<decltype(target)>, bool>)
            return readBool(value, key, target, why);
          else if constexpr (std::is_same_v<std::decay_t<decltype(target)>, int>)
            return readInt(value, key, target, why);
          else
            return readArray(value, key, target, why);
        },
        field->member);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// The order and spelling here are the save format: moving an entry changes the written text, and
// renaming one makes stored values under the old name count as unknown.
const std::vector<SaveField>& saveFields() {
  static const std::vector<SaveField> fields = {
      {"firstTime", &Save::firstTime},
      {"tutorial", &Save::tutorial},
      {"tutorialBought", &Save::tutorialBought},
      {"money", &Save::money},
      {"gems", &Save::gems},
      {"items", &Save::items},
      {"itemsU", &Save::itemsU},
      {"DPS", &Save::DPS},
      {"upgrades", &Save::upgrades},
      {"multiplier", &Save::multiplier},
      {"lastOpenedLevel", &Save::lastOpenedLevel},
  };
  return fields;
}

std::string saveToText(const Save& save) {
  fmt::memory_buffer out;
  out.push_back('{');
  for (const SaveField& field : saveFields()) {
    // The opening brace already makes the size 1, so only the first member goes without a comma.
    if (out.size() > 1) out.push_back(',');
    const std::string_view name(field.name);
    out.push_back('"');
    // Names are written without escaping, so a name in the table must not contain quotes or
    // backslashes.
    out.append(name.data(), name.data() + name.size());
    out.append(std::string_view("\":"));
    std::visit(
        [&](auto member) {
          const auto& value = save.*member;
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
            fmt::format_to(std::back_inserter(out), "{}", boolText(value));
          else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>)
            fmt::format_to(std::back_inserter(out), "{}", value);
          else
            appendArray(out, value);
        },
        field.member);
  }
  out.push_back('}');
  return fmt::to_string(out);
}

std::optional<Save> saveFromText(const std::string& text, std::string* error) {
  std::string why;
  // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
  // first below.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // Starts from the defaults, which members absent from the text keep: "{}" yields a new player's
  // record with 50 money.
  Save save;
  if (doc.is_discarded()) {
    why = "the text is not JSON";
  } else if (!doc.is_object()) {
    why = "the text is not a JSON object";
  } else if (readMembers(doc, save, why)) {
    return save;
  }
  // The reason is written only on failure; after a success the caller's string is unchanged.
  if (error) *error = why;
  return std::nullopt;
}
