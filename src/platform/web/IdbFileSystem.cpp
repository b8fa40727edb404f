/*
 * Starts the copies between Emscripten's memory file system and IndexedDB in JavaScript and takes
 * their results back through two exported C functions. mount fills the memory from IndexedDB;
 * syncNow writes it out, one sync at a time, with requests made meanwhile merged into a single
 * follow-up. syncDone ends each round and chooses between that follow-up, a retry and running the
 * callback left by whenSynced.
 */
#include "platform/web/IdbFileSystem.h"

#include <emscripten.h>
#include <set>

namespace rc {

namespace {

std::set<IdbFileSystem*>& liveSystems() {
  static std::set<IdbFileSystem*> systems;
  return systems;
}

std::function<void(const std::string&)>& pendingMount() {
  static std::function<void(const std::string&)> done;
  return done;
}

// Writes the memory file system's state to IndexedDB and reports to ridecitySyncDone.
EM_JS(void, startSync, (void* system), {
  FS.syncfs(false, error => {
    const text = error ? String(error.message || error.errno || error) || "the sync failed" : "";
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    _ridecitySyncDone(system, buffer);
    _free(buffer);
  });
});

// Mounts IndexedDB at the folder and reads it into memory, then reports to ridecityMountDone.
EM_JS(void, startMount, (const char* folder), {
  const path = UTF8ToString(folder);
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    // Already mounted by an earlier launch in this page.
  }
  FS.syncfs(true, error => {
    const text = error ? String(error.message || error.errno || error) || "IndexedDB cannot be read" : "";
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    _ridecityMountDone(buffer);
    _free(buffer);
  });
});

}  // namespace

IdbFileSystem::IdbFileSystem(std::string folder) : folder_(std::move(folder)) { liveSystems().insert(this); }

IdbFileSystem::~IdbFileSystem() { liveSystems().erase(this); }

std::string IdbFileSystem::sync(const std::string& path) {
  if (kind(path) == FileKind::Regular) return {};
  // The empty result below says only that a sync was asked for; its outcome arrives later in
  // syncDone.
  syncNow();
  return {};
}

void IdbFileSystem::syncNow() {
  if (syncing_) {
    again_ = true;
    return;
  }
  syncing_ = true;
  state_ = State::Syncing;
  startSync(this);
}

void IdbFileSystem::syncDone(const std::string& error) {
  syncing_ = false;
  state_ = error.empty() ? State::Synced : State::Failed;
  lastError_ = error;
  // The follow-up comes before the waiting callback, which therefore stays stored until a sync
  // ends with no other request pending.
  if (again_) {
    again_ = false;
    syncNow();
    return;
  }
  if (!whenSynced_) return;
  constexpr int retriesBeforeGivingUp = 3;
  // With retries_ at 0, 1 and 2 a failure syncs again; at 3 it falls through and the callback runs
  // despite the error.
  if (state_ == State::Failed && retries_++ < retriesBeforeGivingUp) {
    syncNow();
    return;
  }
  // Taken out and cleared before the call, so a callback that calls whenSynced again does not have
  // its new one wiped.
  auto done = std::move(whenSynced_);
  whenSynced_ = nullptr;
  done();
}

void IdbFileSystem::whenSynced(std::function<void()> done) {
  retries_ = 0;
  if (synced()) return done();
  whenSynced_ = std::move(done);
  if (!syncing_) syncNow();
}

void IdbFileSystem::mount(const std::string& folder, std::function<void(const std::string&)> done) {
  // There is one slot for the whole program: a second mount before the first has finished replaces
  // its callback.
  pendingMount() = std::move(done);
  startMount(folder.c_str());
}

}  // namespace rc

extern "C" EMSCRIPTEN_KEEPALIVE void ridecitySyncDone(void* system, const char* error) {
  auto* s = static_cast<rc::IdbFileSystem*>(system);
  // A sync can end after its object was destroyed, so the pointer is only looked up in the set
  // until it is found there.
  if (rc::liveSystems().count(s)) s->syncDone(error);
}

extern "C" EMSCRIPTEN_KEEPALIVE void ridecityMountDone(const char* error) {
  auto done = std::move(rc::pendingMount());
  rc::pendingMount() = nullptr;
  if (done) done(error);
}
