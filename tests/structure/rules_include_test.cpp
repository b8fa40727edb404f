// The game's rules stay plain code: their files include the record, the car table, the number helpers and
// each other, and no widget, scene or engine service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

TEST(RulesFolder, IncludesOnlyTheRecordTheCarTableAndTheNumberHelpers) {
  const std::set<std::string> allowed = {"game/Save.h", "city/CarTable.h", "platform/core/Numbers.h"};
  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  const fs::path folder = fs::path(RIDECITY_SOURCE_DIR) / "game" / "rules";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      EXPECT_TRUE(allowed.count(target) || target.rfind("game/rules/", 0) == 0)
          << entry.path().filename().string() << ":" << n << " includes " << target;
    }
  }
  EXPECT_GT(files, 0);
}
