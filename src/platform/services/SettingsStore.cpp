#include "platform/services/SettingsStore.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "platform/services/Log.h"

namespace rc {

namespace fs = std::filesystem;
using nlohmann::json;

static std::optional<std::string> readWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::optional<SettingsData> parseSettings(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<SettingsData> {
    if (error) *error = why;
    return {};
  };
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("not a JSON object");
  SettingsData data;
  for (const auto& [section, members] : doc.items()) {
    if (section != "ints" && section != "floats" && section != "strings") return fail("unknown member \"" + section + "\"");
    if (!members.is_object()) return fail("\"" + section + "\" is not an object");
    for (const auto& [key, value] : members.items()) {
      if (section == "ints") {
        if (!value.is_number_integer()) return fail("int \"" + key + "\" is not an integer");
        const auto wide = value.get<int64_t>();
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
          return fail("int \"" + key + "\" is out of range");
        if (wide < INT32_MIN || wide > INT32_MAX) return fail("int \"" + key + "\" is out of range");
        data.ints[key] = static_cast<int>(wide);
      } else if (section == "floats") {
        if (!value.is_number()) return fail("float \"" + key + "\" is not a number");
        const double wide = value.get<double>();
        if (!std::isfinite(wide) || std::abs(wide) > std::numeric_limits<float>::max())
          return fail("float \"" + key + "\" is out of range");
        data.floats[key] = static_cast<float>(wide);
      } else {
        if (!value.is_string()) return fail("string \"" + key + "\" is not a string");
        data.strings[key] = value.get<std::string>();
      }
    }
  }
  return data;
}

std::string serializeSettings(const SettingsData& data) {
  json doc = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
  for (const auto& [k, v] : data.ints) doc["ints"][k] = v;
  for (const auto& [k, v] : data.floats) doc["floats"][k] = v;
  for (const auto& [k, v] : data.strings) doc["strings"][k] = v;
  return doc.dump(1) + "\n";
}

SettingsStore::SettingsStore(const std::string& folder, Log* log)
    : folder_(folder), file_((fs::path(folder) / "settings.json").string()), log_(log) {
  load();
}

void SettingsStore::note(const std::string& text) const {
  if (log_) log_->line(text);
}

void SettingsStore::keepAside(const std::string& file) {
  // A name no earlier damaged file has, even within the same second.
  std::string aside = fmt::format("{}.unreadable-{}", file, static_cast<long long>(::time(nullptr)));
  for (int n = 2; fs::exists(aside); ++n)
    aside = fmt::format("{}.unreadable-{}-{}", file, static_cast<long long>(::time(nullptr)), n);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec)
    note(fmt::format("settings: could not move {} aside: {}", file, ec.message()));
  else
    note(fmt::format("settings: kept the unreadable file as {}", aside));
}

void SettingsStore::load() {
  const std::string backup = file_ + ".bak";
  std::string why;
  if (auto text = readWhole(file_)) {
    if (auto data = parseSettings(*text, &why)) {
      data_ = std::move(*data);
      return;
    }
    note(fmt::format("settings: {} is unreadable ({}); trying the backup", file_, why));
    if (auto backupText = readWhole(backup)) {
      if (auto data = parseSettings(*backupText, &why)) {
        data_ = std::move(*data);
        keepAside(file_);
        dirty_ = true;
        note("settings: restored from " + backup);
        return;
      }
      note(fmt::format("settings: the backup {} is unreadable too ({})", backup, why));
      keepAside(backup);
    }
    keepAside(file_);
    note("settings: starting with empty settings");
    return;
  }
  // No main file: a flush may have stopped between its two renames.
  if (auto backupText = readWhole(backup)) {
    if (auto data = parseSettings(*backupText, &why)) {
      data_ = std::move(*data);
      dirty_ = true;
      note("settings: restored from " + backup);
    } else {
      note(fmt::format("settings: the backup {} is unreadable ({})", backup, why));
      keepAside(backup);
      note("settings: starting with empty settings");
    }
  }
}

bool SettingsStore::has(const std::string& key) const {
  return data_.ints.count(key) || data_.floats.count(key) || data_.strings.count(key);
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
  auto it = data_.ints.find(key);
  return it == data_.ints.end() ? fallback : it->second;
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
  auto it = data_.floats.find(key);
  return it == data_.floats.end() ? fallback : it->second;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = data_.strings.find(key);
  return it == data_.strings.end() ? fallback : it->second;
}

void SettingsStore::setInt(const std::string& key, int value) {
  data_.floats.erase(key);
  data_.strings.erase(key);
  data_.ints[key] = value;
  dirty_ = true;
}

void SettingsStore::setFloat(const std::string& key, float value) {
  // The file format has no infinity or NaN: storing one would make the whole file unreadable next launch.
  if (!std::isfinite(value)) {
    note(fmt::format("settings: refused to store {} for \"{}\"; it keeps its value", value, key));
    return;
  }
  data_.ints.erase(key);
  data_.strings.erase(key);
  data_.floats[key] = value;
  dirty_ = true;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  const bool otherType = data_.ints.erase(key) + data_.floats.erase(key) > 0;
  auto it = data_.strings.find(key);
  if (!otherType && it != data_.strings.end() && it->second == value) return;
  data_.strings[key] = value;
  dirty_ = true;
}

void SettingsStore::remove(const std::string& key) {
  if (!has(key)) return;
  data_.ints.erase(key);
  data_.floats.erase(key);
  data_.strings.erase(key);
  dirty_ = true;
}

static bool syncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool SettingsStore::writeFile() {
  const std::string temp = file_ + ".tmp";
  auto failed = [&](const std::string& why) {
    note("settings: " + why + "; the settings stay in memory and are written again later");
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  };
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << serializeSettings(data_);
    out.flush();
    if (!out) return failed(fmt::format("could not write {}: {}", temp, std::strerror(errno)));
  }
  // The new file must be on disk before it can replace the old one.
  if (!syncPath(temp, O_RDONLY)) return failed(fmt::format("could not sync {}: {}", temp, std::strerror(errno)));
  if (!keepBackup()) return failed("could not keep the backup " + file_ + ".bak");
  std::error_code ec;
  fs::rename(temp, file_, ec);  // atomic: settings.json is always the old or the new file
  if (ec) return failed(fmt::format("could not replace {}: {}", file_, ec.message()));
  if (!syncPath(folder_, O_RDONLY | O_DIRECTORY)) note("settings: could not sync the folder " + folder_);
  return true;
}

bool SettingsStore::keepBackup() {
  if (!fs::exists(file_)) return true;
  // A second name for the current file, swapped in atomically; settings.json itself is never missing.
  const std::string backup = file_ + ".bak";
  const std::string next = backup + ".tmp";
  std::error_code ec;
  fs::remove(next, ec);
  fs::create_hard_link(file_, next, ec);
  if (ec) {  // folders without hard links get a synced copy
    ec.clear();
    fs::copy_file(file_, next, fs::copy_options::overwrite_existing, ec);
    if (ec || !syncPath(next, O_RDONLY)) return false;
  }
  fs::rename(next, backup, ec);
  return !ec;
}

bool SettingsStore::flush() {
  sinceFlush_ = 0.0;
  if (!dirty_) return true;
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  if (!writeFile()) return false;
  dirty_ = false;
  ++flushes_;
  return true;
}

void SettingsStore::tick(double realSeconds) {
  sinceFlush_ += realSeconds;
  if (dirty_ && sinceFlush_ >= 1.0) flush();
}

}  // namespace rc
