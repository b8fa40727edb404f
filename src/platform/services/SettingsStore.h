#pragma once
// The key-value store of stored settings, kept in memory and flushed to settings.json on a schedule.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/KeptCopies.h"
#include "platform/services/SettingsData.h"
#include "platform/services/SettingsWriter.h"

namespace rc {

class Clock;
class FileSystem;
class Log;
struct FileRead;

// What reading a settings file gave: the usable values and the entries that had to be skipped.
struct SettingsRead {
  SettingsData data;
  // One reason per skipped entry or member.
  std::vector<std::string> skipped;
  // The keys whose entry was skipped.
  std::set<std::string> skippedKeys;
};

// Parses the text of a settings file, skipping ill-typed entries and unknown members; empty with a reason
// only when the text is not a JSON object at all.
std::optional<SettingsRead> parseSettings(const std::string& text, std::string* error = nullptr);
std::string serializeSettings(const SettingsData& data);
// A few words a player understands for why a write failed, from the failure's full text.
std::string shortSaveProblem(const std::string& why);

// Says why a stored text cannot be used; empty when it can.
using TextCheck = std::function<std::string(const std::string&)>;

class SettingsStore {
public:
  // A store with no file: nothing is ever written (tests); clock names the texts it keeps aside.
  explicit SettingsStore(const Clock* clock = nullptr) : clock_(clock) {}
  // A store backed by FOLDER/settings.json; reads it (or its backup) at once through files (the disk when null).
  // Throws with a clear message when something other than a file stands in its place, or an unreadable
  // file cannot be kept aside: nothing is overwritten then.
  SettingsStore(const std::string& folder, Log* log, std::shared_ptr<FileSystem> files = nullptr,
                const Clock* clock = nullptr);
  // Finishes the handed snapshots within the writer's bound.
  ~SettingsStore();

  bool has(const std::string& key) const;
  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setInt(const std::string& key, int value);
  // Infinity and NaN are refused with a log line; the key keeps its value.
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);

  // The string under key if check accepts it. A refused text is kept aside and the backup's text for the key
  // takes its place when check accepts that; empty when the key is absent or nothing usable is left.
  std::optional<std::string> readChecked(const std::string& key, const TextCheck& check);
  // Keeps a stored text that cannot be used under a new name beside the settings, with a log line;
  // without a folder it stays in the store under a key of its own. Returns where it went.
  std::string keepAside(const std::string& name, const std::string& text, const std::string& why);
  // Keeps a copy of a stored text that is about to be replaced on purpose, as STEM-TIME.txt beside the settings,
  // with a log line that says what it is and where it went; without a folder as keepAside does. Returns where.
  // The file is written by the writer thread ahead of every later change, so the replacement never reaches the
  // disk without it.
  std::string keepCopy(const std::string& stem, const std::string& text, const std::string& what);

  // Writes a small file of the platform's own (the advertising id) as NAME beside the settings on the writer
  // thread, with the next flush, replacing whatever stands there; without a folder nothing is written.
  void writeOwnFile(const std::string& name, const std::string& text);
  // The copies of key's text kept so far: the backup, unreadable settings files and texts kept aside.
  std::vector<KeptCopy> keptCopies(const std::string& key) const;
  // Whether the settings live in a folder (false for a store that writes nothing).
  bool hasFolder() const { return !folder_.empty(); }

  // Hands every change and kept file since the last flush to the writer thread without waiting for the disk.
  void flush();
  // Waits until the handed snapshots are on disk, for at most seconds; false on time-out or a failed write.
  bool waitForDisk(double seconds = SettingsWriter::quitBoundSeconds);
  // Called once a frame: flushes at most once a second while there are changes, and logs what the writer met.
  void tick(double realSeconds);
  bool dirty() const { return dirty_ || !pendingKept_.empty() || !pendingOwn_.empty(); }
  // The largest settings file read at start-up: the game's own is a few kilobytes, so a larger one is kept aside
  // unread, as an unreadable one is.
  static constexpr uint64_t largestFile = 8u << 20;
  // A few words on why the settings cannot reach the disk ("disk full", "folder read-only"), as of the last
  // tick; empty while writes succeed.
  const std::string& saveProblem() const { return saveProblem_; }
  // Snapshots handed to the writer so far.
  int flushCount() const { return flushes_; }
  const SettingsData& data() const { return data_; }
  std::string path() const { return file_; }

private:
  void load();
  void useBackup(const FileRead& backup, const std::optional<SettingsRead>& read, bool mainExisted);
  void useRead(const SettingsRead& read, const std::string& text, const std::string& from);
  int collectWriter();
  // A name in the folder (inFolder) or a key of the store that no earlier kept text has, even within the same
  // second; empty when every one of a bounded number of candidates is taken (or cannot be looked at).
  std::optional<std::string> freeName(const std::string& stem, const std::string& suffix, bool inFolder);
  // Renames an unreadable file out of the way; throws when it cannot, so it is never overwritten.
  void keepFileAside(const std::string& file, const std::string& why);
  // Writes text to a new file named after stem (or a key of its own without a folder); returns where it went.
  std::string keepText(const std::string& stem, const std::string& text);
  // Keeps text in the store under a key of its own; returns where it went.
  std::string keepInStore(const std::string& stem, const std::string& text);
  void note(const std::string& text) const;

  SettingsData data_;
  // The backup as read at start-up: the fallback for a key whose newest text is damaged.
  std::optional<SettingsData> backup_;
  std::set<std::string> skippedKeys_;
  std::string folder_;
  std::string file_;
  Log* log_ = nullptr;
  std::shared_ptr<FileSystem> files_;
  const Clock* clock_ = nullptr;
  std::unique_ptr<SettingsWriter> writer_;
  // What changed since the last flush, for the writer's own copy of the values.
  SettingsChanges changes_;
  // Kept files for the writer to put on disk ahead of the next changes, and every name handed out for one.
  std::vector<KeptFile> pendingKept_;
  std::set<std::string> keptNames_;
  // Files of the platform's own for the writer to put in place with the next flush.
  std::vector<KeptFile> pendingOwn_;
  bool dirty_ = false;
  // Off while the file on disk holds a damaged key that the backup's copy replaced.
  bool keepBackupNext_ = true;
  std::string saveProblem_;
  double sinceFlush_ = 0.0;
  int flushes_ = 0;
};

}  // namespace rc
