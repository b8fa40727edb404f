// The log: runs of one failure logged once with their count, a bounded ring in memory, a rotated file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/services/Log.h"
#include "platform/services/LogText.h"

using namespace rc;
using rc::test::TempFolder;

TEST(Log, ARunOfOneFailureIsLoggedOnceAndEndsWithItsCount) {
  Log log;
  log.quiet = true;
  // Only the first failure of a run is written. The net failure has its own key and does not end
  // the disk run, the second recovered finds no run to close, and a run of one failure ends
  // without a count line.
  for (int i = 0; i < 50; ++i) log.failure("disk", "disk: full");
  log.failure("net", "net: down");
  log.recovered("disk");
  log.recovered("disk");
  log.failure("disk", "disk: full again");
  log.recovered("disk");
  const std::vector<std::string> lines(log.lines().begin(), log.lines().end());
  EXPECT_EQ(lines, (std::vector<std::string>{"disk: full", "net: down", "disk: failed 50 times in a row, works again",
                                             "disk: full again"}));
}

TEST(Log, MemoryAndFileStayBounded) {
  TempFolder folder;
  const std::string file = folder.file("ridecity.log");
  {
    Log log(file);
    log.quiet = true;
    const std::string line(99, 'x');
    // Each line takes at least 100 bytes with its line end, so the total passes twice the bound
    // and older text has to be dropped.
    const int count = static_cast<int>(2 * Log::fileBound / 100) + 10;
    for (int i = 0; i < count; ++i) log.line(i + 1 == count ? "last" : line);
    EXPECT_EQ(log.lines().size(), Log::ringSize);
    EXPECT_EQ(log.lines().back(), "last");
  }
  EXPECT_LE(std::filesystem::file_size(file), Log::fileBound);
  EXPECT_LE(std::filesystem::file_size(file + ".1"), Log::fileBound);
  // More than half full means rotation did not come long before the bound.
  EXPECT_GT(std::filesystem::file_size(file + ".1"), Log::fileBound / 2);
  EXPECT_EQ(folder.entries("ridecity.log"), (std::vector<std::string>{"ridecity.log", "ridecity.log.1"}));
  EXPECT_NE(folder.read("ridecity.log").find("last\n"), std::string::npos);
}

TEST(Log, ARotationThatCannotRenameKeepsEveryLineAndSaysSoOnce) {
  TempFolder folder;
  const std::string file = folder.file("ridecity.log");
  // A folder with something in it cannot be renamed over, whoever runs the test.
  std::filesystem::create_directories(folder.file("ridecity.log.1/inside"));
  const std::string line(99, 'x');
  const int count = static_cast<int>(3 * Log::fileBound / 100);
  {
    Log log(file);
    log.quiet = true;
    log.line("first");
    for (int i = 0; i < count; ++i) log.line(line);
    log.line("last");
    EXPECT_TRUE(log.writesFile());
  }
  const std::string text = folder.read("ridecity.log");
  EXPECT_EQ(text.rfind("first\n", 0), 0u);
  EXPECT_NE(text.find("last\n"), std::string::npos);
  EXPECT_GT(text.size(), 3 * Log::fileBound - 1000);
  size_t notes = 0;
  for (size_t at = text.find("log: cannot move"); at != std::string::npos; at = text.find("log: cannot move", at + 1)) ++notes;
  EXPECT_EQ(notes, 1u);
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("ridecity.log.1/inside")));
}

TEST(Log, AnExcerptOfOutsideTextIsShortOnOneLineAndEscaped) {
  struct Case {
    std::string text;
    size_t limit;
    std::string excerpt;
  };
  // A NUL byte is written as 4 characters, so a limit of 10 holds two of them; a third would reach
  // 12 and is not split. The byte count in the suffix is that of the original text.
  const std::vector<Case> cases = {
      {"plain", 40, "plain"},
      {"two\nlines\r\tand\\", 40, "two\\nlines\\r\\tand\\\\"},
      {"\x1b[2Jcleared", 40, "\\x1b[2Jcleared"},
      {"caf\xc3\xa9", 40, "caf\\xc3\\xa9"},
      {std::string(30, 'x'), 10, std::string(10, 'x') + "... (30 bytes)"},
      // The limit counts the escapes too.
      {std::string(30, '\0'), 10, "\\x00\\x00... (30 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(logExcerpt(c.text, c.limit), c.excerpt);
}
