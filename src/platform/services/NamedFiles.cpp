#include "platform/services/NamedFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rc {

namespace {

std::string lastError() { return std::strerror(errno); }

bool isRegular(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

InputRead readOpenFile(int fd, uint64_t largest) {
  InputRead result;
  struct stat info {};
  std::string text;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.notRegular = true;
    result.error = "not a regular file";
  } else if (static_cast<uint64_t>(info.st_size) > largest) {
    result.tooLarge = true;
    result.error = fmt::format("larger than {} bytes", largest);
  }
  char buffer[65536];
  while (result.error.empty()) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = lastError();
    } else if (text.size() + static_cast<uint64_t>(got) > largest) {
      result.tooLarge = true;
      result.error = fmt::format("larger than {} bytes", largest);
    } else {
      text.append(buffer, static_cast<size_t>(got));
    }
  }
  if (result.error.empty()) result.text = std::move(text);
  return result;
}

InputRead readInputFile(const std::string& path, uint64_t largest) {
  // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    InputRead result;
    result.error = lastError();
    return result;
  }
  InputRead result = readOpenFile(fd, largest);
  ::close(fd);
  return result;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string OutputFile::open(const std::string& path) {
  // No O_TRUNC before the check: a file that turns out not to be regular is left exactly as it was, and
  // O_NONBLOCK makes a FIFO without a reader fail at once (one with a reader is refused by the check).
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return errno == ENXIO ? "it is a FIFO" : lastError();
  if (!isRegular(fd)) {
    ::close(fd);
    return "it is not a regular file";
  }
  if (::ftruncate(fd, 0) != 0) {
    const std::string why = lastError();
    ::close(fd);
    return why;
  }
  fd_ = fd;
  return {};
}

bool OutputFile::write(std::string_view text) {
  if (fd_ < 0 || failed_) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd_, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failed_ = true;
      return false;
    }
    done += static_cast<size_t>(put);
  }
  return true;
}

std::string writeOutputFile(const std::string& path, std::string_view text) {
  OutputFile file;
  if (auto why = file.open(path); !why.empty()) return why;
  if (!file.write(text)) return lastError();
  return {};
}

}  // namespace rc
