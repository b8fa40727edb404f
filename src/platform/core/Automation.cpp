/*
 * Keeps the named calls, setters, dump sections and checksums a scene registers, and runs them on
 * request. Text arguments go through the strict parsers at the end, which throw on bad input; call
 * and set catch those exceptions and return them as error text, so a script gets a message instead
 * of a crash. Sections and checksums have no such guard, and their exceptions reach the caller.
 */
#include "platform/core/Automation.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace rc {

void Automation::addSection(const std::string& name, Section section) {
  for (auto& [existing, fn] : sections_)
    if (existing == name) {
      // Replacing in place keeps the section's original position, so registering it again does not
      // reorder the dump.
      fn = std::move(section);
      return;
    }
  sections_.emplace_back(name, std::move(section));
}

void Automation::addChecksum(const std::string& name, Checksum checksum) {
  for (auto& [existing, fn] : checksums_)
    if (existing == name) {
      fn = std::move(checksum);
      return;
    }
  checksums_.emplace_back(name, std::move(checksum));
}

std::vector<std::pair<std::string, uint64_t>> Automation::checksums() const {
  std::vector<std::pair<std::string, uint64_t>> values;
  for (const auto& [name, fn] : checksums_) values.emplace_back(name, fn());
  return values;
}

std::vector<std::string> Automation::callNames() const {
  std::vector<std::string> names;
  for (const auto& [name, fn] : calls_) names.push_back(name);
  return names;
}

std::string Automation::knownIn(const std::string& what, const std::vector<std::string>& names) const {
  std::string known;
  for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
  const std::string where = scene_.empty() ? "" : " in the scene \"" + scene_ + "\"";
  // With scene "Main" and names a and b this gives ' in the scene "Main"; known calls: a, b',
  // ready to append to an error.
  return where + "; " + what + ": " + (known.empty() ? "none" : known);
}

std::string Automation::call(const std::string& name, const Args& args) const {
  auto it = calls_.find(name);
  if (it == calls_.end()) return "unknown call \"" + name + "\"" + knownIn("known calls", callNames());
  try {
    return it->second(args);
  } catch (const std::exception& e) {
    // The name is put in front, so a call without its first argument reports "name: missing
    // argument 1".
    return name + ": " + e.what();
  }
}

std::string Automation::set(const std::string& path, const std::string& value) const {
  // Splits at the first dot only: "a.b.c" goes to the setter "a" with the path "b.c". Without a
  // dot the prefix is the whole path, which is rejected below even if such a setter exists.
  const auto dot = path.find('.');
  const std::string prefix = path.substr(0, dot);
  auto it = setters_.find(prefix);
  if (it == setters_.end() || dot == std::string::npos) {
    std::vector<std::string> roots;
    for (const auto& [p, fn] : setters_) roots.push_back(p);
    return "cannot set \"" + path + "\"" + knownIn("settable roots", roots);
  }
  try {
    return it->second(path.substr(dot + 1), value);
  } catch (const std::exception& e) {
    return path + ": " + e.what();
  }
}

nlohmann::ordered_json Automation::dump() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [name, fn] : sections_) doc[name] = fn();
  return doc;
}

int parseIntStrict(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both checks are needed: "2147483648" fails by range, while "12x" parses as 12 but stops before
  // the end.
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("\"" + text + "\" is not a 32-bit integer");
  return value;
}

float parseFloatStrict(const std::string& text) {
  size_t used = 0;
  float value = 0;
  try {
    value = std::stof(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // The empty test matters because a failed parse leaves used at 0, which equals the size of an
  // empty text. The finite test rejects "inf" and "nan", which stof accepts.
  if (used != text.size() || text.empty() || !std::isfinite(value))
    throw std::invalid_argument("\"" + text + "\" is not a number");
  return value;
}

bool parseBoolStrict(const std::string& text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw std::invalid_argument("\"" + text + "\" is not true or false");
}

static const std::string& argAt(const Automation::Args& args, size_t index) {
  // Indexes count from 0 but the message counts from 1.
  if (index >= args.size()) throw std::invalid_argument("missing argument " + std::to_string(index + 1));
  return args[index];
}

int argInt(const Automation::Args& args, size_t index) { return parseIntStrict(argAt(args, index)); }
float argFloat(const Automation::Args& args, size_t index) { return parseFloatStrict(argAt(args, index)); }
bool argBool(const Automation::Args& args, size_t index) { return parseBoolStrict(argAt(args, index)); }

}  // namespace rc
