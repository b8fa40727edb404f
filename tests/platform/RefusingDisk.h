#pragma once
// The real disk, except that while a reason is set every new file is refused with it, as a full disk or a
// read-only folder refuses them.
#include <mutex>
#include <string>

#include "platform/services/DiskFileSystem.h"

namespace rc::test {

class RefusingDisk : public DiskFileSystem {
public:
  // Refuses writes with why from now on; empty lets them through again.
  void refuse(const std::string& why) {
    std::lock_guard lock(mutex_);
    why_ = why;
  }
  std::string write(const std::string& path, const std::string& text) override {
    {
      std::lock_guard lock(mutex_);
      if (!why_.empty()) return why_;
    }
    return DiskFileSystem::write(path, text);
  }

private:
  std::mutex mutex_;
  std::string why_;
};

}  // namespace rc::test
