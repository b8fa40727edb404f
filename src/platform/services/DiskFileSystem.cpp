/*
 * Carries out each file operation with direct system calls and keeps no state between them.
 * Operations that change the disk return an empty text or the system's reason for failing, while
 * reads fill in a result with the kind of thing found. Written bytes are not yet durable: a caller
 * that needs that syncs the file, and then its folder once a link or rename has changed the
 * entries.
 */
#include "platform/services/DiskFileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/services/NamedFiles.h"

namespace rc {

namespace {

// Must run before another call can change errno. In a return statement the text is built before a
// local Descriptor closes its file.
std::string lastError() { return std::strerror(errno); }

std::string kindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes a descriptor at the end of its scope.
struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

// Why an opened descriptor is not a regular file; empty when it is.
std::string notRegular(int fd) {
  // Asks about the opened file itself, not its name, so a later swap of the name cannot change the
  // answer.
  struct stat info {};
  if (::fstat(fd, &info) != 0) return lastError();
  return S_ISREG(info.st_mode) ? std::string() : kindName(info.st_mode);
}

}  // namespace

FileKind DiskFileSystem::kind(const std::string& path) {
  struct stat info {};
  // ENOTDIR means that a parent in the path is no folder, so nothing can stand at this name.
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Other;
  return S_ISREG(info.st_mode) ? FileKind::Regular : FileKind::Other;
}

FileRead DiskFileSystem::readAtMost(const std::string& path, uint64_t largest) {
  FileRead result;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    // Something that cannot even be looked at counts as an unreadable file, never as a missing one.
    result.kind = errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Regular;
    // lstat needs no permission on the file itself, so EACCES here comes from a folder on the way
    // to it.
    result.folderRefused = errno == EACCES;
    result.error = lastError();
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.kind = FileKind::Other;
    result.error = kindName(info.st_mode);
    return result;
  }
  result.kind = FileKind::Regular;
  // Non-blocking and never through a link, so a FIFO or a link swapped in after the check cannot hang or mislead.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (file.fd < 0) {
    // With O_NOFOLLOW, open fails with ELOOP on a link, which is then reported just as the lstat
    // check above reports one.
    if (errno == ELOOP) result.kind = FileKind::Other;
    result.error = errno == ELOOP ? "a symbolic link" : lastError();
    return result;
  }
  if (auto why = notRegular(file.fd); !why.empty()) {
    result.kind = FileKind::Other;
    result.error = why;
    return result;
  }
  InputRead read = readOpenFile(file.fd, largest);
  // Here kind stays Regular with ok false, so a file that is too large or unreadable is not taken
  // for a missing one.
  if (!read.text) {
    result.error = read.error;
    return result;
  }
  result.text = std::move(*read.text);
  result.ok = true;
  return result;
}

std::string DiskFileSystem::write(const std::string& path, const std::string& text) {
  // A fresh file only: whatever stands at the name (a link out of the folder, a FIFO) is never written through.
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
  if (file.fd < 0) return lastError();
  if (auto why = notRegular(file.fd); !why.empty()) return why;
  // One call may take fewer bytes than asked: if 6 of 10 are taken, the next call starts at byte 6
  // with 4 left.
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(file.fd, text.data() + done, text.size() - done);
    if (put < 0) {
      // An interrupted call wrote nothing, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return lastError();
    }
    done += static_cast<size_t>(put);
  }
  return {};
}

std::string DiskFileSystem::sync(const std::string& path) {
  // A folder can only be opened for reading, and fsync accepts such a descriptor for files too.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd < 0) return lastError();
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return lastError();
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return kindName(info.st_mode);
  return ::fsync(file.fd) == 0 ? std::string() : lastError();
}

std::string DiskFileSystem::link(const std::string& from, const std::string& to) {
  // Unlike rename, this fails when the second name exists; both need the two names on one file
  // system.
  return ::link(from.c_str(), to.c_str()) == 0 ? std::string() : lastError();
}

std::string DiskFileSystem::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::string() : lastError();
}

std::string DiskFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
  return lastError();
}

std::string DiskFileSystem::makeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // An existing folder leaves ec clear although create_directories returns false, so ec decides,
  // not the return value.
  return ec ? ec.message() : std::string();
}



std::vector<std::string> DiskFileSystem::list(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error on opening gives no names; one part way ends the loop and keeps the names found so
  // far.
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

}  // namespace rc
