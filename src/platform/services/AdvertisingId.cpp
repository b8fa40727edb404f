#include "platform/services/AdvertisingId.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace rc {

namespace {

constexpr const char* fileName = "advertising-id";

}  // namespace

std::string FileAdvertisingId::path() const { return (fs::path(dataDir_) / fileName).string(); }

std::string FileAdvertisingId::randomUuid() {
  std::random_device entropy;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string text;
  for (int i = 0; i < 32; ++i) {
    int value = nibble(entropy);
    if (i == 12) value = 4;                     // version 4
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
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool FileAdvertisingId::create(std::string& why) {
  std::error_code error;
  fs::create_directories(dataDir_, error);
  const fs::path temp = fs::path(dataDir_) / (std::string(fileName) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << randomUuid() << '\n';
    out.flush();
    if (!out) {
      why = fmt::format("cannot write {}", temp.string());
      return false;
    }
  }
  fs::rename(temp, path(), error);
  if (error) {
    why = fmt::format("cannot move {} into place: {}", temp.string(), error.message());
    fs::remove(temp, error);
    return false;
  }
  return true;
}

std::optional<std::string> FileAdvertisingId::read(std::string& why) {
  if (dataDir_.empty()) {
    why = "there is no data folder to keep it in";
    return std::nullopt;
  }
  std::error_code error;
  if (!fs::exists(path(), error) && !create(why)) return std::nullopt;
  std::ifstream in(path(), std::ios::binary);
  std::string text;
  if (!in || !std::getline(in, text)) {
    why = fmt::format("cannot read {}", path());
    return std::nullopt;
  }
  // A damaged file is left as it is for a person to look at; nothing is reported until it is mended.
  if (!isUuid(text)) {
    why = fmt::format("{} does not hold an id", path());
    return std::nullopt;
  }
  return text;
}

}  // namespace rc
