// The replay text: every step survives writing and reading exactly, and a damaged or newer file is refused
// with the line it failed on.
#include <gtest/gtest.h>

#include "platform/replay/Replay.h"

namespace rc {
namespace {

using Kind = ReplayStep::Kind;

// Sets only the kind and leaves each other field at its default. That is enough for Pause, Resume
// and Quit, which the round trip below adds with no further values.
ReplayStep step(Kind kind) {
  ReplayStep s;
  s.kind = kind;
  return s;
}

// Joins the header and the steps with nothing between them, so each formatter must end its own
// line. The launch line comes from the first step, not from the header.
std::string text(const Replay& r) {
  std::string out = formatReplayHeader(r.header);
  for (const auto& s : r.steps) out += formatReplayStep(s);
  return out;
}

const std::string validStart = "ridecity-replay 1\nseed 7\ndeveloper 0\nclock 1700000000\nlaunch 540 960 {}\n";

// Writes one replay with varied steps, reads it back and writes it again. Equal text covers the
// fields that are not compared singly, while the direct comparisons catch a value that the writer
// itself would have dropped or rounded both times.
TEST(ReplayFormat, EveryStepSurvivesWritingAndReadingBitForBit) {
  Replay r;
  // The seed is 2^64 - 1, the largest unsigned 64-bit value. Passing it through a signed integer
  // or a double on the way would change it.
  r.header = {2, 18446744073709551615ull, true, 1714564800, "Main"};
  ReplayStep launch = step(Kind::Launch);
  launch.screen = {540, 960};
  launch.store.ints["n"] = -3;
  launch.store.floats["f"] = 0.1f;
  // In this raw string the backslash and the n are two characters, not a line break. The store
  // therefore holds quotes, a space and a backslash, all of which need to come back unchanged from
  // a single launch line.
  launch.store.strings["sv"] = R"({"money":50,"a b":"x\ny"})";
  ReplayStep frames = step(Kind::Frames);
  frames.count = 3;
  frames.dt = 0.0123456789f;  // uneven frame times must come back as the same float
  ReplayStep down = step(Kind::Pointer);
  // One third has no finite decimal or binary form, so the text needs enough digits to give back
  // the same float. The test compares y with plain equality, not with a tolerance.
  down.pointer = {PointerInput::Phase::Down, 2, {270.25f, 1.0f / 3.0f}};
  ReplayStep wheel = step(Kind::Pointer);
  wheel.pointer = {PointerInput::Phase::Wheel, 0, {10.0f, 20.0f}, -1.5f};
  ReplayStep key = step(Kind::Key);
  key.name = "Back";
  ReplayStep jump = step(Kind::ClockJump);
  jump.seconds = 3600.125;
  ReplayStep set = step(Kind::ClockSet);
  set.time = 1714568400;
  ReplayStep screen = step(Kind::Screen);
  screen.screen = {800, 600};
  ReplayStep call = step(Kind::Call);
  call.name = "Buy";
  call.args = {"0"};
  ReplayStep noArgs = step(Kind::Call);
  noArgs.name = "ChangeMultipliyer";
  ReplayStep setField = step(Kind::Set);
  setField.name = "sv.money";
  setField.args = {"5000"};
  ReplayStep ads = step(Kind::Ads);
  ads.args = {"fill", "0.5"};
  ReplayStep external = step(Kind::External);
  external.name = "ads";
  // The payload holds quotes and a real line break. Written raw, the break would split the step
  // over two lines, so it has to be escaped, and the read value is compared with the original
  // further down.
  external.args = {"rewarded \"paid\" 0.25\n"};
  ReplayStep check = step(Kind::Check);
  check.frame = 60;
  check.gameTime = 1.0000000521540642;
  // One checksum fills all 16 hex digits and the other is 1, which needs leading zeros, because
  // the reader takes exactly 16 digits.
  check.checksums = {{"scene", 0xffffffffffffffffull}, {"sv", 1}};
  // The positions matter: the checks below pick steps by index, with launch at 0, frames at 1, the
  // pointer press at 2, external at 14 and check at 15. A step inserted earlier moves them.
  r.steps = {launch, frames, down, wheel, key, step(Kind::Pause), jump, step(Kind::Resume), set, screen, call, noArgs,
             setField, ads, external, check, step(Kind::Quit)};

  const std::string written = text(r);
  std::string why;
  auto read = parseReplay(written, &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(text(*read), written);
  ASSERT_EQ(read->steps.size(), r.steps.size());
  EXPECT_EQ(read->steps[1].dt, 0.0123456789f);
  EXPECT_EQ(read->steps[2].pointer.position.y, 1.0f / 3.0f);
  EXPECT_EQ(read->steps[0].store, launch.store);
  EXPECT_EQ(read->steps[14].args[0], external.args[0]);
  EXPECT_EQ(read->steps[15].checksums, check.checksums);
  EXPECT_EQ(read->header.seed, r.header.seed);
  EXPECT_EQ(read->header.startScene, "Main");
}

// The launch line spells out all three empty groups of the store because that is the form the
// writer gives. The text can only match if the writer keeps the version it read and adds no scene
// line to a version 1 header.
TEST(ReplayFormat, AVersion1FileReadsWithoutAStartSceneAndWritesBackTheSame) {
  const std::string version1 = "ridecity-replay 1\nseed 7\ndeveloper 0\nclock 1700000000\n"
                               "launch 540 960 {\"floats\":{},\"ints\":{},\"strings\":{}}\nframes 2 0.5\n";
  std::string why;
  auto read = parseReplay(version1, &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->header.version, 1);
  EXPECT_EQ(read->header.startScene, "");
  EXPECT_EQ(text(*read), version1);
}

TEST(ReplayFormat, DamagedOrNewerFilesAreRefusedNamingTheLine) {
  struct Case {
    const char* what;
    std::string file;
    const char* error;
  };
  // Each entry is valid up to the line its error names. In "cut short", 0.0166 would pass as a
  // number, but the missing line end shows that digits may have been lost, so the line is refused.
  const Case cases[] = {
      {"empty", "", "line 1: the file ends before the format line"},
      {"another file", "{\"ints\":{}}\n", "line 1: not a replay"},
      {"newer", "ridecity-replay 3\nseed 1\n", "line 1: format version 3 is newer than this build reads (2)"},
      {"no start scene", "ridecity-replay 2\nseed 1\ndeveloper 0\nclock 0\nlaunch 540 960 {}\n",
       "line 5: expected \"scene VALUE\""},
      {"empty start scene", "ridecity-replay 2\nseed 1\ndeveloper 0\nclock 0\nscene\n", "line 5: expected \"scene VALUE\""},
      {"ends before the scene", "ridecity-replay 2\nseed 1\ndeveloper 0\nclock 0\n",
       "line 5: the file ends before the start scene"},
      {"version zero", "ridecity-replay 0\n", "line 1: format version 0 is outside"},
      {"no seed", "ridecity-replay 1\ndeveloper 0\n", "line 2: expected \"seed VALUE\""},
      {"no launch", "ridecity-replay 1\nseed 1\ndeveloper 0\nclock 0\n", "line 5: the file ends before the first launch"},
      {"step before launch", "ridecity-replay 1\nseed 1\ndeveloper 0\nclock 0\nframes 1 0.1\n",
       "line 5: the first step must be \"launch\""},
      {"cut short", validStart + "frames 2 0.0166", "line 6: the last line is cut short"},
      {"unknown step", validStart + "jump 3\n", "line 6: unknown step \"jump\""},
      {"no frames", validStart + "frames 0 0.1\n", "line 6: frame count 0 is outside"},
      {"frame time not finite", validStart + "frames 1 nan\n", "line 6: frame time \"nan\" is not"},
      // Forms the C parser takes but the recorder never writes.
      {"frame time with a plus", validStart + "frames 1 +0.5\n", "line 6: frame time \"+0.5\" is not a number"},
      {"frame time in hex", validStart + "frames 1 0x1p-4\n", "line 6: frame time \"0x1p-4\" is not a number"},
      {"frame time with a tail", validStart + "frames 1 0.5s\n", "line 6: frame time \"0.5s\" is not a number"},
      {"clock jump overflowing", validStart + "clock+ 1e999\n", "line 6: clock jump \"1e999\" is not finite"},
      {"pointer short", validStart + "down 0 1\n", "line 6: \"down\" needs 3 values, has 2"},
      {"bad checksum", validStart + "check 1 0.5 sv=12\n", "line 6: checksum \"sv=12\" is not NAME=16 hex digits"},
      {"damaged store", "ridecity-replay 1\nseed 1\ndeveloper 0\nclock 0\nlaunch 540 960 {\"ints\":{\"a\":\"b\"}}\n",
       "line 5: the store of \"launch\" is damaged: int \"a\" is not an integer"},
      {"unbound key", validStart + "key Tab\n", "line 6: no key named \"Tab\""},
      {"bad ad command", validStart + "ads fill 2\n", "line 6: ads fill: 2 is not from 0 to 1"},
      {"payload not text", validStart + "external ads 5\n", "line 6: the payload of \"external\" is not a JSON string"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(parseReplay(c.file, &why)) << c.what;
    // The expected text is only a fragment, so the wording after it may change without breaking
    // the case. The line number is part of the fragment for each entry.
    EXPECT_NE(why.find(c.error), std::string::npos) << c.what << ": " << why;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the prefix.
    EXPECT_EQ(why.rfind("replay line ", 0), 0u) << c.what << ": " << why;
  }
}

}  // namespace
}  // namespace rc
