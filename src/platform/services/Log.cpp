#include "platform/services/Log.h"

#include <iostream>

namespace rc {

Log::Log(const std::string& file) : file_(file, std::ios::app) {}

void Log::line(const std::string& text) {
  lines_.push_back(text);
  if (!quiet) std::cerr << text << '\n';
  if (file_) file_ << text << '\n' << std::flush;
}

}  // namespace rc
