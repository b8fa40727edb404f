#pragma once
// Plain log lines to standard error and, when a data folder is given, to ridecity.log there.
#include <fstream>
#include <string>
#include <vector>

namespace rc {

class Log {
public:
  Log() = default;
  // Appends to FILE as well as standard error.
  explicit Log(const std::string& file);
  void line(const std::string& text);
  // Lines written since start, for tests and the state dump.
  const std::vector<std::string>& lines() const { return lines_; }
  bool quiet = false;

private:
  std::ofstream file_;
  std::vector<std::string> lines_;
};

}  // namespace rc
