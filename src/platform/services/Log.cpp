#include "platform/services/Log.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>

namespace rc {

Log::Log(const std::string& file) : path_(file), file_(file, std::ios::app) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  fileBytes_ = ec ? 0 : size;
}

Log::~Log() {
  for (const auto& [kind, count] : failing_)
    if (count > 1) line(fmt::format("{}: failed {} times in a row, still failing", kind, count));
}

void Log::line(const std::string& text) {
  lines_.push_back(text);
  if (lines_.size() > ringSize) lines_.pop_front();
  if (!quiet) std::cerr << text << '\n';
  if (!file_) return;
  if (fileBytes_ + text.size() + 1 > fileBound) rotate();
  file_ << text << '\n' << std::flush;
  fileBytes_ += text.size() + 1;
}

void Log::rotate() {
  // One old file is kept; a full disk or a missing folder only ends the file log, never the game.
  file_.close();
  std::error_code ec;
  std::filesystem::rename(path_, path_ + ".1", ec);
  file_.clear();
  file_.open(path_, std::ios::trunc);
  fileBytes_ = 0;
}

void Log::failure(const std::string& kind, const std::string& text) {
  if (failing_[kind]++ == 0) line(text);
}

void Log::recovered(const std::string& kind) {
  auto it = failing_.find(kind);
  if (it == failing_.end()) return;
  const int count = it->second;
  failing_.erase(it);
  if (count > 1) line(fmt::format("{}: failed {} times in a row, works again", kind, count));
}

}  // namespace rc
