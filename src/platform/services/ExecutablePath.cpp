#include "platform/services/ExecutablePath.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace rc {

std::string executableDir() {
  std::error_code ec;
  // Linux and Android both keep the process's own file here.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return self.parent_path().string();
}

std::string besideExecutable(const std::string& relative) {
  const std::string dir = executableDir();
  if (dir.empty()) return {};
  return (fs::path(dir) / relative).lexically_normal().string();
}

}  // namespace rc
