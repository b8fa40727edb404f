#include "platform/services/Config.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/services/LogText.h"
#include "platform/services/NamedFiles.h"

namespace rc {

namespace {

bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string checkPort(const std::string& port) {
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(port) < 1 || std::stoi(port) > 65535)
    return fmt::format("has a bad port \"{}\"", port);
  return {};
}

// An IPv6 literal between brackets ("[::1]"): hex digits, colons and the dots of an embedded IPv4 tail.
bool isIpv6Literal(const std::string& host) {
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  const std::string inner = host.substr(1, host.size() - 2);
  return inner.find_first_not_of("0123456789abcdefABCDEF:.") == std::string::npos &&
         std::count(inner.begin(), inner.end(), ':') >= 2;
}

// Host names: dot-separated labels of letters, digits and inner '-', or an IPv6 literal in brackets, with an
// optional port.
std::string checkHost(const std::string& authority) {
  if (authority.find('@') != std::string::npos) return "must not hold a user name";
  const size_t bracket = authority.rfind(']');
  const auto colon = authority.find(':', authority.front() == '[' && bracket != std::string::npos ? bracket : 0);
  const std::string host = authority.substr(0, colon);
  if (host.empty()) return "has no host";
  if (host.front() == '[') {
    if (!isIpv6Literal(host)) return fmt::format("has a bad host \"{}\"", host);
    return colon == std::string::npos ? std::string() : checkPort(authority.substr(colon + 1));
  }
  size_t start = 0;
  while (start <= host.size()) {
    const size_t dot = std::min(host.find('.', start), host.size());
    const std::string label = host.substr(start, dot - start);
    if (label.empty() || label.front() == '-' || label.back() == '-') return fmt::format("has a bad host \"{}\"", host);
    for (char c : label)
      if (!isAlnum(c) && c != '-') return fmt::format("has a bad host \"{}\"", host);
    start = dot + 1;
  }
  return colon == std::string::npos ? std::string() : checkPort(authority.substr(colon + 1));
}

}  // namespace

std::string checkUrl(const std::string& value, const std::vector<std::string>& schemes, bool allowQuery) {
  // A password in the address never reaches a message.
  const std::string shown = maskedUrl(value);
  std::optional<std::string> rest;
  for (const auto& scheme : schemes)
    if (value.rfind(scheme + "://", 0) == 0) rest = value.substr(scheme.size() + 3);
  if (!rest) return fmt::format("\"{}\" must start with {}://", shown, fmt::join(schemes, ":// or "));
  for (char c : value)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f)
      return fmt::format("\"{}\" must not hold spaces or control characters", shown);
  if (!allowQuery && value.find_first_of("?#") != std::string::npos)
    return fmt::format("\"{}\" must not have a query or fragment", shown);
  const std::string authority = rest->substr(0, rest->find_first_of("/?#"));
  if (auto why = checkHost(authority); !why.empty()) return fmt::format("\"{}\" {}", shown, why);
  return {};
}

namespace {

// A release file is a few hundred bytes; anything far larger is not one.
constexpr size_t largestConfig = 1u << 20;

// A character that may stand inside a word of a secret (the SDK key's own alphabet).
bool isWordCharacter(char c) { return isAlnum(c) || c == '-' || c == '_'; }

// A check's message about a secret value, with the value kept out of it in a sentence that still reads whole:
// a quoted copy becomes "(secret)"; when the value also stands as a word of its own elsewhere (a value "1" in
// "not 1"), the message gives the value's form instead. Copies inside longer words are no copies of it.
std::string masked(const std::string& message, const std::string& secret, const std::string& help) {
  if (secret.empty()) return message;
  const std::string quoted = "\"" + secret + "\"";
  std::string out;
  for (size_t at = 0; at < message.size();) {
    if (message.compare(at, quoted.size(), quoted) == 0) {
      out += "\"(secret)\"";
      at += quoted.size();
      continue;
    }
    const size_t end = at + secret.size();
    const bool wordStart = at == 0 || !isWordCharacter(message[at - 1]);
    const bool wordEnd = end >= message.size() || !isWordCharacter(message[end]);
    if (message.compare(at, secret.size(), secret) == 0 && wordStart && wordEnd)
      return "does not have the form it needs; it is " + help;
    out += message[at++];
  }
  return out;
}

}  // namespace

const std::string& ConfigValues::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) throw std::out_of_range("config: no value \"" + key + "\" is declared");
  return it->second;
}

ConfigRead readConfig(const ConfigSchema& schema, const std::string& text, const std::string& source) {
  ConfigRead result;
  auto fail = [&](const std::string& why) {
    result.error = fmt::format("config {}: {}", source, why);
    return result;
  };
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("must be one JSON object of keys and values");
  for (const auto& [key, value] : doc.items()) {
    bool known = false;
    for (const ConfigKey& k : schema) known |= key == k.key;
    if (!known) result.warnings.push_back(fmt::format("config {}: unknown key \"{}\" is ignored", source, key));
  }
  ConfigValues values;
  for (const ConfigKey& k : schema) {
    const auto it = doc.find(k.key);
    if (it == doc.end() && !k.defaultValue) return fail(fmt::format("{}: missing; it is {}", k.key, k.help));
    if (it != doc.end() && !it->is_string()) return fail(fmt::format("{}: must be a string; it is {}", k.key, k.help));
    const std::string value = it != doc.end() ? it->get<std::string>() : *k.defaultValue;
    if (k.check)
      if (auto why = k.check(value); !why.empty())
        return fail(fmt::format("{}: {}", k.key, k.secret ? masked(why, value, k.help) : why));
    values.set(k.key, value);
  }
  result.values = std::move(values);
  return result;
}

ConfigRead readConfigFile(const ConfigSchema& schema, const std::string& path) {
  // Opened without blocking, so a FIFO cannot hang start-up.
  const InputRead file = readInputFile(path, largestConfig);
  if (!file.text) {
    ConfigRead result;
    result.error = fmt::format("config {}: cannot be read ({})", path, file.tooLarge ? "larger than 1 MB" : file.error);
    return result;
  }
  return readConfig(schema, *file.text, path);
}

}  // namespace rc
