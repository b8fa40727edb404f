#include "platform/services/SettingsWriter.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/services/FileSystem.h"
#include "platform/services/SettingsStore.h"

namespace rc {

namespace {

std::string folderOf(const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  return folder.empty() ? "." : folder;
}

// A temp name cleared of whatever a cut flush or anyone else left there (a file, a link, a FIFO); a folder in
// the way cannot be cleared, so the next name is tried and saving is never blocked.
std::string pickTemp(FileSystem& files, const std::string& file, std::vector<WriteNote>& notes) {
  const std::string first = file + ".tmp";
  for (const std::string& name : {first, file + ".tmp2", file + ".tmp3"}) {
    files.remove(name);
    if (files.kind(name) == FileKind::Missing) {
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

bool writeSettingsFile(FileSystem& files, const std::string& file, const std::string& text, bool keepOld,
                       std::vector<WriteNote>& notes) {
  const std::string temp = pickTemp(files, file, notes);
  auto failed = [&](const std::string& kind, const std::string& why) {
    notes.push_back({kind, why + "; the settings stay in memory and are written again later"});
    files.remove(temp);
    return false;
  };
  if (auto why = files.write(temp, text); !why.empty()) return failed("write", "could not write " + temp + ": " + why);
  // The new file must be on disk before it can replace the old one.
  if (auto why = files.sync(temp); !why.empty()) return failed("write", "could not sync " + temp + ": " + why);
  notes.push_back({"write", ""});
  if (keepOld) keepBackup(files, file, notes);
  // Atomic: settings.json is always the old or the new file.
  if (auto why = files.rename(temp, file); !why.empty()) return failed("replace", "could not replace " + file + ": " + why);
  notes.push_back({"replace", ""});
  const std::string folder = folderOf(file);
  const std::string why = files.sync(folder);
  notes.push_back({"folder sync", why.empty() ? "" : "could not sync the folder " + folder + ": " + why});
  return true;
}

std::string writeKeptFile(FileSystem& files, const KeptFile& kept) {
  if (auto why = files.write(kept.path, kept.text); !why.empty()) {
    // A half-written copy would pass for the whole text.
    if (files.kind(kept.path) == FileKind::Regular) files.remove(kept.path);
    return why;
  }
  if (auto why = files.sync(kept.path); !why.empty()) {
    files.remove(kept.path);
    return why;
  }
  files.sync(folderOf(kept.path));
  return {};
}

std::string writeReplacingFile(FileSystem& files, const KeptFile& file) {
  const std::string temp = file.path + ".tmp";
  // Whatever a cut write or anyone else left at the temp name is cleared, never written through.
  files.remove(temp);
  std::string failed = files.write(temp, file.text);
  if (failed.empty()) failed = files.sync(temp);
  if (failed.empty()) failed = files.rename(temp, file.path);
  if (!failed.empty()) {
    files.remove(temp);
    return failed;
  }
  files.sync(folderOf(file.path));
  return {};
}

struct SettingsWriter::Shared {
  std::shared_ptr<FileSystem> files;
  std::string file;
  // The values as the writer knows them; only the writer thread touches them.
  SettingsData values;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::optional<WriteJob> pending;
  bool busy = false;
  bool stop = false;
  std::vector<WriteNote> notes;
  int failures = 0;
  std::vector<KeptFile> unkept;
  bool remadeFolder = false;
  // Why the last job could not be written; empty once one is.
  std::string problem;
  // Set while the file on disk is one that must not become the backup, until a write without rotation succeeds.
  bool holdBackup = false;
  // Without threads (a browser page) each job is written when it is handed; the file layer makes it durable.
  bool inlineWrites = false;
};

namespace {

// Writes one job and keeps what it met: entered with the lock released, left with it held.
void writeOne(SettingsWriter::Shared& shared, WriteJob job, std::unique_lock<std::mutex>& lock) {
  FileSystem& files = *shared.files;
  const std::string folder = folderOf(shared.file);
  job.changes.applyTo(shared.values);
  job.keepBackup = job.keepBackup && !shared.holdBackup;
  std::vector<WriteNote> notes;
  // A data folder deleted while the game runs is made again, so the session is not lost at quit.
  bool remade = false;
  if (files.kind(folder) == FileKind::Missing) {
    const std::string why = files.makeFolder(folder);
    remade = why.empty();
    notes.push_back({"data folder", remade ? "" : "the data folder " + folder + " is gone and cannot be made again: " + why});
  }
  std::vector<KeptFile> unkept;
  for (KeptFile& kept : job.kept)
    if (auto why = writeKeptFile(files, kept); !why.empty()) {
      notes.push_back({"kept file", "could not write " + kept.path + ": " + why});
      unkept.push_back(std::move(kept));
    }
  for (const KeptFile& own : job.replaced) {
    const std::string why = writeReplacingFile(files, own);
    notes.push_back({own.stem, why.empty() ? "" : "could not write " + own.path + ": " + why + "; it is made again at the next start"});
  }
  // Settings that replace a text whose copy is not on disk yet wait until the store keeps that text itself.
  const bool ok = unkept.empty() &&
                  writeSettingsFile(files, shared.file, serializeSettings(shared.values), job.keepBackup, notes);
  shared.holdBackup = !ok && !job.keepBackup;
  lock.lock();
  shared.notes.insert(shared.notes.end(), notes.begin(), notes.end());
  for (KeptFile& kept : unkept) shared.unkept.push_back(std::move(kept));
  shared.remadeFolder = shared.remadeFolder || remade;
  if (ok) {
    shared.problem.clear();
    return;
  }
  ++shared.failures;
  // The last thing that went wrong is what stopped the write.
  for (auto it = notes.rbegin(); it != notes.rend(); ++it)
    if (!it->text.empty()) {
      shared.problem = it->text;
      break;
    }
  if (shared.problem.empty()) shared.problem = "the write failed";
}

}  // namespace

SettingsWriter::SettingsWriter(std::shared_ptr<FileSystem> files, const std::string& file, SettingsData start)
    : shared_(std::make_shared<Shared>()) {
  shared_->files = std::move(files);
  shared_->file = file;
  shared_->values = std::move(start);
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
    if (shared_->pending) {
      // A waiting job that was not to rotate the backup passes that on; its kept files still go first.
      WriteJob& waiting = *shared_->pending;
      waiting.keepBackup = waiting.keepBackup && job.keepBackup;
      waiting.changes.merge(std::move(job.changes));
      for (KeptFile& kept : job.kept) waiting.kept.push_back(std::move(kept));
      for (KeptFile& own : job.replaced) waiting.replaced.push_back(std::move(own));
    } else {
      shared_->pending = std::move(job);
    }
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

std::vector<KeptFile> SettingsWriter::takeUnkept() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->unkept, {});
}

std::string SettingsWriter::problem() {
  std::lock_guard lock(shared_->mutex);
  return shared_->problem;
}

bool SettingsWriter::takeRemadeFolder() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->remadeFolder, false);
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
