#pragma once
// A generic reader of a release configuration file: one JSON object of string values, checked against the
// schema the game declares (keys, defaults, checks, help). Messages name the file and the key.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rc {

// One declared value: its key, its default, its check and its help text.
struct ConfigKey {
  std::string key;
  // Empty when a release must supply the value.
  std::optional<std::string> defaultValue;
  // What is wrong with a value, empty when it is fine; never quotes a secret.
  std::function<std::string(const std::string& value)> check;
  std::string help;
  // Kept out of every message.
  bool secret = false;
};

using ConfigSchema = std::vector<ConfigKey>;

// The checked values by key.
class ConfigValues {
public:
  void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  bool has(const std::string& key) const { return values_.count(key) > 0; }
  // The value of a declared key; an undeclared key is a programming error and throws, naming it.
  const std::string& get(const std::string& key) const;

private:
  std::map<std::string, std::string> values_;
};

// The values read, or the error that stopped the reading; warnings list ignored keys.
struct ConfigRead {
  std::optional<ConfigValues> values;
  std::string error;
  std::vector<std::string> warnings;
};

// Checks the text of a config file against a schema; source names it in messages.
ConfigRead readConfig(const ConfigSchema& schema, const std::string& text, const std::string& source);
// Reads and checks a config file.
ConfigRead readConfigFile(const ConfigSchema& schema, const std::string& path);

// Checks scheme://host[:port][/path...] for one of the schemes; a query or fragment only when allowed.
std::string checkUrl(const std::string& value, const std::vector<std::string>& schemes, bool allowQuery);

}  // namespace rc
