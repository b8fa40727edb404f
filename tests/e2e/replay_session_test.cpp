// The binary records a headless session with --record and checks it with --replay: 0 when it matches,
// 1 naming the frame and fields when the input was changed, 2 for a damaged file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "GameBinary.h"

namespace fs = std::filesystem;

namespace {

using ridecity::test::Outcome;
using ridecity::test::runGameBinary;

std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReplaySession, RecordThenReplayMatchesAndAChangedOrDamagedFileIsReported) {
  std::string pattern = (fs::temp_directory_path() / "ridecity-e2e-replay-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  std::ofstream(folder / "session.txt") << "wait 1\ncall Buy 0\nwait 2\ntap 270 480\nset sv.money 900\nwait 1.5\n";
  const fs::path replay = folder / "session.replay";
  // Recorded past the gate, replayed without the flag: the file names the scene its run starts in.
  const Outcome recorded =
      runGameBinary("--headless --scene Main --clock 2024-05-01T12:00:00 --data-dir '" + (folder / "data").string() +
             "' --script '" + (folder / "session.txt").string() + "' --record '" + replay.string() + "'");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;

  const Outcome matched = runGameBinary("--replay '" + replay.string() + "'");
  EXPECT_EQ(matched.exitCode, 0) << matched.output;
  EXPECT_NE(matched.output.find("every checksum matches"), std::string::npos) << matched.output;

  std::string text = read(replay);
  const auto set = text.find("set sv.money 900");
  ASSERT_NE(set, std::string::npos);
  std::ofstream(folder / "changed.replay") << text.substr(0, set) << "set sv.money 901" << text.substr(set + 16);
  const Outcome changed = runGameBinary("--replay '" + (folder / "changed.replay").string() + "'");
  EXPECT_EQ(changed.exitCode, 1) << changed.output;
  EXPECT_NE(changed.output.find("frame 240 (game time 4.000 s): the state differs from the recording in sv"),
            std::string::npos)
      << changed.output;

  // Without its check lines a replay proves nothing: refused as a mismatch is, not passed.
  std::istringstream lines(text);
  std::ofstream unchecked(folder / "unchecked.replay");
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("check ", 0) != 0) unchecked << line << '\n';
  unchecked.close();
  const Outcome proved = runGameBinary("--replay '" + (folder / "unchecked.replay").string() + "'");
  EXPECT_EQ(proved.exitCode, 1) << proved.output;
  EXPECT_NE(proved.output.find("holds no check line"), std::string::npos) << proved.output;

  std::ofstream(folder / "damaged.replay") << text.substr(0, text.size() - 1);
  const Outcome damaged = runGameBinary("--replay '" + (folder / "damaged.replay").string() + "'");
  EXPECT_EQ(damaged.exitCode, 2) << damaged.output;
  EXPECT_NE(damaged.output.find("the last line is cut short"), std::string::npos) << damaged.output;
  fs::remove_all(folder);
}

}  // namespace
