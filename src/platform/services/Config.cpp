/*
 * Turns a JSON text into checked string values, or into one error naming the source and the key. A
 * file is first read whole under limits on kind and size, then parsed and compared with the schema
 * key by key. The first failing key ends the reading, and values are handed over only when every
 * declared key has passed. The URL check stands apart, for use by callers such as a key's check.
 */
#include "platform/services/Config.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace rc {

namespace {

bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Host names: dot-separated labels of letters, digits and inner '-', with an optional port.
std::string checkHost(const std::string& authority) {
  // Without a colon this is npos, and substr then takes the whole authority as the host.
  const auto colon = authority.find(':');
  const std::string host = authority.substr(0, colon);
  if (host.empty()) return "has no host";
  // Searched for in the whole authority, because in "user:pw@host" the first colon ends the part
  // taken as host at "user".
  if (authority.find('@') != std::string::npos) return "must not hold a user name";
  size_t start = 0;
  // The end itself is included, so a trailing dot is caught: "a." has size 2, start becomes 2, and
  // the last label is empty.
  while (start <= host.size()) {
    const size_t dot = std::min(host.find('.', start), host.size());
    const std::string label = host.substr(start, dot - start);
    if (label.empty() || label.front() == '-' || label.back() == '-') return fmt::format("has a bad host \"{}\"", host);
    for (char c : label)
      if (!isAlnum(c) && c != '-') return fmt::format("has a bad host \"{}\"", host);
    start = dot + 1;
  }
  if (colon != std::string::npos) {
    // At most five digits are let through to stoi, so it cannot overflow. "70000" passes that test
    // and fails the range.
    const std::string port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) < 1 || std::stoi(port) > 65535)
      return fmt::format("has a bad port \"{}\"", port);
  }
  return {};
}

}  // namespace

std::string checkUrl(const std::string& value, const std::vector<std::string>& schemes, bool allowQuery) {
  std::optional<std::string> rest;
  // The scheme is matched together with "://", so "http" does not match an https address.
  for (const auto& scheme : schemes)
    if (value.rfind(scheme + "://", 0) == 0) rest = value.substr(scheme.size() + 3);
  if (!rest) return fmt::format("\"{}\" must start with {}://", value, fmt::join(schemes, ":// or "));
  // Bytes from 0x7f up are refused as well, so an address with raw UTF-8 letters does not pass.
  for (char c : value)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f)
      return fmt::format("\"{}\" must not hold spaces or control characters", value);
  if (!allowQuery && value.find_first_of("?#") != std::string::npos)
    return fmt::format("\"{}\" must not have a query or fragment", value);
  const std::string authority = rest->substr(0, rest->find_first_of("/?#"));
  if (auto why = checkHost(authority); !why.empty()) return fmt::format("\"{}\" {}", value, why);
  return {};
}

namespace {

// A release file is a few hundred bytes; anything far larger is not one.
constexpr size_t largestConfig = 1u << 20;

// The whole text of a regular file of a sane size; opened without blocking, so a FIFO cannot hang start-up.
std::optional<std::string> readWhole(const std::string& path, std::string& why) {
  // The kind is checked on the open descriptor, not on the path, so the file that was checked is
  // the file that is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return {};
  }
  struct stat info {};
  std::string text;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) why = "not a regular file";
  char buffer[16384];
  while (why.empty()) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) why = std::strerror(errno);
    else if (text.size() + static_cast<size_t>(got) > largestConfig) why = "larger than 1 MB";
    else text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  if (!why.empty()) return {};
  return text;
}

// A message with every copy of a secret value blanked out, in case a check quotes it.
std::string masked(std::string message, const std::string& secret) {
  if (secret.empty()) return message;
  // The search goes on after each replacement, so a secret that occurs in "(secret)" itself cannot loop.
  const std::string blank = "(secret)";
  // With the secret "secret", "bad secret" becomes "bad (secret)" and the search resumes behind
  // the closing bracket.
  for (size_t at = message.find(secret); at != std::string::npos; at = message.find(secret, at + blank.size()))
    message.replace(at, secret.size(), blank);
  return message;
}

}  // namespace

const std::string& ConfigValues::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) throw std::out_of_range("config: no value \"" + key + "\" is declared");
  return it->second;
}

ConfigRead readConfig(const ConfigSchema& schema, const std::string& text, const std::string& source) {
  ConfigRead result;
  // Copies the result with the error set and values still empty; warnings gathered so far go
  // along.
  auto fail = [&](const std::string& why) {
    result.error = fmt::format("config {}: {}", source, why);
    return result;
  };
  // With exceptions turned off, broken JSON comes back as a discarded value rather than a throw.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("must be one JSON object of keys and values");
  for (const auto& [key, value] : doc.items()) {
    bool known = false;
    // Unknown keys only warn, so a file with extra entries can still be read.
    for (const ConfigKey& k : schema) known |= key == k.key;
    if (!known) result.warnings.push_back(fmt::format("config {}: unknown key \"{}\" is ignored", source, key));
  }
  ConfigValues values;
  for (const ConfigKey& k : schema) {
    const auto it = doc.find(k.key);
    if (it == doc.end() && !k.defaultValue) return fail(fmt::format("{}: missing; it is {}", k.key, k.help));
    if (it != doc.end() && !it->is_string()) return fail(fmt::format("{}: must be a string; it is {}", k.key, k.help));
    // The default goes through the same check as a supplied value. Dereferencing it is allowed
    // because a key with neither has already failed above.
    const std::string value = it != doc.end() ? it->get<std::string>() : *k.defaultValue;
    // A secret is masked here even if its check quotes it. The type error above names only the key
    // and its help, not the value.
    if (k.check)
      if (auto why = k.check(value); !why.empty()) return fail(fmt::format("{}: {}", k.key, k.secret ? masked(why, value) : why));
    values.set(k.key, value);
  }
  result.values = std::move(values);
  return result;
}

ConfigRead readConfigFile(const ConfigSchema& schema, const std::string& path) {
  std::string why;
  const auto text = readWhole(path, why);
  if (!text) {
    ConfigRead result;
    result.error = fmt::format("config {}: cannot be read ({})", path, why);
    return result;
  }
  return readConfig(schema, *text, path);
}

}  // namespace rc
