#pragma once
// The few file operations the settings store needs, behind an interface so tests can inject faults at each one.
#include <string>

namespace rc {

// What stands at a path.
enum class FileKind { Missing, Regular, Other };

// The outcome of reading a whole file: its text, or why it could not be read.
struct FileRead {
  FileKind kind = FileKind::Missing;
  bool ok = false;
  std::string text;
  // Empty when ok; otherwise the reason ("permission denied", "a FIFO", ...).
  std::string error;
};

class FileSystem {
public:
  virtual ~FileSystem() = default;
  // What is at path, without following it into a FIFO or a device.
  virtual FileKind kind(const std::string& path) = 0;
  // Reads a regular file whole; anything else is refused without blocking on it.
  virtual FileRead read(const std::string& path) = 0;
  // Each of the following returns an empty text on success, otherwise the reason it failed.
  // Creates or truncates path and writes text into it (not yet durable).
  virtual std::string write(const std::string& path, const std::string& text) = 0;
  // Makes a file's contents, or a folder's entries, durable.
  virtual std::string sync(const std::string& path) = 0;
  // Gives the file at from the second name to (which must not exist).
  virtual std::string link(const std::string& from, const std::string& to) = 0;
  // Atomically replaces to with from.
  virtual std::string rename(const std::string& from, const std::string& to) = 0;
  // Removes a file; a missing file is not an error.
  virtual std::string remove(const std::string& path) = 0;
};

}  // namespace rc
