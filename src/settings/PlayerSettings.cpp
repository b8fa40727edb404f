/*
 * Turns the player's choices into JSON text and back, and keeps that text in the settings store.
 * One table of names and member pointers drives both directions, so a new choice needs a member
 * and a table row.
 */
#include "settings/PlayerSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

const std::vector<PlayerSettingField>& playerSettingFields() {
  static const std::vector<PlayerSettingField> fields = {
      {"haptics", &PlayerSettings::haptics},
      {"sound", &PlayerSettings::sound},
      {"music", &PlayerSettings::music},
      {"highGraphics", &PlayerSettings::highGraphics},
  };
  return fields;
}

std::string playerSettingsToText(const PlayerSettings& settings) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const PlayerSettingField& field : playerSettingFields()) doc[field.name] = settings.*field.member;
  return doc.dump();
}

std::optional<PlayerSettings> playerSettingsFromText(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<PlayerSettings> {
    if (error) *error = why;
    return std::nullopt;
  };
  // With exceptions off, bad text yields a discarded value, which the next line tests.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("the text is not JSON");
  if (!doc.is_object()) return fail("the text is not a JSON object");
  PlayerSettings settings;
  for (const PlayerSettingField& field : playerSettingFields()) {
    const auto it = doc.find(field.name);
    if (it == doc.end()) continue;
    // Checked first because get<bool> throws on other types; {"sound":1} is refused as a whole,
    // not just for that choice.
    if (!it->is_boolean()) return fail(fmt::format("\"{}\" is not true or false", field.name));
    settings.*field.member = it->get<bool>();
  }
  return settings;
}

PlayerSettings readPlayerSettings(rc::SettingsStore& store, rc::Log* log) {
  // Asked before the read, which may move a damaged text aside. It separates damage, which is
  // logged, from a first run with nothing stored, which is not.
  const bool stored = store.has(playerSettingsKey);
  const std::optional<std::string> text = store.readChecked(playerSettingsKey, [](const std::string& t) {
    std::string why;
    return playerSettingsFromText(t, &why) ? std::string() : why;
  });
  // The check has already accepted this text, so the second parse has a value.
  if (text) return *playerSettingsFromText(*text);
  const PlayerSettings defaults;
  if (stored && log)
    log->line(fmt::format("settings: the player's choices could not be read; using the defaults {}",
                          playerSettingsToText(defaults)));
  return defaults;
}

void writePlayerSettings(rc::SettingsStore& store, const PlayerSettings& settings) {
  store.setString(playerSettingsKey, playerSettingsToText(settings));
}
