#include "platform/services/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace rc {

std::unique_ptr<DataFolderLock> DataFolderLock::take(const std::string& folder, Result& result, std::string& why) {
  const std::string path = (std::filesystem::path(folder) / fileName).string();
  // Never through a link, and never blocking on a FIFO someone left under the name.
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
  // A read-only folder that already holds the file still locks through a read-only descriptor.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0) {
    why = std::string("cannot open ") + path + ": " + std::strerror(errno);
    result = Result::Unlocked;
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      why = path + " is locked by another run";
      result = Result::Busy;
    } else {
      why = std::string("cannot lock ") + path + ": " + std::strerror(error);
      result = Result::Unlocked;
    }
    return nullptr;
  }
  result = Result::Taken;
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace rc
