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

// Money and gems change through the wallet's operations only, so every payout saturates and no price is taken
// that the record cannot pay.
TEST(RulesFolder, OnlyTheWalletWritesTheRecordsMoneyAndGems) {
  const std::regex write(R"(\bsv\.(money|gems)\s*(=[^=]|\+=|-=|\+\+|--))");
  const fs::path sources = fs::path(RIDECITY_SOURCE_DIR);
  const fs::path wallet = sources / "game" / "rules" / "Wallet.cpp";
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    if (!entry.is_regular_file() || entry.path() == wallet) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      EXPECT_FALSE(std::regex_search(line, write)) << entry.path().lexically_relative(sources).string() << ":" << n << ": " << line;
  }
}
