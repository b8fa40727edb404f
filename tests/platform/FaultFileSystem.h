#pragma once
// A file layer in memory that counts every write, sync, link, rename and remove, can cut power after any of them,
// and then shows only what had been made durable: file contents by their own sync, names by the folder's sync.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/services/FileSystem.h"

namespace rc::test {

class FaultFileSystem : public FileSystem {
public:
  // What survives the cut besides synced file contents.
  enum class Cut {
    DropUnsynced,  // names as of the folder's last sync
    KeepNames,     // every name operation done before the cut (a file system that orders them)
  };

  explicit FaultFileSystem(std::string folder = "/save") : folder_(std::move(folder)) { folders_.insert(folder_); }

  std::string folder() const { return folder_; }
  std::string file(const std::string& name) const { return folder_ + "/" + name; }

  // Power fails after this many more steps: later steps fail and leave no trace.
  void cutAfter(int steps) {
    std::lock_guard lock(mutex_);
    steps_ = 0;
    cutAfter_ = steps;
  }
  bool wasCut() {
    std::lock_guard lock(mutex_);
    return cut_;
  }
  int steps() {
    std::lock_guard lock(mutex_);
    return steps_;
  }
  // The disk as the next start finds it after the cut.
  std::shared_ptr<FaultFileSystem> afterCut(Cut mode) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<FaultFileSystem>(folder_);
    next->folders_ = folders_;
    next->names_ = mode == Cut::KeepNames ? names_ : durable_;
    for (const auto& [id, node] : nodes_) next->nodes_[id] = {node.synced, node.synced};
    next->nextNode_ = nextNode_;
    return next;
  }

  // Test set-up: a durable file, a folder in the way, a file that cannot be read or renamed, a slow sync.
  void put(const std::string& name, const std::string& text) {
    std::lock_guard lock(mutex_);
    const int id = nextNode_++;
    nodes_[id] = {text, text};
    names_[file(name)] = id;
    durable_[file(name)] = id;
  }
  void putFolder(const std::string& name) { folders_.insert(file(name)); }
  // Something that is not a file at name (what: "a symbolic link", "a FIFO"); removing the name removes it.
  void putOther(const std::string& name, const std::string& what) {
    std::lock_guard lock(mutex_);
    others_[file(name)] = what;
  }
  // The folder cannot be looked into (mode 000 for a user who owns it): every name is there but unreadable.
  void refuseLooks() {
    std::lock_guard lock(mutex_);
    refuseLooks_ = true;
  }
  // The whole data folder is deleted, as a person might while the game runs.
  void dropFolder() {
    std::lock_guard lock(mutex_);
    folders_.erase(folder_);
    names_.clear();
    durable_.clear();
    others_.clear();
  }
  bool hasFolder() {
    std::lock_guard lock(mutex_);
    return folders_.count(folder_) > 0;
  }
  void refuseRead(const std::string& name) { refusedReads_.insert(file(name)); }
  void refuseRename(const std::string& name) { refusedRenames_.insert(file(name)); }
  // While held, every sync waits until released (a disk under load).
  void holdSyncs(bool hold) {
    {
      std::lock_guard lock(mutex_);
      holdSyncs_ = hold;
    }
    released_.notify_all();
  }
  std::string text(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = names_.find(file(name));
    return it == names_.end() ? std::string() : nodes_[it->second].data;
  }
  bool has(const std::string& name) {
    std::lock_guard lock(mutex_);
    return names_.count(file(name)) > 0;
  }
  // Names in the folder that start with prefix.
  std::set<std::string> entries(const std::string& prefix) {
    std::lock_guard lock(mutex_);
    std::set<std::string> found;
    for (const auto& [path, id] : names_)
      if (path.rfind(file(prefix), 0) == 0) found.insert(path.substr(folder_.size() + 1));
    return found;
  }

  FileKind kind(const std::string& path) override {
    std::lock_guard lock(mutex_);
    if (refuseLooks_ || folders_.count(path) || others_.count(path)) return FileKind::Other;
    return names_.count(path) ? FileKind::Regular : FileKind::Missing;
  }
  FileRead readAtMost(const std::string& path, uint64_t largest) override {
    std::lock_guard lock(mutex_);
    FileRead result;
    if (refuseLooks_) {
      result.kind = FileKind::Regular;
      result.error = "Permission denied";
      result.folderRefused = true;
      return result;
    }
    if (folders_.count(path)) {
      result.kind = FileKind::Other;
      result.error = "a folder";
      return result;
    }
    if (auto other = others_.find(path); other != others_.end()) {
      result.kind = FileKind::Other;
      result.error = other->second;
      return result;
    }
    auto it = names_.find(path);
    if (it == names_.end()) return result;
    result.kind = FileKind::Regular;
    if (refusedReads_.count(path)) {
      result.error = "Permission denied";
      return result;
    }
    if (nodes_[it->second].data.size() > largest) {
      result.error = "larger than " + std::to_string(largest) + " bytes";
      return result;
    }
    result.ok = true;
    result.text = nodes_[it->second].data;
    return result;
  }
  std::string write(const std::string& path, const std::string& text) override {
    std::lock_guard lock(mutex_);
    if (!step()) return "cut";
    if (folders_.count(path)) return "Is a directory";
    // Only a fresh file is ever written, as on the real disk.
    if (names_.count(path) || others_.count(path)) return "File exists";
    if (!inFolder(path)) return "No such file or directory";
    names_[path] = nextNode_;
    nodes_[nextNode_++].data = text;
    return {};
  }
  std::string sync(const std::string& path) override {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [&] { return !holdSyncs_; });
    if (!step()) return "cut";
    if (folders_.count(path)) {
      durable_ = names_;
      return {};
    }
    auto it = names_.find(path);
    if (it == names_.end()) return "No such file or directory";
    nodes_[it->second].synced = nodes_[it->second].data;
    return {};
  }
  std::string link(const std::string& from, const std::string& to) override {
    std::lock_guard lock(mutex_);
    if (!step()) return "cut";
    auto it = names_.find(from);
    if (it == names_.end()) return "No such file or directory";
    if (names_.count(to) || folders_.count(to) || others_.count(to)) return "File exists";
    names_[to] = it->second;
    return {};
  }
  std::string rename(const std::string& from, const std::string& to) override {
    std::lock_guard lock(mutex_);
    if (!step()) return "cut";
    auto it = names_.find(from);
    if (it == names_.end()) return "No such file or directory";
    if (folders_.count(to)) return "Is a directory";
    if (refusedRenames_.count(from)) return "Operation not permitted";
    const int id = it->second;
    names_.erase(it);
    others_.erase(to);
    names_[to] = id;
    return {};
  }
  std::string remove(const std::string& path) override {
    std::lock_guard lock(mutex_);
    if (!step()) return "cut";
    if (folders_.count(path)) return "Is a directory";
    names_.erase(path);
    others_.erase(path);
    return {};
  }
  std::string makeFolder(const std::string& path) override {
    std::lock_guard lock(mutex_);
    if (!step()) return "cut";
    folders_.insert(path);
    return {};
  }

private:
  struct Node {
    std::string data;
    std::string synced;
  };

  // Whether the folder of path stands (the data folder may have been deleted).
  bool inFolder(const std::string& path) const {
    const auto slash = path.rfind('/');
    return slash == std::string::npos || folders_.count(path.substr(0, slash)) > 0;
  }

  // Counts one step; false once the power is off.
  bool step() {
    if (cut_) return false;
    if (cutAfter_ >= 0 && steps_ == cutAfter_) {
      cut_ = true;
      return false;
    }
    ++steps_;
    return true;
  }

  std::string folder_;
  std::mutex mutex_;
  std::condition_variable released_;
  std::set<std::string> folders_;
  std::map<std::string, std::string> others_;
  std::map<std::string, int> names_;
  std::map<std::string, int> durable_;
  std::map<int, Node> nodes_;
  int nextNode_ = 1;
  std::set<std::string> refusedReads_;
  std::set<std::string> refusedRenames_;
  int steps_ = 0;
  int cutAfter_ = -1;
  bool cut_ = false;
  bool holdSyncs_ = false;
  bool refuseLooks_ = false;
};

}  // namespace rc::test
