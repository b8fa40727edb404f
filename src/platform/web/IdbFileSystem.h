#pragma once
// The data folder of the page: files in the browser's memory file system, mounted on IndexedDB. A write is in
// memory at once; the folder's sync hands everything to IndexedDB, and it is on disk when the browser says so.
#include <functional>
#include <string>

#include "platform/services/DiskFileSystem.h"

namespace rc {

class IdbFileSystem : public DiskFileSystem {
public:
  // The mounted folder's state in IndexedDB.
  enum class State { Synced, Syncing, Failed };

  explicit IdbFileSystem(std::string folder);
  ~IdbFileSystem() override;

  // A file's sync is its place in memory; a folder's starts the sync of the whole mount to IndexedDB.
  std::string sync(const std::string& path) override;

  // Starts the sync to IndexedDB now, or right after the one under way.
  void syncNow();
  // True once every write handed before the last call to syncNow is in IndexedDB.
  bool synced() const { return !syncing_ && !again_ && state_ == State::Synced; }
  State state() const { return state_; }
  // The reason of the last failed sync; empty after a good one.
  const std::string& lastError() const { return lastError_; }

  // The last sync's error until one succeeds, so a retry under way does not hide it.
  std::string durabilityProblem() override { return lastError_; }
  // Runs done once everything handed so far is in IndexedDB; a failed sync is tried again a few times first,
  // then done runs anyway (what IndexedDB refuses cannot be made lasting by waiting).
  void whenSynced(std::function<void()> done);

  // Called by the page's script when a sync ends.
  void syncDone(const std::string& error);

  // Mounts the folder on IndexedDB and reads what it holds there; done runs when that is in memory, with an
  // error text when IndexedDB could not be read.
  static void mount(const std::string& folder, std::function<void(const std::string& error)> done);

private:
  std::string folder_;
  bool syncing_ = false;
  bool again_ = false;
  State state_ = State::Synced;
  std::string lastError_;
  std::function<void()> whenSynced_;
  int retries_ = 0;
};

}  // namespace rc
