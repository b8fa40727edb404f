/*
 * Keeps typed settings in memory and saves them as JSON through a writer thread. Construction
 * reads settings.json, or its .bak when that is unusable, and only then starts the writer with
 * those values. Setters change data_ and record the same change in changes_; flush() moves
 * changes_ and the queued texts to the writer, and tick() does so about once a second at most,
 * after collectWriter() has taken in the writer's results. Text that fails a check is first put
 * under a timed name, in the folder or, failing that, in the store itself.
 */
#include "platform/services/SettingsStore.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "platform/services/Clock.h"
#include "platform/services/DiskFileSystem.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace rc {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Why value cannot be stored in section; empty when it can.
std::string entryProblem(const std::string& section, const std::string& key, const json& value) {
  if (section == "ints") {
    if (!value.is_number_integer()) return fmt::format("int \"{}\" is not an integer", key);
    // The parser holds non-negative integers as unsigned, so they are compared as uint64_t: read
    // as int64_t, a value above its range would turn negative and pass. 3000000000 is refused
    // here, -3000000000 by the next test.
    const bool tooBig = value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                                   : value.get<int64_t>() > INT32_MAX;
    if (tooBig || (!value.is_number_unsigned() && value.get<int64_t>() < INT32_MIN))
      return fmt::format("int \"{}\" is out of range", key);
  } else if (section == "floats") {
    if (!value.is_number()) return fmt::format("float \"{}\" is not a number", key);
    // Checked as a double before narrowing: 1e39 is a finite double but lies beyond the largest
    // float, about 3.4e38.
    const double wide = value.get<double>();
    if (!std::isfinite(wide) || std::abs(wide) > std::numeric_limits<float>::max())
      return fmt::format("float \"{}\" is out of range", key);
  } else if (!value.is_string()) {
    return fmt::format("string \"{}\" is not a string", key);
  }
  return {};
}

}  // namespace

// A text that is not a JSON object fails as a whole; below that level a bad section or entry is
// only skipped, so one wrong value does not cost the others.
std::optional<SettingsRead> parseSettings(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<SettingsRead> {
    if (error) *error = why;
    return {};
  };
  // The last argument turns exceptions off: bad text gives a discarded value instead of a throw.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("not a JSON object");
  SettingsRead read;
  for (const auto& [section, members] : doc.items()) {
    if (section != "ints" && section != "floats" && section != "strings") {
      read.skipped.push_back("unknown member \"" + section + "\"");
      continue;
    }
    if (!members.is_object()) {
      read.skipped.push_back("\"" + section + "\" is not an object");
      continue;
    }
    for (const auto& [key, value] : members.items()) {
      if (auto why = entryProblem(section, key, value); !why.empty()) {
        read.skipped.push_back(why);
        // Remembered by key so that readChecked() can tell a damaged entry from one that was never
        // stored.
        read.skippedKeys.insert(key);
      } else if (section == "ints") {
        // entryProblem() has already checked the range, so the narrowing keeps the value.
        read.data.ints[key] = static_cast<int>(value.get<int64_t>());
      } else if (section == "floats") {
        read.data.floats[key] = static_cast<float>(value.get<double>());
      } else {
        read.data.strings[key] = value.get<std::string>();
      }
    }
  }
  return read;
}

std::string serializeSettings(const SettingsData& data) {
  // All three sections are written even when empty.
  json doc = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
  for (const auto& [k, v] : data.ints) doc["ints"][k] = v;
  for (const auto& [k, v] : data.floats) doc["floats"][k] = v;
  for (const auto& [k, v] : data.strings) doc["strings"][k] = v;
  return doc.dump(1) + "\n";
}

std::string shortSaveProblem(const std::string& why) {
  if (why.empty()) return {};
  auto says = [&](const char* words) { return why.find(words) != std::string::npos; };
  // The first match wins, so the order counts: "Disk quota exceeded" also contains "quota", and
  // becomes "disk full" only because this test comes first.
  if (says("No space left") || says("Disk quota")) return "disk full";
  if (says("quota") || says("Quota")) return "storage full";
  if (says("Read-only") || says("Permission denied") || says("Operation not permitted")) return "folder read-only";
  if (says("is gone")) return "the data folder is gone";
  return "the disk refused the write";
}

SettingsStore::SettingsStore(const std::string& folder, Log* log, std::shared_ptr<FileSystem> files, const Clock* clock)
    : folder_(folder),
      file_((fs::path(folder) / "settings.json").string()),
      log_(log),
      files_(files ? std::move(files) : std::make_shared<DiskFileSystem>()),
      clock_(clock) {
  // Runs before writer_ exists, so keepText() writes its files at once here. A text it has to put
  // in the store instead lands in data_, which the writer is given below, so clearing changes_
  // does not lose it; dirty_ stays set for the first flush.
  load();
  // The writer starts from the values as read; from here on each flush hands it only what changed.
  changes_ = {};
  writer_ = std::make_unique<SettingsWriter>(files_, file_, data_);
}

// Does not call flush(): changes made since the last one are not handed over here.
SettingsStore::~SettingsStore() = default;

void SettingsStore::note(const std::string& text) const {
  if (log_) log_->line(text);
}

// Tries STEM-TIME, then STEM-TIME-2 up to STEM-TIME-1000, each with the suffix. findKeptCopies()
// takes these names apart again, so the shape here and its pattern must change together.
std::optional<std::string> SettingsStore::freeName(const std::string& stem, const std::string& suffix, bool inFolder) {
  // Enough for any number of kept texts within one second; a folder that cannot be looked into has no free name.
  constexpr int candidates = 1000;
  const long long now = clock_ ? static_cast<long long>(clock_->now()) : static_cast<long long>(std::time(nullptr));
  auto taken = [&](const std::string& name) {
    // keptNames_ covers names given to texts still queued for the writer, which the disk does not
    // show yet.
    return inFolder ? keptNames_.count(name) > 0 || files_->kind(name) != FileKind::Missing : has(name);
  };
  for (int n = 1; n <= candidates; ++n) {
    const std::string name = n == 1 ? fmt::format("{}-{}{}", stem, now, suffix) : fmt::format("{}-{}-{}{}", stem, now, n, suffix);
    if (!taken(name)) return name;
  }
  return std::nullopt;
}

// On return the file is no longer under its old name; if it cannot be moved, this throws and the
// store is not constructed.
void SettingsStore::keepFileAside(const std::string& file, const std::string& why) {
  const std::optional<std::string> aside = freeName(file + ".unreadable", "", true);
  const std::string failed = aside ? files_->rename(file, *aside) : "no free name beside it";
  if (!failed.empty()) {
    // Starting without moving it would let the next flush overwrite it.
    const std::string message =
        fmt::format("settings: {} is unreadable ({}) and could not be moved aside ({}); stopping so nothing is "
                    "overwritten: move it away and start again",
                    file, why, failed);
    note(message);
    throw std::runtime_error(message);
  }
  files_->sync(folder_);
  note(fmt::format("settings: kept the unreadable file as {}", *aside));
}

// Returns where the text went, for the log and the caller. Tries a file in the folder first and
// falls back to the store when there is no folder, no free name or, before the writer runs, the
// write fails.
std::string SettingsStore::keepText(const std::string& stem, const std::string& text) {
  if (!folder_.empty()) {
    if (const auto file = freeName((fs::path(folder_) / stem).string(), ".txt", true)) {
      keptNames_.insert(*file);
      // Once the game runs the writer thread writes it, ahead of the changes that follow.
      if (writer_) {
        // The path is returned before the file exists. Should the writer fail to write it,
        // collectWriter() uses the stem to keep the text in the store.
        pendingKept_.push_back({*file, text, stem});
        return *file;
      }
      if (writeKeptFile(*files_, {*file, text, stem}).empty()) return *file;
    }
  }
  return keepInStore(stem, text);
}

// The key has the same STEM-TIME shape as a file name but no ".txt", which is how findKeptCopies()
// recognises it among the stored strings. When no name is free, the text is not stored and the
// returned words say so.
std::string SettingsStore::keepInStore(const std::string& stem, const std::string& text) {
  const std::optional<std::string> key = freeName(stem, "", false);
  if (!key) return "nowhere: every name for it is taken";
  setString(*key, text);
  return "the stored setting \"" + *key + "\"";
}

// The ".unreadable" ending becomes the copy's kind when findKeptCopies() lists it under this name.
std::string SettingsStore::keepAside(const std::string& name, const std::string& text, const std::string& why) {
  const std::string keptAt = keepText(name + ".unreadable", text);
  note(fmt::format("settings: \"{}\" is unreadable ({}); kept in {}", name, why, keptAt));
  return keptAt;
}

// The stem is used as given: "KEY.before-reset" is later listed as a copy of KEY with the kind
// "before-reset".
std::string SettingsStore::keepCopy(const std::string& stem, const std::string& text, const std::string& what) {
  const std::string keptAt = keepText(stem, text);
  note(fmt::format("settings: kept {} in {}", what, keptAt));
  return keptAt;
}

void SettingsStore::useRead(const SettingsRead& read, const std::string& text, const std::string& from) {
  // Must come before keepText(), which may add the kept text to data_; assigning afterwards would
  // wipe it out.
  data_ = read.data;
  skippedKeys_ = read.skippedKeys;
  if (read.skipped.empty()) return;
  for (const std::string& why : read.skipped) note(fmt::format("settings: skipped in {}: {}", from, why));
  // The skipped entries leave the file with the next flush; a copy of the whole text keeps them.
  const std::string keptAt = keepText(fs::path(from).filename().string() + ".skipped", text);
  note(fmt::format("settings: the skipped entries are kept in {}", keptAt));
}

// The two throws come before anything is moved or written. After them, a main file that parses is
// used; one that does not is moved aside first, and the backup takes its place.
void SettingsStore::load() {
  // Read only up to the bound, so a huge file costs neither the time nor the memory of reading it.
  const FileRead main = files_->readAtMost(file_, largestFile);
  if (main.folderRefused) {
    const std::string message = fmt::format(
        "settings: the data folder {} cannot be looked into ({}); give it back its permissions and start again "
        "(nothing was changed)",
        folder_, main.error);
    note(message);
    throw std::runtime_error(message);
  }
  if (main.kind == FileKind::Other) {
    const std::string message = fmt::format(
        "settings: {} is {}, not a settings file; move it away and start again (nothing was changed)", file_,
        main.error);
    note(message);
    throw std::runtime_error(message);
  }
  // Read even when the main file is good: readChecked() may later need a single text from it.
  const FileRead backup = files_->readAtMost(file_ + ".bak", largestFile);
  std::string why;
  std::optional<SettingsRead> backupRead = backup.ok ? parseSettings(backup.text, &why) : std::nullopt;
  if (main.ok) {
    if (auto read = parseSettings(main.text, &why)) {
      useRead(*read, main.text, file_);
      if (backupRead) backup_ = backupRead->data;
      return;
    }
    note(fmt::format("settings: {} is unreadable ({}); trying the backup", file_, why));
    keepFileAside(file_, why);
  } else if (main.kind == FileKind::Regular) {
    // There but not readable (permissions, an I/O error): never taken for a missing file.
    note(fmt::format("settings: {} cannot be read ({}); trying the backup", file_, main.error));
    keepFileAside(file_, main.error);
  }
  // main still describes the file as it was read, so this is true even though keepFileAside() has
  // since moved it.
  useBackup(backup, backupRead, main.kind != FileKind::Missing);
}

void SettingsStore::useBackup(const FileRead& backup, const std::optional<SettingsRead>& read, bool mainExisted) {
  const std::string backupFile = file_ + ".bak";
  if (backup.kind == FileKind::Missing) {
    // With neither file there it is a first start, which needs no message.
    if (mainExisted) note("settings: no backup; starting with empty settings");
    return;
  }
  if (read) {
    useRead(*read, backup.text, backupFile);
    backup_ = read->data;
    // Makes the next flush go to the writer although no setter ran, so that the restored values
    // are saved as settings.json again.
    dirty_ = true;
    note("settings: restored from " + backupFile);
    return;
  }
  std::string why = backup.error;
  // Parsed again for its reason alone: load() shares one string between both parses, and the main
  // file's failure may have replaced the backup's.
  if (backup.ok) parseSettings(backup.text, &why);
  note(fmt::format("settings: the backup {} is unreadable too ({})", backupFile, why));
  // A backup that is not a file is left alone: the writer only ever renames over it.
  if (backup.kind == FileKind::Regular) keepFileAside(backupFile, why);
  note("settings: starting with empty settings");
}

// check returns the reason a text is unusable, empty when it is good. A good text comes back as it
// is; a damaged one is kept aside, then replaced from the backup if that copy passes the same
// check, or else removed. No value means the caller starts afresh.
std::optional<std::string> SettingsStore::readChecked(const std::string& key, const TextCheck& check) {
  if (auto it = data_.strings.find(key); it != data_.strings.end()) {
    const std::string why = check(it->second);
    if (why.empty()) return it->second;
    keepAside(key, it->second, why);
  } else if (has(key)) {
    // Stored as a number where a text belongs.
    const std::string number = data_.ints.count(key) ? std::to_string(data_.ints.at(key)) : fmt::format("{}", data_.floats.at(key));
    keepAside(key, number, "stored as a number");
  } else if (!skippedKeys_.count(key)) {
    return std::nullopt;  // never stored: a fresh start, not damage
  }
  // A key skipped while loading arrives here without keepAside(), since useRead() has already kept
  // the whole file's text. Forgetting it now makes the damage count once: if nothing replaces it,
  // the next call treats the key as never stored.
  skippedKeys_.erase(key);
  if (backup_) {
    auto it = backup_->strings.find(key);
    if (it != backup_->strings.end() && check(it->second).empty()) {
      setString(key, it->second);
      // The file on disk holds the damaged text: it must not replace the backup that had the good one.
      keepBackupNext_ = false;
      note(fmt::format("settings: \"{}\" restored from the backup", key));
      return it->second;
    }
  }
  remove(key);
  note(fmt::format("settings: no usable \"{}\" in the backup either; it starts afresh", key));
  return std::nullopt;
}

std::vector<KeptCopy> SettingsStore::keptCopies(const std::string& key) const {
  // An empty folder makes findKeptCopies() look only at data_; the file system is passed just to
  // fill the reference.
  if (!files_) return findKeptCopies(*std::make_shared<DiskFileSystem>(), "", key, data_);
  return findKeptCopies(*files_, folder_, key, data_);
}

bool SettingsStore::has(const std::string& key) const {
  return data_.ints.count(key) || data_.floats.count(key) || data_.strings.count(key);
}

// The getters look only in their own map and do not convert: a key stored as a float gives the int
// fallback.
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

// Dropping the key from the other maps leaves it with one type. Unlike setString(), this marks the
// store dirty even when the value is unchanged.
void SettingsStore::setInt(const std::string& key, int value) {
  data_.floats.erase(key);
  data_.strings.erase(key);
  data_.ints[key] = value;
  changes_.setInt(key, value);
  dirty_ = true;
}

void SettingsStore::setFloat(const std::string& key, float value) {
  // The file format has no infinity or NaN: storing one would make the whole file unreadable next launch.
  if (!std::isfinite(value)) {
    const std::string text = fmt::format("settings: refused to store {} for \"{}\"; it keeps its value", value, key);
    // The key is part of the kind, so the first refusal for each key is logged and repeats are
    // only counted.
    if (log_)
      log_->failure("settings: refused float for \"" + key + "\"", text);
    return;
  }
  data_.ints.erase(key);
  data_.strings.erase(key);
  data_.floats[key] = value;
  changes_.setFloat(key, value);
  dirty_ = true;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  // Added rather than joined with ||, so that both erases run.
  const bool otherType = data_.ints.erase(key) + data_.floats.erase(key) > 0;
  auto it = data_.strings.find(key);
  // An unchanged text costs no flush, but a key that was also held as a number must still go on to
  // record its new type.
  if (!otherType && it != data_.strings.end() && it->second == value) return;
  data_.strings[key] = value;
  changes_.setString(key, value);
  dirty_ = true;
}

void SettingsStore::remove(const std::string& key) {
  // Removing an absent key leaves the store as it was, with nothing to flush.
  if (!has(key)) return;
  data_.ints.erase(key);
  data_.floats.erase(key);
  data_.strings.erase(key);
  changes_.remove(key);
  dirty_ = true;
}

// Only queues the text; it goes to the writer with a later flush(). Without a folder it is
// dropped.
void SettingsStore::writeOwnFile(const std::string& name, const std::string& text) {
  if (folder_.empty()) return;
  pendingOwn_.push_back({(fs::path(folder_) / name).string(), text, name});
}

void SettingsStore::flush() {
  // Reset even when there is nothing to save, so a direct call also starts tick()'s second over.
  sinceFlush_ = 0.0;
  if (!dirty()) return;
  dirty_ = false;
  if (!writer_) {
    // Without a writer the values live only in data_; the record of changes is dropped so that it
    // does not pile up.
    changes_ = {};
    return;
  }
  // Only the changes cross over: the file's text is built on the writer thread, however large the store.
  writer_->hand({std::exchange(changes_, {}), keepBackupNext_, std::exchange(pendingKept_, {}),
                 std::exchange(pendingOwn_, {})});
  // Leaving the backup alone holds for one hand-over; readChecked() has to ask for it again.
  keepBackupNext_ = true;
  ++flushes_;
}

// Takes in what the writer thread reported since the last call and returns how many writes failed.
int SettingsStore::collectWriter() {
  if (!writer_) return 0;
  for (const WriteNote& n : writer_->takeNotes()) {
    if (!log_) continue;
    const std::string kind = "settings " + n.kind;
    // An empty text means that this kind of write works again, which ends its run of failures in
    // the log.
    if (n.text.empty())
      log_->recovered(kind);
    else
      log_->failure(kind, "settings: " + n.text);
  }
  for (const KeptFile& kept : writer_->takeUnkept()) {
    // The new string marks the store dirty, so the text goes out with the next flush.
    const std::string keptAt = keepInStore(kept.stem, kept.text);
    note(fmt::format("settings: {} could not be written, so its text is kept in {}", kept.path, keptAt));
  }
  if (writer_->takeRemadeFolder()) {
    // Reopened before the note, so that the line reaches the log in the new folder; the old
    // descriptor still belongs to the file that went with the old one.
    if (log_) log_->reopen();
    note(fmt::format("settings: the data folder {} was gone; made it again and saved the settings there", folder_));
  }
  const int failures = writer_->takeFailures();
  saveProblem_ = shortSaveProblem(writer_->problem());
  // The writer's own problem comes first; the file system's is shown only when there is none.
  if (saveProblem_.empty()) saveProblem_ = shortSaveProblem(files_->durabilityProblem());
  // What failed to reach the disk goes out again with the next scheduled flush.
  if (failures > 0) dirty_ = true;
  return failures;
}

// Waits only for what was already handed over, so call flush() first. True means that the writer
// went idle in time and no failure was waiting to be collected.
bool SettingsStore::waitForDisk(double seconds) {
  if (!writer_) return true;
  const bool idle = writer_->waitIdle(seconds);
  if (!idle) note(fmt::format("settings: the disk has not finished the last write after {} s", seconds));
  // collectWriter() stands first so that notes and failures are taken in even after a timeout; the
  // other way round, && would skip it.
  return collectWriter() == 0 && idle;
}

void SettingsStore::tick(double realSeconds) {
  // Collected first, so that a failed write marks the store dirty in time for this tick's flush.
  collectWriter();
  sinceFlush_ += realSeconds;
  // The time also grows while nothing changes: after a quiet spell a change goes out on the next
  // tick, while one made 0.3 s after a flush waits about 0.7 s more.
  if (dirty() && sinceFlush_ >= 1.0) flush();
}

}  // namespace rc
