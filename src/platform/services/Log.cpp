#include "platform/services/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace rc {

Log::Log(const std::string& file) : path_(file) { open(false); }

Log::~Log() {
  for (const auto& [kind, count] : failing_)
    if (count > 1) line(fmt::format("{}: failed {} times in a row, still failing", kind, count));
  close();
}

bool Log::open(bool truncate) {
  close();
  fileError_.clear();
  fileBytes_ = 0;
  // Non-blocking and never through a link: a FIFO or a link at the log's name must not hang or redirect it.
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | (truncate ? O_TRUNC : 0);
  const int fd = ::open(path_.c_str(), flags, 0644);
  struct stat info {};
  std::string why;
  if (fd < 0)
    why = errno == ELOOP ? "it is a symbolic link" : errno == ENXIO ? "it is a FIFO" : std::strerror(errno);
  else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    why = "it is not a regular file";
  if (!why.empty()) {
    if (fd >= 0) ::close(fd);
    if (!quiet) std::cerr << fmt::format("log: {} is not written ({}); lines go to standard error only\n", path_, why);
    return false;
  }
  fd_ = fd;
  fileBytes_ = static_cast<uint64_t>(info.st_size);
  rotateAt_ = fileBound;
  return true;
}

void Log::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Log::reopen() {
  if (!path_.empty()) open(false);
}

void Log::line(const std::string& text) {
  lines_.push_back(text);
  if (lines_.size() > ringSize) lines_.pop_front();
  if (!quiet) std::cerr << text << '\n';
  if (fd_ < 0) return;
  if (fileBytes_ + text.size() + 1 > rotateAt_) rotate();
  write(text + '\n');
}

void Log::write(const std::string& text) {
  if (fd_ < 0) return;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd_, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A full disk ends the file log, never the game; the lines still reach standard error.
      fileError_ = std::strerror(errno);
      return;
    }
    done += static_cast<size_t>(put);
  }
  // A write that gets through clears an earlier error, so writesFile() turns true again.
  fileError_.clear();
  fileBytes_ += text.size();
}

void Log::rotate() {
  // One old file is kept.
  const std::string old = path_ + ".1";
  if (::rename(path_.c_str(), old.c_str()) == 0) {
    close();
    open(true);
    return;
  }
  // The lines already written are the recovery notes a player may need: never truncate them. The file keeps
  // growing, and rotation is tried again a bound later.
  const std::string why = std::strerror(errno);
  rotateAt_ = fileBytes_ + fileBound;
  if (rotateFailed_) return;
  rotateFailed_ = true;
  line(fmt::format("log: cannot move {} to {} ({}); the log keeps growing in {} instead", path_, old, why, path_));
}

void Log::failure(const std::string& kind, const std::string& text) {
  // A kind not seen before starts at 0, so its first failure is logged and later ones only raise
  // the count.
  if (failing_[kind]++ == 0) line(text);
}

void Log::recovered(const std::string& kind) {
  auto it = failing_.find(kind);
  if (it == failing_.end()) return;
  const int count = it->second;
  // With the entry gone, the next failure of this kind is logged as a first one.
  failing_.erase(it);
  if (count > 1) line(fmt::format("{}: failed {} times in a row, works again", kind, count));
}

}  // namespace rc
