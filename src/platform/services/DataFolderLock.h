#pragma once
// One game per data folder: an exclusive advisory lock on a file held open in the folder for the whole run.
#include <memory>
#include <string>

namespace rc {

class DataFolderLock {
public:
  // What taking the lock gave.
  enum class Result { Taken, Busy, Unlocked };

  // The lock file's name in the data folder.
  static constexpr const char* fileName = "ridecity.lock";

  // Takes the folder's lock without waiting. Busy when another run holds it; Unlocked (with why) when no lock file
  // can be opened there, as in a read-only folder, where no two runs can overwrite each other anyway.
  static std::unique_ptr<DataFolderLock> take(const std::string& folder, Result& result, std::string& why);
  // Releases the lock; the kernel does the same when the process ends in any way, so no lock outlives its run.
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace rc
