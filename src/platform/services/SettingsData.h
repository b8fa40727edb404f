#pragma once
// The stored values in memory, and the changes a flush hands from the frame to the writer thread.
#include <map>
#include <set>
#include <string>

namespace rc {

// The three typed maps of the settings file.
struct SettingsData {
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> strings;
  bool operator==(const SettingsData&) const = default;
};

// The keys set (under their new type) and removed since the last flush, so a flush moves only what changed.
struct SettingsChanges {
  SettingsData set;
  std::set<std::string> removed;

  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);
  // Puts later changes on top of these.
  void merge(SettingsChanges&& later);
  // Brings data up to these changes.
  void applyTo(SettingsData& data) const;
};

}  // namespace rc
