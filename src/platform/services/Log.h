#pragma once
// Plain log lines to standard error and, when a data folder is given, to ridecity.log there.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace rc {

class Log {
public:
  Log() = default;
  // Appends to FILE as well as standard error; FILE is rotated to FILE.1 once it passes fileBound bytes (when
  // FILE.1 cannot be replaced, FILE keeps growing and the log says so once).
  // Only a regular file is written: a link, a FIFO or a folder at FILE leaves the log on standard error.
  explicit Log(const std::string& file);
  // Ends the failure runs still open with their counts.
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  void line(const std::string& text);
  // Logs the first failure of a kind; further ones of the same kind are only counted until it recovers.
  void failure(const std::string& kind, const std::string& text);
  // That kind works again: ends its run of failures, logging the count when it failed more than once.
  void recovered(const std::string& kind);
  // Opens FILE afresh, after its folder was made again.
  void reopen();
  // True while the lines reach FILE; false without one, or once a write to it failed.
  bool writesFile() const { return fd_ >= 0 && fileError_.empty(); }
  // The newest lines (at most ringSize), for tests and the state dump.
  const std::deque<std::string>& lines() const { return lines_; }
  bool quiet = false;

  static constexpr size_t ringSize = 1000;
  static constexpr uint64_t fileBound = 1 << 20;

private:
  // Opens path_ for appending, refusing anything but a regular file; false with a line to standard error.
  bool open(bool truncate);
  void close();
  void rotate();
  void write(const std::string& text);

  std::string path_;
  int fd_ = -1;
  std::string fileError_;
  uint64_t fileBytes_ = 0;
  // The size past which the file is rotated; moved on when a rotation fails, so it is retried a bound later.
  uint64_t rotateAt_ = fileBound;
  // A failed rotation is said once a run.
  bool rotateFailed_ = false;
  std::deque<std::string> lines_;
  // Open runs of failures: kind to how many times it failed.
  std::map<std::string, int> failing_;
};

}  // namespace rc
