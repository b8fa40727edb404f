#pragma once
// The game's release values (ad SDK key, ad unit ids, addresses): their schema, declared once, and the typed
// record the engine's generic reader fills from config.json at start-up.
#include <optional>
#include <string>
#include <vector>
#include "platform/services/Config.h"

// The checked release values; sdkKey is a secret and must never be logged or printed.
struct Config {
  std::string sdkKey;
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string adBackendBaseUrl;
  std::string privacyPolicyUrl;
};

// One configuration value, declared once: its key, where it goes, its default, its check and its help text.
struct ConfigValue {
  const char* key;
  std::string Config::*field;
  // Empty when a release must supply the value.
  std::optional<std::string> defaultValue;
  // What is wrong with a value, empty when it is fine; never quotes a secret.
  std::string (*check)(const std::string& value);
  const char* help;
  // Kept out of every message.
  bool secret;
};

// The table of every configuration value.
const std::vector<ConfigValue>& configValues();
// The same table as the engine's reader takes it.
const rc::ConfigSchema& configSchema();
// The typed record of checked values.
Config configFrom(const rc::ConfigValues& values);

// A loaded configuration, or the error that stopped it; warnings list ignored keys.
struct ConfigResult {
  std::optional<Config> config;
  std::string error;
  std::vector<std::string> warnings;
};

// Reads and checks a config file; messages name the file and the key.
ConfigResult loadConfig(const std::string& path);
// Checks the text of a config file; source names it in messages.
ConfigResult parseConfig(const std::string& text, const std::string& source);
