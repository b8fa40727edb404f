#include "platform/services/KeptCopies.h"

#include <filesystem>
#include <regex>

#include "platform/services/FileSystem.h"
#include "platform/services/SettingsStore.h"

namespace rc {

namespace {

// A kept name, without its folder and ".txt": STEM-TIME or STEM-TIME-N, as the store hands them out.
struct KeptName {
  std::string stem;
  int64_t time = -1;
};

std::optional<KeptName> splitKeptName(const std::string& name) {
  static const std::regex pattern(R"(^(.+)-([0-9]{1,18})(-[0-9]{1,4})?$)");
  std::smatch m;
  if (!std::regex_match(name, m, pattern)) return std::nullopt;
  return KeptName{m[1].str(), std::stoll(m[2].str())};
}

// The key's copy in a whole settings file; empty when the file cannot be read or lacks the key.
std::optional<KeptCopy> settingsFileCopy(FileSystem& files, const std::string& path, const std::string& key,
                                         const std::string& kind, int64_t time) {
  const FileRead read = files.read(path);
  if (!read.ok) return std::nullopt;
  const std::optional<SettingsRead> parsed = parseSettings(read.text);
  if (!parsed) return std::nullopt;
  auto it = parsed->data.strings.find(key);
  if (it == parsed->data.strings.end()) return std::nullopt;
  return KeptCopy{path, kind, time, it->second, parsed->data};
}

// What a kept text's stem says it is: "KEY.before-reset" is "before-reset"; empty when it is another key's.
std::string kindOfStem(const std::string& stem, const std::string& key) {
  const std::string prefix = key + ".";
  if (stem.size() <= prefix.size() || stem.compare(0, prefix.size(), prefix) != 0) return {};
  return stem.substr(prefix.size());
}

}  // namespace

std::vector<KeptCopy> findKeptCopies(FileSystem& files, const std::string& folder, const std::string& key,
                                     const SettingsData& stored) {
  std::vector<KeptCopy> copies;
  if (!folder.empty()) {
    namespace fs = std::filesystem;
    const std::string settingsFile = (fs::path(folder) / "settings.json").string();
    for (const std::string& name : files.list(folder)) {
      const std::string path = (fs::path(folder) / name).string();
      const bool text = name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
      const std::optional<KeptName> kept = splitKeptName(text ? name.substr(0, name.size() - 4) : name);
      if (!kept) continue;
      if (!text && kept->stem == "settings.json.unreadable") {
        if (auto copy = settingsFileCopy(files, path, key, "unreadable", kept->time)) copies.push_back(*copy);
        continue;
      }
      const std::string kind = text ? kindOfStem(kept->stem, key) : "";
      if (kind.empty()) continue;
      const FileRead read = files.read(path);
      if (read.ok) copies.push_back({path, kind, kept->time, read.text, std::nullopt});
    }
    // Last, so a text kept under a name that says what it is comes before the same text in the backup.
    if (auto copy = settingsFileCopy(files, settingsFile + ".bak", key, "backup", -1)) copies.push_back(*copy);
  }
  // Texts that could not be written to a file of their own wait in the store under their kept name.
  for (const auto& [name, value] : stored.strings) {
    const std::optional<KeptName> kept = splitKeptName(name);
    if (!kept) continue;
    if (const std::string kind = kindOfStem(kept->stem, key); !kind.empty())
      copies.push_back({"the stored setting \"" + name + "\"", kind, kept->time, value, std::nullopt});
  }
  return copies;
}

}  // namespace rc
