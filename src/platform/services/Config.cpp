#include "platform/services/Config.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace rc {

namespace {

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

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

// Host names: dot-separated labels of letters, digits and inner '-', with an optional port.
std::string checkHost(const std::string& authority) {
  const auto colon = authority.find(':');
  const std::string host = authority.substr(0, colon);
  if (host.empty()) return "has no host";
  if (authority.find('@') != std::string::npos) return "must not hold a user name";
  size_t start = 0;
  while (start <= host.size()) {
    const size_t dot = std::min(host.find('.', start), host.size());
    const std::string label = host.substr(start, dot - start);
    if (label.empty() || label.front() == '-' || label.back() == '-') return fmt::format("has a bad host \"{}\"", host);
    for (char c : label)
      if (!isAlnum(c) && c != '-') return fmt::format("has a bad host \"{}\"", host);
    start = dot + 1;
  }
  if (colon != std::string::npos) {
    const std::string port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) < 1 || std::stoi(port) > 65535)
      return fmt::format("has a bad port \"{}\"", port);
  }
  return {};
}

// Checks scheme://host[:port][/path...]; the tail may hold a query or fragment only when allowed.
std::string checkUrl(const std::string& value, const std::vector<std::string>& schemes, bool allowQuery) {
  std::optional<std::string> rest;
  for (const auto& scheme : schemes)
    if (value.rfind(scheme + "://", 0) == 0) rest = value.substr(scheme.size() + 3);
  if (!rest) return fmt::format("\"{}\" must start with {}://", value, fmt::join(schemes, ":// or "));
  for (char c : value)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f)
      return fmt::format("\"{}\" must not hold spaces or control characters", value);
  if (!allowQuery && value.find_first_of("?#") != std::string::npos)
    return fmt::format("\"{}\" must not have a query or fragment", value);
  const std::string authority = rest->substr(0, rest->find_first_of("/?#"));
  if (auto why = checkHost(authority); !why.empty()) return fmt::format("\"{}\" {}", value, why);
  return {};
}

std::string checkBackendUrl(const std::string& value) { return checkUrl(value, {"https", "http"}, false); }
std::string checkPolicyUrl(const std::string& value) { return checkUrl(value, {"https"}, true); }

std::optional<std::string> readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

const std::vector<ConfigValue>& configValues() {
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
       "base address of the advertising back-end: http(s)://host[:port][/path], no query", false},
      {"privacyPolicyUrl", &Config::privacyPolicyUrl, "https://ridecity.example.com/privacy", checkPolicyUrl,
       "address of the privacy policy page: https://...", false},
  };
  return values;
}

ConfigResult parseConfig(const std::string& text, const std::string& source) {
  ConfigResult result;
  auto fail = [&](const std::string& why) {
    result.error = fmt::format("config {}: {}", source, why);
    return result;
  };
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("must be one JSON object of keys and values");
  for (const auto& [key, value] : doc.items()) {
    bool known = false;
    for (const ConfigValue& v : configValues()) known |= key == v.key;
    if (!known) result.warnings.push_back(fmt::format("config {}: unknown key \"{}\" is ignored", source, key));
  }
  Config config;
  for (const ConfigValue& v : configValues()) {
    const auto it = doc.find(v.key);
    if (it == doc.end() && !v.defaultValue) return fail(fmt::format("{}: missing; it is {}", v.key, v.help));
    if (it != doc.end() && !it->is_string()) return fail(fmt::format("{}: must be a string; it is {}", v.key, v.help));
    const std::string value = it != doc.end() ? it->get<std::string>() : *v.defaultValue;
    if (auto why = v.check(value); !why.empty()) return fail(fmt::format("{}: {}", v.key, why));
    config.*v.field = value;
  }
  result.config = std::move(config);
  return result;
}

ConfigResult loadConfig(const std::string& path) {
  const auto text = readWhole(path);
  if (!text) {
    ConfigResult result;
    result.error = fmt::format("config {}: cannot be read", path);
    return result;
  }
  return parseConfig(*text, path);
}

}  // namespace rc
