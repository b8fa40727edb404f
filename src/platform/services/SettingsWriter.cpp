#include "platform/services/SettingsWriter.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/services/FileSystem.h"

namespace rc {

namespace {

// A temp name that is free or a stale temp file; a folder or a FIFO left under the first name must not block saving.
std::string pickTemp(FileSystem& files, const std::string& file, std::vector<WriteNote>& notes) {
  const std::string first = file + ".tmp";
  for (const std::string& name : {first, file + ".tmp2", file + ".tmp3"}) {
    const FileKind kind = files.kind(name);
    if (kind == FileKind::Missing || kind == FileKind::Regular) {
      notes.push_back({"temp name", name == first ? "" : first + " is not a file; writing through " + name});
      return name;
    }
  }
  return first;
}

// Gives the file about to be replaced the backup's name; the file itself keeps its name throughout.
void keepBackup(FileSystem& files, const std::string& file, std::vector<WriteNote>& notes) {
  if (files.kind(file) != FileKind::Regular) return;
  const std::string backup = file + ".bak";
  const std::string next = backup + ".tmp";
  auto failed = [&](const std::string& why) {
    notes.push_back({"backup", "could not keep the backup " + backup + " (" + why + "); saving goes on without it"});
    files.remove(next);
  };
  files.remove(next);  // a link left by a cut flush
  if (!files.link(file, next).empty()) {
    // Folders without hard links get a synced copy.
    const FileRead old = files.read(file);
    if (!old.ok) return failed(old.error);
    if (auto why = files.write(next, old.text); !why.empty()) return failed(why);
    if (auto why = files.sync(next); !why.empty()) return failed(why);
  }
  if (auto why = files.rename(next, backup); !why.empty()) return failed(why);
  notes.push_back({"backup", ""});
}

}  // namespace

bool writeSettingsFile(FileSystem& files, const std::string& file, const WriteJob& job, std::vector<WriteNote>& notes) {
  const std::string temp = pickTemp(files, file, notes);
  auto failed = [&](const std::string& kind, const std::string& why) {
    notes.push_back({kind, why + "; the settings stay in memory and are written again later"});
    files.remove(temp);
    return false;
  };
  if (auto why = files.write(temp, job.text); !why.empty()) return failed("write", "could not write " + temp + ": " + why);
  // The new file must be on disk before it can replace the old one.
  if (auto why = files.sync(temp); !why.empty()) return failed("write", "could not sync " + temp + ": " + why);
  notes.push_back({"write", ""});
  if (job.keepBackup) keepBackup(files, file, notes);
  // Atomic: settings.json is always the old or the new file.
  if (auto why = files.rename(temp, file); !why.empty()) return failed("replace", "could not replace " + file + ": " + why);
  notes.push_back({"replace", ""});
  const std::string folder = std::filesystem::path(file).parent_path().string();
  const std::string why = files.sync(folder.empty() ? "." : folder);
  notes.push_back({"folder sync", why.empty() ? "" : "could not sync the folder " + folder + ": " + why});
  return true;
}

struct SettingsWriter::Shared {
  std::shared_ptr<FileSystem> files;
  std::string file;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::optional<WriteJob> pending;
  bool busy = false;
  bool stop = false;
  std::vector<WriteNote> notes;
  int failures = 0;
  // Set while the file on disk is one that must not become the backup, until a write without rotation succeeds.
  bool holdBackup = false;
  // Without threads (a browser page) each snapshot is written when it is handed; the file layer makes it durable.
  bool inlineWrites = false;
};

namespace {

// Writes one snapshot and keeps what it met; called with the lock released.
void writeOne(SettingsWriter::Shared& shared, WriteJob job, std::unique_lock<std::mutex>& lock) {
  job.keepBackup = job.keepBackup && !shared.holdBackup;
  std::vector<WriteNote> notes;
  const bool ok = writeSettingsFile(*shared.files, shared.file, job, notes);
  shared.holdBackup = !ok && !job.keepBackup;
  lock.lock();
  shared.notes.insert(shared.notes.end(), notes.begin(), notes.end());
  if (!ok) ++shared.failures;
}

}  // namespace

SettingsWriter::SettingsWriter(std::shared_ptr<FileSystem> files, const std::string& file)
    : shared_(std::make_shared<Shared>()) {
  shared_->files = std::move(files);
  shared_->file = file;
  try {
    thread_ = std::thread(run, shared_);
  } catch (const std::system_error&) {
    shared_->inlineWrites = true;
  }
}

SettingsWriter::~SettingsWriter() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->wake.notify_one();
  if (!thread_.joinable()) return;
  // The thread owns its share of the state, so leaving it running past this point is safe.
  if (waitIdle(quitBoundSeconds))
    thread_.join();
  else
    thread_.detach();
}

void SettingsWriter::hand(WriteJob job) {
  {
    std::lock_guard lock(shared_->mutex);
    // A replaced snapshot that was not to rotate the backup passes that on.
    if (shared_->pending) job.keepBackup = job.keepBackup && shared_->pending->keepBackup;
    shared_->pending = std::move(job);
  }
  if (shared_->inlineWrites) {
    std::unique_lock lock(shared_->mutex);
    WriteJob next = std::move(*shared_->pending);
    shared_->pending.reset();
    lock.unlock();
    writeOne(*shared_, std::move(next), lock);
    return;
  }
  shared_->wake.notify_one();
}

bool SettingsWriter::waitIdle(double seconds) {
  std::unique_lock lock(shared_->mutex);
  return shared_->idle.wait_for(lock, std::chrono::duration<double>(seconds),
                                [&] { return !shared_->pending && !shared_->busy; });
}

std::vector<WriteNote> SettingsWriter::takeNotes() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->notes, {});
}

int SettingsWriter::takeFailures() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->failures, 0);
}

void SettingsWriter::run(std::shared_ptr<Shared> shared) {
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->wake.wait(lock, [&] { return shared->pending || shared->stop; });
    if (!shared->pending) break;
    WriteJob job = std::move(*shared->pending);
    shared->pending.reset();
    shared->busy = true;
    lock.unlock();
    writeOne(*shared, std::move(job), lock);
    shared->busy = false;
    shared->idle.notify_all();
  }
}

}  // namespace rc
