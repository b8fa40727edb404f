/*
 * Records edits to the settings as a set of values and a set of removed keys, which can be merged
 * with later edits and applied to a full copy. The methods keep each key in one place only, either
 * under a single type or among the removed ones, so the outcome does not depend on the order of
 * the edits to different keys.
 */
#include "platform/services/SettingsData.h"

namespace rc {

namespace {

// A key holds one type: setting it under one type drops it from the others.
void forget(SettingsData& data, const std::string& key) {
  data.ints.erase(key);
  data.floats.erase(key);
  data.strings.erase(key);
}

}  // namespace

void SettingsChanges::setInt(const std::string& key, int value) {
  forget(set, key);
  removed.erase(key);
  set.ints[key] = value;
}

void SettingsChanges::setFloat(const std::string& key, float value) {
  forget(set, key);
  removed.erase(key);
  set.floats[key] = value;
}

void SettingsChanges::setString(const std::string& key, const std::string& value) {
  forget(set, key);
  removed.erase(key);
  set.strings[key] = value;
}

void SettingsChanges::remove(const std::string& key) {
  forget(set, key);
  removed.insert(key);
}

// Replays the later edits through the same steps as direct ones, so the newest wins: an int set
// earlier and removed later ends up only in removed.
void SettingsChanges::merge(SettingsChanges&& later) {
  for (const std::string& key : later.removed) remove(key);
  for (auto& [key, value] : later.set.ints) setInt(key, value);
  for (auto& [key, value] : later.set.floats) setFloat(key, value);
  for (auto& [key, value] : later.set.strings) {
    // The steps of setString are repeated here so that a long text can be moved instead of copied.
    forget(set, key);
    removed.erase(key);
    set.strings[key] = std::move(value);
  }
}

void SettingsChanges::applyTo(SettingsData& data) const {
  for (const std::string& key : removed) forget(data, key);
  for (const auto& [key, value] : set.ints) {
    // Data may still hold the key under its old type, which has to go before the new value is
    // stored.
    forget(data, key);
    data.ints[key] = value;
  }
  for (const auto& [key, value] : set.floats) {
    forget(data, key);
    data.floats[key] = value;
  }
  for (const auto& [key, value] : set.strings) {
    forget(data, key);
    data.strings[key] = value;
  }
}

}  // namespace rc
