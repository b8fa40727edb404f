#pragma once
// The advertising id of this install; the desktop keeps a random one in the data folder.
#include <memory>
#include <optional>
#include <string>

namespace rc {

class FileSystem;
class Log;
class SettingsStore;

class AdvertisingId {
public:
  virtual ~AdvertisingId() = default;
  // The id, without touching the disk; empty with a reason in why when there is none.
  virtual std::optional<std::string> read(std::string& why) = 0;
};

// The file "advertising-id" in the data folder, read once when made (at most maxBytes, only ever a regular file,
// through files: the disk when null). A missing or damaged one is replaced by a random UUID, which the store's
// writer thread puts in place with its next flush, so no frame waits on the disk.
class FileAdvertisingId : public AdvertisingId {
public:
  FileAdvertisingId(std::string dataDir, SettingsStore* store, Log* log = nullptr,
                    std::shared_ptr<FileSystem> files = nullptr);
  std::optional<std::string> read(std::string& why) override;
  std::string path() const;

  // A random version 4 UUID in lowercase, from the system's entropy source.
  static std::string randomUuid();
  static bool isUuid(const std::string& text);

  // An id file is one UUID and a line end; anything longer is not one and is not read.
  static constexpr uint64_t maxBytes = 64;

private:
  // Makes a new id, kept aside the damaged text when there is one, and hands the file to the store's writer.
  void replace(const std::string& why, const std::optional<std::string>& damaged);

  std::string dataDir_;
  SettingsStore* store_ = nullptr;
  Log* log_ = nullptr;
  std::optional<std::string> id_;
  std::string why_;
};

}  // namespace rc
