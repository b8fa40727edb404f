#pragma once
// The advertising id of this install; the desktop keeps a random one in the data folder.
#include <memory>
#include <optional>
#include <string>

namespace rc {

class FileSystem;

class AdvertisingId {
public:
  virtual ~AdvertisingId() = default;
  // Reads the id now; empty with a reason in why when it cannot be read.
  virtual std::optional<std::string> read(std::string& why) = 0;
};

// The file "advertising-id" in the data folder: made with a random UUID on the first read, read afresh each time;
// only ever a regular file, read and written through files (the disk when null).
class FileAdvertisingId : public AdvertisingId {
public:
  explicit FileAdvertisingId(std::string dataDir, std::shared_ptr<FileSystem> files = nullptr);
  std::optional<std::string> read(std::string& why) override;
  std::string path() const;

  // A random version 4 UUID in lowercase, from the system's entropy source.
  static std::string randomUuid();
  static bool isUuid(const std::string& text);

private:
  // Writes a new id next to the file and renames it into place, so a reader never sees half an id.
  bool create(std::string& why);

  std::string dataDir_;
  std::shared_ptr<FileSystem> files_;
};

}  // namespace rc
