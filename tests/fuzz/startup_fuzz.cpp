// Runs the whole start-up load on fuzzed files in a temp folder: the settings file, its backup, the fallback and
// what is kept aside. Input: one byte of which files exist, then the main text, a NUL byte, the backup text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "game/Save.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// One temp folder for the whole fuzzing run, removed when the process exits.
struct FuzzFolder {
  FuzzFolder() {
    std::string pattern = (fs::temp_directory_path() / "ridecity-startup-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~FuzzFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

const fs::path& folder() {
  static const FuzzFolder made;
  return made.path;
}

void check(bool ok) {
  if (!ok) std::abort();
}

std::string saveProblem(const std::string& text) {
  std::string why;
  return saveFromText(text, &why) ? std::string() : why;
}

// The record text a settings file offers, when it is usable.
std::optional<std::string> usableRecord(const std::optional<rc::SettingsRead>& read) {
  if (!read) return {};
  auto it = read->data.strings.find("sv");
  if (it == read->data.strings.end() || !saveProblem(it->second).empty()) return {};
  return it->second;
}

std::set<std::string> contentsOfFolder() {
  std::set<std::string> texts;
  for (const auto& entry : fs::directory_iterator(folder())) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.insert(text.str());
  }
  return texts;
}

std::optional<std::string> loadRecord(rc::SettingsStore& store) { return store.readChecked("sv", saveProblem); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool hasMain = data[0] & 1;
  const bool hasBackup = data[0] & 2;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = rest.find('\0');
  const std::string mainText = rest.substr(0, split);
  const std::string backupText = split == std::string::npos ? std::string() : rest.substr(split + 1);

  for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
  if (hasMain) std::ofstream(folder() / "settings.json", std::ios::binary) << mainText;
  if (hasBackup) std::ofstream(folder() / "settings.json.bak", std::ios::binary) << backupText;

  rc::Log log;
  log.quiet = true;
  rc::GameTimeClock clock(1700000000);
  std::optional<std::string> record;
  rc::SettingsData loaded;
  {
    rc::SettingsStore store(folder().string(), &log, nullptr, &clock);
    record = loadRecord(store);
    if (record) check(saveProblem(*record).empty());

    // Nothing is lost: every text that was there still is, in place or kept aside.
    const std::set<std::string> texts = contentsOfFolder();
    if (hasMain) check(texts.count(mainText) > 0);
    if (hasBackup) check(texts.count(backupText) > 0);

    // The newest usable record wins; a damaged or skipped one gives way to the backup's.
    const auto mainRead = hasMain ? rc::parseSettings(mainText) : std::nullopt;
    const auto backupRead = hasBackup ? rc::parseSettings(backupText) : std::nullopt;
    const bool mainHasRecordEntry =
        mainRead && (mainRead->data.strings.count("sv") || mainRead->data.ints.count("sv") ||
                     mainRead->data.floats.count("sv") || mainRead->skippedKeys.count("sv"));
    if (usableRecord(mainRead))
      check(record == usableRecord(mainRead));
    else if (!mainRead || mainHasRecordEntry)
      check(record == usableRecord(backupRead));
    else
      check(!record);

    store.flush();
    check(store.waitForDisk());
    loaded = store.data();
  }
  // What was loaded is what the next start finds.
  rc::SettingsStore again(folder().string(), &log, nullptr, &clock);
  check(again.data() == loaded);
  check(loadRecord(again) == record);
  return 0;
}
