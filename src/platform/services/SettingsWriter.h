#pragma once
// The one thread that writes the settings file, so no frame waits on the disk or on building the file's text.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/SettingsData.h"

namespace rc {

class FileSystem;

// A text to be kept in a file of its own beside the settings, written before the settings that follow it.
struct KeptFile {
  std::string path;
  std::string text;
  // What the text is kept as ("sv.before-reset"): the name of the key it goes to when the file cannot be written.
  std::string stem;
};

// What a flush hands over: the changes since the last one, and the kept files that must be on disk first.
struct WriteJob {
  SettingsChanges changes;
  // Keep the file being replaced as the backup; off while the file on disk is not a good earlier state.
  bool keepBackup = true;
  std::vector<KeptFile> kept;
  // Small files of the platform's own (the advertising id) that replace whatever stands at their names.
  std::vector<KeptFile> replaced;
};

// A problem of one kind met while writing, or its end ("" text: that kind works again).
struct WriteNote {
  std::string kind;
  std::string text;
};

// Writes the settings file atomically with a backup; the thread keeps its own copy of the values, brought up to
// date by each job's changes, and builds the file's text from it.
class SettingsWriter {
public:
  // start is the store as read at start-up; file is the settings file, its folder the data folder.
  SettingsWriter(std::shared_ptr<FileSystem> files, const std::string& file, SettingsData start);
  // Finishes the handed jobs for up to the quit bound; a writer stuck on the disk is left to the end of the process.
  ~SettingsWriter();

  // Hands a job over without waiting; one still waiting takes its changes and kept files on top.
  void hand(WriteJob job);
  // Waits until every handed job has been written or has failed, for at most seconds. False on time-out.
  bool waitIdle(double seconds);
  // Problems met and cleared since the last call, for the caller to log on its own thread.
  std::vector<WriteNote> takeNotes();
  // Jobs whose write failed since the last call; their state must be written again.
  int takeFailures();
  // Kept files that could not be written since the last call; the caller keeps their texts another way.
  std::vector<KeptFile> takeUnkept();
  // Why the last job could not be written, as the notes said it; empty while writes succeed.
  std::string problem();
  // True once since the writer found the data folder gone and made it again.
  bool takeRemadeFolder();

  // How long quit and the end of the writer wait for the disk.
  static constexpr double quitBoundSeconds = 5.0;

  // The state the writer and its caller share.
  struct Shared;

private:
  static void run(std::shared_ptr<Shared> shared);
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

// Writes one settings text with every step through files; the notes say what failed. True when the new file is in place.
bool writeSettingsFile(FileSystem& files, const std::string& file, const std::string& text, bool keepBackup,
                       std::vector<WriteNote>& notes);
// Writes a kept file whole and makes it and its name durable; the reason on failure, empty on success.
std::string writeKeptFile(FileSystem& files, const KeptFile& kept);
// Writes a file through a temp file renamed into place, so a reader sees the old text or the new one whole and
// nothing standing at the name (a link, a FIFO) is written through; the reason on failure, empty on success.
std::string writeReplacingFile(FileSystem& files, const KeptFile& file);

}  // namespace rc
