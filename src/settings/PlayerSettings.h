#pragma once
// The player's own choices from the settings panel and their text form under the stored setting "settings".
#include <optional>
#include <string>
#include <vector>

namespace rc {
class Log;
class SettingsStore;
}  // namespace rc

// What the player chose; a member the stored text lacks keeps its default here.
struct PlayerSettings {
  // The game's taps play a light vibration.
  bool haptics = true;
  // Sounds of the game and the city are heard.
  bool sound = true;
  // The music plays.
  bool music = true;
  // Smooth edges, shadows and facade detail; low for weak devices.
  bool highGraphics = true;
  bool operator==(const PlayerSettings&) const = default;
};

// One stored choice: its name in the text and where it lives in the record.
struct PlayerSettingField {
  const char* name;
  bool PlayerSettings::*member;
};

// The stored setting that holds the choices.
inline const std::string playerSettingsKey = "settings";

// Every stored choice in stored order; reading, writing and the dump follow it.
const std::vector<PlayerSettingField>& playerSettingFields();

// The compact stored text, such as {"haptics":true}.
std::string playerSettingsToText(const PlayerSettings& settings);

// Parses a stored text; empty with a reason when it is not a JSON object or a choice is not true or false.
// Unknown members are left alone, so a text written by a later version still reads.
std::optional<PlayerSettings> playerSettingsFromText(const std::string& text, std::string* error = nullptr);

// Reads the choices from the store; a damaged text is kept aside by the store and the defaults are used,
// with a log line that says so.
PlayerSettings readPlayerSettings(rc::SettingsStore& store, rc::Log* log);

// Writes the choices to the store.
void writePlayerSettings(rc::SettingsStore& store, const PlayerSettings& settings);
