#pragma once
// The key-value store of stored settings, kept in memory and flushed to settings.json on a schedule.
#include <map>
#include <optional>
#include <string>

namespace rc {

class Log;

// The three typed maps of the settings file.
struct SettingsData {
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> strings;
  bool operator==(const SettingsData&) const = default;
};

// Parses the text of a settings file; empty with a reason on any error.
std::optional<SettingsData> parseSettings(const std::string& text, std::string* error = nullptr);
std::string serializeSettings(const SettingsData& data);

class SettingsStore {
public:
  // A store with no file: nothing is ever written (tests).
  SettingsStore() = default;
  // A store backed by DIR/settings.json; reads it (or its backup) at once.
  SettingsStore(const std::string& folder, Log* log);

  bool has(const std::string& key) const;
  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setInt(const std::string& key, int value);
  // Infinity and NaN are refused with a log line; the key keeps its value.
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);

  // Writes the file now if anything changed since the last flush.
  bool flush();
  // Called once a frame: flushes at most once a second while there are changes.
  void tick(double realSeconds);
  bool dirty() const { return dirty_; }
  int flushCount() const { return flushes_; }
  const SettingsData& data() const { return data_; }
  std::string path() const { return file_; }

private:
  void load();
  bool writeFile();
  // Makes settings.json.bak the file that is about to be replaced.
  bool keepBackup();
  void keepAside(const std::string& file);
  void note(const std::string& text) const;

  SettingsData data_;
  std::string folder_;
  std::string file_;
  Log* log_ = nullptr;
  bool dirty_ = false;
  double sinceFlush_ = 0.0;
  int flushes_ = 0;
};

}  // namespace rc
