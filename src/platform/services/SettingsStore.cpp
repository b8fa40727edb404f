#include "platform/services/SettingsStore.h"

#include <cerrno>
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
        data.floats[key] = value.get<float>();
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
  const std::string aside = fmt::format("{}.unreadable-{}", file, static_cast<long long>(::time(nullptr)));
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
  data_.ints.erase(key);
  data_.strings.erase(key);
  data_.floats[key] = value;
  dirty_ = true;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  data_.ints.erase(key);
  data_.floats.erase(key);
  auto it = data_.strings.find(key);
  if (it != data_.strings.end() && it->second == value) return;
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
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << serializeSettings(data_);
    out.flush();
    if (!out) {
      note(fmt::format("settings: could not write {}: {}", temp, std::strerror(errno)));
      return false;
    }
  }
  if (!syncPath(temp, O_RDONLY)) note("settings: fsync of the new file failed");
  std::error_code ec;
  if (fs::exists(file_)) fs::rename(file_, file_ + ".bak", ec);
  if (ec) note(fmt::format("settings: could not keep the backup: {}", ec.message()));
  fs::rename(temp, file_, ec);
  if (ec) {
    note(fmt::format("settings: could not replace {}: {}", file_, ec.message()));
    return false;
  }
  syncPath(folder_, O_RDONLY | O_DIRECTORY);
  return true;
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
