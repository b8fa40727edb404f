#pragma once
// The real file system, through POSIX calls.
#include "platform/services/FileSystem.h"

namespace rc {

// The file layer of a normal run: every call goes straight to the operating system, never through a link.
class DiskFileSystem : public FileSystem {
public:
  FileKind kind(const std::string& path) override;
  FileRead readAtMost(const std::string& path, uint64_t largest) override;
  std::string write(const std::string& path, const std::string& text) override;
  std::string sync(const std::string& path) override;
  std::string link(const std::string& from, const std::string& to) override;
  std::string rename(const std::string& from, const std::string& to) override;
  std::string remove(const std::string& path) override;
  std::string makeFolder(const std::string& path) override;
  std::vector<std::string> list(const std::string& folder) override;
};

}  // namespace rc
