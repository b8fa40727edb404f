/*
 * Keeps one random id in a file and hands it out on request. A read first looks for the file,
 * creates it if missing, then reads it back and checks its form, so a new id passes the same
 * checks as an old one. Creation goes through a temporary file beside the final one. Failures come
 * back as an empty result with a reason.
 */
#include "platform/services/AdvertisingId.h"

#include <filesystem>
#include <fmt/format.h>
#include <random>

#include "platform/services/DiskFileSystem.h"

namespace fs = std::filesystem;

namespace rc {

namespace {

constexpr const char* fileName = "advertising-id";

}  // namespace

FileAdvertisingId::FileAdvertisingId(std::string dataDir, std::shared_ptr<FileSystem> files)
    : dataDir_(std::move(dataDir)), files_(files ? std::move(files) : std::make_shared<DiskFileSystem>()) {}

std::string FileAdvertisingId::path() const { return (fs::path(dataDir_) / fileName).string(); }

std::string FileAdvertisingId::randomUuid() {
  std::random_device entropy;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string text;
  for (int i = 0; i < 32; ++i) {
    int value = nibble(entropy);
    if (i == 12) value = 4;                     // version 4
    // Keeps the two low bits and forces the top two to 10, so the digit is 8, 9, a or b: 13 (1101)
    // becomes 9 (1001).
    if (i == 16) value = 8 | (value & 3);       // the RFC 4122 variant
    text += "0123456789abcdef"[value];
    if (i == 7 || i == 11 || i == 15 || i == 19) text += '-';
  }
  return text;
}

bool FileAdvertisingId::isUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The same places where randomUuid puts its dashes: after 8, 12, 16 and 20 digits, each
    // shifted by the dashes before it.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool FileAdvertisingId::create(std::string& why) {
  files_->makeFolder(dataDir_);
  const std::string temp = path() + ".tmp";
  // Whatever stands at the temp name (a link out of the folder, a FIFO) is cleared, never written through.
  files_->remove(temp);
  std::string failed = files_->write(temp, randomUuid() + "\n");
  // The text is synced before the rename, so the final name is not given to an id whose writing
  // failed.
  if (failed.empty()) failed = files_->sync(temp);
  if (!failed.empty()) {
    why = fmt::format("cannot write {}: {}", temp, failed);
    files_->remove(temp);
    return false;
  }
  if (auto moved = files_->rename(temp, path()); !moved.empty()) {
    why = fmt::format("cannot move {} into place: {}", temp, moved);
    files_->remove(temp);
    return false;
  }
  files_->sync(dataDir_);
  return true;
}

std::optional<std::string> FileAdvertisingId::read(std::string& why) {
  if (dataDir_.empty()) {
    why = "there is no data folder to keep it in";
    return std::nullopt;
  }
  FileRead file = files_->read(path());
  if (file.kind == FileKind::Missing) {
    if (!create(why)) return std::nullopt;
    file = files_->read(path());
  }
  if (!file.ok) {
    why = fmt::format("cannot read {}: {}", path(), file.error);
    return std::nullopt;
  }
  // Only the first line counts. Without a newline, find gives npos and substr takes the whole
  // text.
  const std::string text = file.text.substr(0, file.text.find('\n'));
  // A damaged file is left as it is for a person to look at; nothing is reported until it is mended.
  if (!isUuid(text)) {
    why = fmt::format("{} does not hold an id", path());
    return std::nullopt;
  }
  return text;
}

}  // namespace rc
