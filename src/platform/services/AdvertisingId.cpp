/*
 * Keeps one random UUID per data folder. The constructor does all the reading and either accepts
 * the file's id or makes a new one through replace, which hands the file to the settings store;
 * read then answers from memory. Only an empty data folder path leaves no id, and read then gives
 * the reason.
 */
#include "platform/services/AdvertisingId.h"

#include <filesystem>
#include <fmt/format.h>
#include <random>

#include "platform/services/DiskFileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

namespace fs = std::filesystem;

namespace rc {

namespace {

constexpr const char* fileName = "advertising-id";

}  // namespace

FileAdvertisingId::FileAdvertisingId(std::string dataDir, SettingsStore* store, Log* log,
                                     std::shared_ptr<FileSystem> files)
    : dataDir_(std::move(dataDir)), store_(store), log_(log) {
  if (dataDir_.empty()) {
    why_ = "there is no data folder to keep it in";
    return;
  }
  if (!files) files = std::make_shared<DiskFileSystem>();
  const FileRead file = files->readAtMost(path(), maxBytes);
  // One id and at most a line end: the file's whole shape.
  const std::string text = file.text.substr(0, 36);
  // 36 characters, or 37 with a final newline, pass; a 38-character file ending in a carriage
  // return and newline counts as damaged.
  const bool shaped = file.text.size() == 36 || (file.text.size() == 37 && file.text.back() == '\n');
  if (file.kind == FileKind::Missing)
    replace("", std::nullopt);
  else if (!file.ok)
    replace(fmt::format("{} cannot be read ({})", path(), file.error), std::nullopt);
  else if (!shaped || !isUuid(text))
    replace(fmt::format("{} does not hold an id", path()), file.text);
  else
    id_ = text;
}

// A missing file comes with an empty reason and is not logged; an unreadable one has no text to
// keep aside. Without a store the new id lives only as long as this object.
void FileAdvertisingId::replace(const std::string& why, const std::optional<std::string>& damaged) {
  id_ = randomUuid();
  if (store_ && damaged) store_->keepAside(fileName, *damaged, "not an id");
  if (log_ && !why.empty()) log_->line(fmt::format("advertising id: {}; a new one takes its place", why));
  if (store_) store_->writeOwnFile(fileName, *id_ + "\n");
}

std::string FileAdvertisingId::path() const { return (fs::path(dataDir_) / fileName).string(); }

std::optional<std::string> FileAdvertisingId::read(std::string& why) {
  if (!id_) why = why_;
  return id_;
}

std::string FileAdvertisingId::randomUuid() {
  std::random_device entropy;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string text;
  for (int i = 0; i < 32; ++i) {
    int value = nibble(entropy);
    if (i == 12) value = 4;                     // version 4
    if (i == 16) value = 8 | (value & 3);       // the RFC 4122 variant
    // Dashes follow digits 8, 12, 16 and 20, landing at text positions 8, 13, 18 and 23, where
    // isUuid looks for them. At digit 16 a drawn 6 becomes 8 | 2 = 10, written as a.
    text += "0123456789abcdef"[value];
    if (i == 7 || i == 11 || i == 15 || i == 19) text += '-';
  }
  return text;
}

bool FileAdvertisingId::isUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace rc
