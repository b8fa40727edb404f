#pragma once
// The few file operations the settings store needs, behind an interface so tests can inject faults at each one.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace rc {

// What stands at a path, the path itself (a link is not followed).
enum class FileKind { Missing, Regular, Other };

// The outcome of reading a whole file: its text, or why it could not be read.
struct FileRead {
  FileKind kind = FileKind::Missing;
  bool ok = false;
  std::string text;
  // Empty when ok; otherwise the reason ("permission denied", "a FIFO", ...).
  std::string error;
  // The name could not even be looked at: the folder it is in refuses to be searched (mode 000, say).
  bool folderRefused = false;
};

class FileSystem {
public:
  virtual ~FileSystem() = default;
  // What is at path, without following a link or opening a FIFO or a device; a path that cannot even be looked
  // at counts as taken (Other), never as missing.
  virtual FileKind kind(const std::string& path) = 0;
  // Reads a regular file whole when it holds at most largest bytes; a larger one is refused (kind Regular, not ok)
  // before its text is read, and anything else (a link, a FIFO, a folder) without blocking on it.
  virtual FileRead readAtMost(const std::string& path, uint64_t largest) = 0;
  // Reads a regular file whole, however large.
  FileRead read(const std::string& path) { return readAtMost(path, std::numeric_limits<uint64_t>::max()); }
  // Each of the following returns an empty text on success, otherwise the reason it failed.
  // Creates a new file at path and writes text into it (not yet durable); fails when anything stands at path,
  // so a stale name must be removed first.
  virtual std::string write(const std::string& path, const std::string& text) = 0;
  // Makes a file's contents, or a folder's entries, durable.
  virtual std::string sync(const std::string& path) = 0;
  // Gives the file at from the second name to (which must not exist).
  virtual std::string link(const std::string& from, const std::string& to) = 0;
  // Atomically replaces to with from.
  virtual std::string rename(const std::string& from, const std::string& to) = 0;
  // Removes a file, a link or a FIFO (never what a link points to); a missing name is not an error.
  virtual std::string remove(const std::string& path) = 0;
  // Makes a folder and the folders above it that are missing; an existing folder is not an error.
  virtual std::string makeFolder(const std::string& path) = 0;
  // The names in a folder (files and whatever else stands there), without following links; none when the folder
  // cannot be read, or on a file layer that cannot list.
  virtual std::vector<std::string> list(const std::string& folder) {
    (void)folder;
    return {};
  }
  // Why what was written and synced has still not reached lasting storage (a browser's store that refused it);
  // empty when nothing says so. Asked on the main thread.
  virtual std::string durabilityProblem() { return {}; }
};

}  // namespace rc
