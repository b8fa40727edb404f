#pragma once
// Files a person names on the command line or in a script (a replay, a script, a dump, a screenshot): only
// regular files are read or written, and each is opened without blocking, so a FIFO or a device given by
// mistake or malice is refused at once instead of hanging the run or filling the memory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rc {

// What reading a named file gave: its text, or why not.
struct InputRead {
  std::optional<std::string> text;
  // The system's reason, "not a regular file" or "larger than N bytes"; empty when read.
  std::string error;
  bool notRegular = false;
  bool tooLarge = false;
};

// Reads a regular file of at most largest bytes whole.
InputRead readInputFile(const std::string& path, uint64_t largest);
// Reads an open regular file whole from where it stands, up to largest bytes (a larger one, or one that grows
// past them while read, is refused); the reading every bounded reader shares.
InputRead readOpenFile(int fd, uint64_t largest);

// A named file written from its start: a regular file is cut to nothing and rewritten, a missing one made;
// anything else stands as it was.
class OutputFile {
public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Opens path; the reason when it cannot be (or is not a regular file), empty when open.
  std::string open(const std::string& path);
  // False once any write failed.
  bool write(std::string_view text);
  bool ok() const { return fd_ >= 0 && !failed_; }

private:
  int fd_ = -1;
  bool failed_ = false;
};

// Writes text as the whole of the named file; the reason it could not, empty on success.
std::string writeOutputFile(const std::string& path, std::string_view text);

}  // namespace rc
