#pragma once
// The one thread that writes the settings file, so no frame waits on the disk.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rc {

class FileSystem;

// A finished snapshot of the settings, ready to be written.
struct WriteJob {
  std::string text;
  // Keep the file being replaced as the backup; off while the file on disk is not a good earlier state.
  bool keepBackup = true;
};

// A problem of one kind met while writing, or its end ("" text: that kind works again).
struct WriteNote {
  std::string kind;
  std::string text;
};

// Writes the settings file atomically with a backup, one snapshot at a time; only the newest waiting one counts.
class SettingsWriter {
public:
  SettingsWriter(std::shared_ptr<FileSystem> files, const std::string& file);
  // Finishes the handed snapshots for up to the quit bound; a writer stuck on the disk is left to the end of the process.
  ~SettingsWriter();

  // Hands a snapshot over without waiting; it replaces one that is still waiting.
  void hand(WriteJob job);
  // Waits until every handed snapshot has been written or has failed, for at most seconds. False on time-out.
  bool waitIdle(double seconds);
  // Problems met and cleared since the last call, for the caller to log on its own thread.
  std::vector<WriteNote> takeNotes();
  // Snapshots whose write failed since the last call; their state must be written again.
  int takeFailures();

  // How long quit and the end of the writer wait for the disk.
  static constexpr double quitBoundSeconds = 5.0;

  // The state the writer and its caller share.
  struct Shared;

private:
  static void run(std::shared_ptr<Shared> shared);
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

// Writes one snapshot with every step through files; the notes say what failed. True when the new file is in place.
bool writeSettingsFile(FileSystem& files, const std::string& file, const WriteJob& job, std::vector<WriteNote>& notes);

}  // namespace rc
