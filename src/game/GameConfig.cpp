/*
 * Declares the release values in one table and turns config text or a file into a typed record or
 * an error. The table feeds the schema, the platform's reader applies that schema, and its outcome
 * is carried over into a ConfigResult. A new value therefore needs a field in Config and a row in
 * the table, and no change to the reading code.
 */
#include "game/GameConfig.h"

#include <fmt/format.h>

#include "platform/services/Url.h"

namespace {

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The messages give a length or a position counted from 1, never the text itself, because this
// value is secret. The ad unit check may quote its value.
std::string checkSdkKey(const std::string& value) {
  if (value.size() != 86) return fmt::format("must be 86 characters long, not {}", value.size());
  for (size_t i = 0; i < value.size(); ++i)
    if (!isAlnum(value[i]) && value[i] != '-' && value[i] != '_')
      return fmt::format("character {} is not a letter, digit, '-' or '_'", i + 1);
  return {};
}

std::string checkAdUnitId(const std::string& value) {
  if (value.size() != 16) return fmt::format("\"{}\" must be 16 lowercase hex digits, not {} characters", value, value.size());
  for (char c : value)
    if (!isLowerHex(c)) return fmt::format("\"{}\" must be 16 lowercase hex digits (0-9, a-f)", value);
  return {};
}

// Empty turns revenue reports off; plain http is only for a test server on this machine.
std::string checkBackendUrl(const std::string& value) {
  if (value.empty()) return {};
  // The check answers with a reason for refusal, so an empty answer lets the value go on to the
  // second check.
  if (auto why = rc::checkUrl(value, {"https", "http"}, false); !why.empty()) return why;
  return rc::checkSendableUrl(value);
}
// An https address, or the bare name of a page shipped in the assets folder.
std::string checkPolicyUrl(const std::string& value) {
  // The size test comes first because the subtraction in compare would wrap round on a shorter
  // string. Barring slashes and colons keeps out paths and full addresses: privacy.html passes as
  // a page name, while docs/privacy.html falls through to the https check.
  const bool pageName = value.size() > 5 && value.compare(value.size() - 5, 5, ".html") == 0 &&
                        value.find_first_of("/\\:") == std::string::npos;
  return pageName ? std::string() : rc::checkUrl(value, {"https"}, true);
}

ConfigResult typed(rc::ConfigRead read) {
  ConfigResult result;
  result.error = std::move(read.error);
  result.warnings = std::move(read.warnings);
  // The config stays unset when the reader delivers no values, while the error and warnings are
  // carried over either way.
  if (read.values) result.config = configFrom(*read.values);
  return result;
}

}  // namespace

const std::vector<ConfigValue>& configValues() {
  // Built on the first call and kept for the rest of the run, so the reference handed out stays
  // valid.
  static const std::vector<ConfigValue> values = {
      {"sdkKey", &Config::sdkKey, std::nullopt, checkSdkKey,
       "the ad SDK key: 86 letters, digits, '-' or '_' (secret)", true},
      {"bannerAdUnitId", &Config::bannerAdUnitId, std::nullopt, checkAdUnitId,
       "ad unit of the banner: 16 lowercase hex digits", false},
      {"interstitialAdUnitId", &Config::interstitialAdUnitId, std::nullopt, checkAdUnitId,
       "ad unit of the full-screen ad between sessions: 16 lowercase hex digits", false},
      {"rewardedAdUnitId", &Config::rewardedAdUnitId, std::nullopt, checkAdUnitId,
       "ad unit of the rewarded video: 16 lowercase hex digits", false},
      {"adBackendBaseUrl", &Config::adBackendBaseUrl, "https://ads.ridecity.example.com", checkBackendUrl,
       "base address of the advertising back-end: https://host[:port][/path] with no query (http only to 127.0.0.1, [::1] or localhost); empty turns revenue reports off", false},
      {"privacyPolicyUrl", &Config::privacyPolicyUrl, "privacy.html", checkPolicyUrl,
       "address of the privacy policy page: https://..., or the name of a page shipped in assets/", false},
  };
  return values;
}

const rc::ConfigSchema& configSchema() {
  static const rc::ConfigSchema schema = [] {
    rc::ConfigSchema s;
    // The field pointer is left behind: the reader deals in keys and strings, and configFrom later
    // matches each key to its field.
    for (const ConfigValue& v : configValues()) s.push_back({v.key, v.defaultValue, v.check, v.help, v.secret});
    return s;
  }();
  return schema;
}

Config configFrom(const rc::ConfigValues& values) {
  // Each row's member pointer picks the string to fill, so the sdkKey row writes config.sdkKey.
  Config config;
  // A run given no configuration (tests, benchmarks) leaves the values empty: no ads start and nothing is reported.
  for (const ConfigValue& v : configValues())
    if (values.has(v.key)) config.*v.field = values.get(v.key);
  return config;
}

ConfigResult parseConfig(const std::string& text, const std::string& source) {
  return typed(rc::readConfig(configSchema(), text, source));
}

ConfigResult loadConfig(const std::string& path) { return typed(rc::readConfigFile(configSchema(), path)); }
