// Replays are attached to bug reports, so the reader takes hostile files: each is refused with a short, escaped
// message before anything runs, instead of running for hours or filling the memory.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fstream>
#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/replay/Replay.h"

namespace rc {
namespace {

const std::string start = "ridecity-replay 2\nseed 7\ndeveloper 0\nclock 1700000000\nscene Main\nlaunch 540 960 {}\n";

// Reserves the full size first, because some cases build strings of tens of megabytes. Zero times
// gives an empty string.
std::string repeat(const std::string& line, size_t times) {
  std::string out;
  out.reserve(line.size() * times);
  for (size_t i = 0; i < times; ++i) out += line;
  return out;
}

// Frames at the recorder's pace, a check after each second of them.
std::string recordedSeconds(size_t seconds) {
  // Each second adds two lines, and so two steps. For two seconds the checks read "check 60 1" and
  // "check 120 2", with both frame number and game time counted from the start.
  std::string out;
  for (size_t s = 1; s <= seconds; ++s) out += fmt::format("frames 60 0.016666668\ncheck {} {}\n", s * 60, s);
  return out;
}

// A launch's store of count settings.
std::string storeOf(size_t count) {
  std::string ints;
  for (size_t i = 0; i < count; ++i) ints += fmt::format("{}\"k{}\":{}", i ? "," : "", i, i);
  return R"({"ints":{)" + ints + R"(},"floats":{},"strings":{}})";
}

TEST(ReplayHostile, EachHostileFileIsRefusedWithAShortEscapedReason) {
  struct Case {
    const char* what;
    std::string file;
    const char* error;
  };
  const std::string manyFields = "check 1 0.5" + repeat(" sv=0123456789abcdef", 100'000) + "\n";
  const Case cases[] = {
      {"a billion frames in a line", start + "frames 1073741824 0\n", "line 7: frame count 1073741824 is outside 1..100000"},
      {"frames of no time without a check", start + repeat("frames 100000 0\n", 2), "line 8: more than 100000 frames without a check"},
      {"game time without a check", start + "frames 60000 0.016666668\n", "line 7: more than 60 s of game time without a check"},
      {"checked but endless", start + repeat("frames 100000 0\ncheck 0 0\n", 41), "line 87: the replay runs more than 4000000 frames"},
      {"a line of 9 MB", start + "launch 540 960 " + std::string(9u << 20, ' ') + "\n", "line 7: the line is longer than"},
      {"a file of 33 MB", start + repeat(std::string(1u << 20, '#') + "\n", 33), "line 0: the file holds"},
      {"a check of 100,000 fields", start + manyFields, "line 7: \"check\" has more than 256 values"},
      {"a call of 100,000 words", start + "call Buy" + repeat(" 1", 100'000) + "\n", "line 7: \"call\" has more than 256 values"},
      {"a step of a megabyte", start + std::string(1u << 20, 'x') + "\n", "line 7: unknown step \"xxxxxxxx"},
      {"terminal codes", start + "\x1b[2J\x1b]0;owned\x07 1\n", "line 7: unknown step \"\\x1b[2J\\x1b]0;owned\\x07\""},
      {"a number of a megabyte", start + "frames 1" + std::string(1u << 20, '0') + " 0\n", "line 7: frame count \"1000"},
      {"too many steps", start + repeat("pause\n", ReplayLimits::steps), "more than 500000 steps"},
      {"a launch a line", start + repeat("launch 540 960 {}\n", ReplayLimits::launches), "line 1006: more than 1000 launches"},
      {"launches that each store a thousand settings", start + repeat("launch 540 960 " + storeOf(1000) + "\n", 600),
       "line 506: more than 500000 steps (a launch counts one for each setting it stores)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(parseReplay(c.file, &why));
    EXPECT_NE(why.find(c.error), std::string::npos) << why.substr(0, 300);
    EXPECT_LT(why.size(), 200u) << why.substr(0, 300);
    EXPECT_EQ(why.find('\x1b'), std::string::npos);
  }
}

// The counterpart of the refusals: limits tightened too far would reject real recordings. One
// launch and two steps for each of 600 seconds give the 1201 steps.
TEST(ReplayHostile, ARecordingOfLongPlayStillReads) {
  // Ten minutes at the recorder's pace, with a launch line holding a store of a megabyte.
  const std::string store = R"({"ints":{},"floats":{},"strings":{"sv":")" + std::string(1u << 20, 'a') + "\"}}";
  const std::string file = "ridecity-replay 2\nseed 7\ndeveloper 0\nclock 0\nscene Main\nlaunch 540 960 " + store +
                           "\n" + recordedSeconds(600);
  std::string why;
  const auto replay = parseReplay(file, &why);
  ASSERT_TRUE(replay) << why;
  EXPECT_EQ(replay->steps.size(), 1201u);
}

TEST(ReplayHostile, AReplayFileThatIsNotARegularFileOrTooLargeIsRefusedWithoutWaiting) {
  test::TempFolder folder;
  // Opening a FIFO for reading normally blocks until a writer opens it, and none ever does here. A
  // reader that waited would hang the test.
  ASSERT_EQ(::mkfifo(folder.file("fifo.replay").c_str(), 0644), 0);
  std::string why;
  EXPECT_FALSE(readReplayFile(folder.file("fifo.replay"), &why));
  EXPECT_EQ(why, "the replay is not a regular file");
  {
    // The inner block closes the stream, so the file has its full size before it is read.
    std::ofstream big(folder.file("big.replay"));
    big << start;
    // Seeking past the end and writing one byte gives a file of exactly 33 MB without writing the
    // bytes between.
    big.seekp((33u << 20) - 1);
    big << '\n';
  }
  EXPECT_FALSE(readReplayFile(folder.file("big.replay"), &why));
  EXPECT_NE(why.find("more than a replay may"), std::string::npos) << why;
  // A well-formed file from the same folder must still be read, which shows that the refusals
  // above come from the files and not from the folder.
  folder.write("good.replay", start + recordedSeconds(2));
  EXPECT_TRUE(readReplayFile(folder.file("good.replay"), &why)) << why;
  EXPECT_FALSE(readReplayFile(folder.file("missing.replay"), &why));
  EXPECT_EQ(why, "cannot read the replay: No such file or directory");
}

}  // namespace
}  // namespace rc
