/*
 * Turns the record into compact JSON and back, both ways driven by the one table in saveFields,
 * which pairs each JSON name with a member of Save and, where needed, its range. std::visit picks
 * the writer or reader that fits the member's type. Reading starts from a default Save, so members
 * absent from the text keep their starting values and unknown ones are skipped. A known member
 * with a wrong type, size or range refuses the whole text, and the reason travels back through
 * why.
 */
#include "game/Save.h"

#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

#include "game/rules/Economy.h"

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

// Spelled as JSON literals, because readBool refuses 1 and 0.
const char* boolText(bool value) { return value ? "true" : "false"; }

// Reads one integer member that must lie within the field's values; false with a reason when it does not.
bool readInt(const nlohmann::json& value, const std::string& what, const SaveField& field, int& out,
             std::string& why) {
  // A number written with a fraction or exponent, such as 5.0, is parsed as floating point and
  // refused here.
  if (!value.is_number_integer()) {
    why = fmt::format("\"{}\" is not an integer", what);
    return false;
  }
  // Checked before the cast to int64_t below, which would turn 18446744073709551615 into -1 and
  // let it pass as a small number.
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
    why = fmt::format("\"{}\" is outside the 32-bit range", what);
    return false;
  }
  const int64_t wide = value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
    why = fmt::format("\"{}\" is outside the 32-bit range", what);
    return false;
  }
  if (wide < field.lowest || wide > field.highest) {
    // A level below zero would make buying pay, a level past the top or a city level past the last empties a screen.
    why = field.highest == std::numeric_limits<int>::max()
              ? fmt::format("\"{}\" is {}, below {}", what, wide, field.lowest)
              : fmt::format("\"{}\" is {}, outside {} to {}", what, wide, field.lowest, field.highest);
    return false;
  }
  out = static_cast<int>(wide);
  return true;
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
bool readArray(const nlohmann::json& value, const std::string& what, const SaveField& field, std::array<int, N>& out,
               std::string& why) {
  if (!value.is_array()) {
    why = fmt::format("\"{}\" is not an array", what);
    return false;
  }
  // The length must match exactly; a shorter array is not filled up, nor a longer one cut.
  if (value.size() != N) {
    why = fmt::format("\"{}\" has {} elements, not {}", what, value.size(), N);
    return false;
  }
  // Filled apart from out, so a bad element halfway leaves the target untouched.
  std::array<int, N> read{};
  // The index joins the name, so a reason points at the element, as in "items[3]".
  for (size_t i = 0; i < N; ++i)
    if (!readInt(value[i], fmt::format("{}[{}]", what, i), field, read[i], why)) return false;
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
    // Skipping unknown names lets a text with extra members still load; those members are lost
    // when the record is written again.
    if (!field) continue;
    // The member pointer's type selects the branch at compile time. Whatever is neither bool nor
    // int is taken for an int array, so a field of a new type needs a branch here and in
    // saveToText.
    const bool ok = std::visit(
        [&](auto member) {
          auto& target = save.*member;
          if constexpr (std::is_same_v<std::decay_t<decltype(target)>, bool>)
            return readBool(value, key, target, why);
          else if constexpr (std::is_same_v<std::decay_t<decltype(target)>, int>)
            return readInt(value, key, *field, target, why);
          else
            return readArray(value, key, *field, target, why);
        },
        field->member);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// The order here is the order of the members in the text. The names are the stored keys: after a
// rename the old key counts as unknown, and the field silently falls back to its default.
const std::vector<SaveField>& saveFields() {
  static const std::vector<SaveField> fields = {
      {"firstTime", &Save::firstTime},
      {"tutorial", &Save::tutorial},
      {"tutorialBought", &Save::tutorialBought},
      {"money", &Save::money, 0},
      {"gems", &Save::gems, 0},
      {"items", &Save::items, 0, rules::carTopLevel},
      {"itemsU", &Save::itemsU, 0, rules::upgradeTopLevel},
      // Recomputed at start-up from the cars.
      {"DPS", &Save::DPS},
      {"upgrades", &Save::upgrades},
      // Any other value is left as it is when the multiplier steps.
      {"multiplier", &Save::multiplier},
      {"lastOpenedLevel", &Save::lastOpenedLevel, 0, levelCount - 1},
  };
  return fields;
}

std::string saveToText(const Save& save) {
  fmt::memory_buffer out;
  out.push_back('{');
  for (const SaveField& field : saveFields()) {
    // A size of 1 means only the opening brace is there, so the first field gets no comma.
    if (out.size() > 1) out.push_back(',');
    const std::string_view name(field.name);
    out.push_back('"');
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
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // Members read before a failure may already have changed this local record, but it is returned
  // only after all of them succeed.
  Save save;
  if (doc.is_discarded()) {
    why = "the text is not JSON";
  } else if (!doc.is_object()) {
    why = "the text is not a JSON object";
  } else if (readMembers(doc, save, why)) {
    return save;
  }
  // Written on failure only; after a success the caller's string keeps what it held.
  if (error) *error = why;
  return std::nullopt;
}
