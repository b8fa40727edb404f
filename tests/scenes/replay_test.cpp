// A recorded headless session of "Main" replays with every checksum matching, and a replay whose input was
// changed stops at the first check after the change, naming the frame, the game time and the fields.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../game/MainGame.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"

namespace ridecity::test {
namespace {

using Kind = rc::ReplayStep::Kind;

// Every kind of input a script can give: calls, state changes, ad network commands, taps, a drag, keys, the
// notices, clock moves, a relaunch and a crash.
const char* session = R"(
wait 1
ads fill 0.5
call Buy 0
ads ready
wait 2.5
tap 270 480
tap 270 480
frames 7
drag 100 400 300 420 6
set sv.money 5000
key 2
key Plus
call Tab 1
wait 1.5
pause
clock +5400
resume
wait 1
relaunch
frames 45
clock set 2024-05-02T08:00:00
crash
wait 2
)";

rc::Replay record(const std::string& dataDir, const std::string& file, const std::string& scene = "Main",
                  const std::string& script = session) {
  rc::Log log;
  log.quiet = true;
  rc::ReplayHeader header{rc::replayFormatVersion, 5, false, *rc::parseIsoTime("2024-05-01T12:00:00"), scene};
  {
    rc::ReplayRecorder recorder(file, header);
    rc::HeadlessOptions options;
    options.app.dataDir = dataDir;
    options.app.firstScene = scene;
    options.app.seed = header.seed;
    options.clockStart = header.clockStart;
    options.recorder = &recorder;
    rc::HeadlessHost host(ridecityGame(), options, log);
    std::vector<rc::ScriptCommand> commands;
    rc::ScriptError error;
    EXPECT_TRUE(rc::ScriptRunner::parse(script, commands, error)) << error.text();
    rc::ScriptRunner runner;
    EXPECT_TRUE(runner.run(host, commands, error)) << error.text();
    host.quit();
    EXPECT_TRUE(recorder.finish(host.app()));
  }
  std::string why;
  auto replay = rc::parseReplay(readFile(file), &why);
  EXPECT_TRUE(replay) << why;
  return replay.value_or(rc::Replay{});
}

rc::ReplayResult play(const rc::Replay& replay) {
  rc::Log log;
  log.quiet = true;
  return rc::playReplay(ridecityGame(), replay, rc::ConfigValues{}, log);
}

TEST(Replay, ARecordedSessionReplaysWithEveryChecksumMatching) {
  TempDir dir;
  const rc::Replay replay = record(dir.path + "/data", dir.path + "/session.replay");
  int launches = 0, pointers = 0;
  for (const auto& s : replay.steps) {
    launches += s.kind == Kind::Launch;
    pointers += s.kind == Kind::Pointer;
  }
  EXPECT_EQ(launches, 3);  // the start, the relaunch and the crash
  EXPECT_EQ(pointers, 2 * 2 + 2 + 6);

  const rc::ReplayResult result = play(replay);
  EXPECT_TRUE(result.matched) << result.error;
  EXPECT_GE(result.checks, 8);
  EXPECT_NEAR(result.gameTime, 8.0 + 64.0 / 60.0, 1e-3);  // the waits and 64 single frames
}

TEST(Replay, AChangedInputIsCaughtAtTheNextCheckWithTheFieldsThatDiffer) {
  TempDir dir;
  rc::Replay replay = record(dir.path + "/data", dir.path + "/session.replay");
  auto set = std::find_if(replay.steps.begin(), replay.steps.end(), [](const auto& s) { return s.kind == Kind::Set; });
  ASSERT_NE(set, replay.steps.end());
  set->args = {"5001"};
  auto check = std::find_if(set, replay.steps.end(), [](const auto& s) { return s.kind == Kind::Check; });
  ASSERT_NE(check, replay.steps.end());

  const rc::ReplayResult result = play(replay);
  EXPECT_FALSE(result.matched);
  EXPECT_EQ(result.error, fmt::format("frame {} (game time {:.3f} s): the state differs from the recording in sv",
                                      check->frame, check->gameTime));

  // A check out of step with the frames is a damaged file, not a mismatch of the game.
  replay = record(dir.path + "/data2", dir.path + "/again.replay");
  check = std::find_if(replay.steps.begin(), replay.steps.end(), [](const auto& s) { return s.kind == Kind::Check; });
  check->frame += 1;
  EXPECT_EQ(play(replay).error, fmt::format("the replay is damaged: a check for frame {} comes after frame {}",
                                            check->frame, check->frame - 1));
}

TEST(Replay, AReplayThatEndsUncheckedIsRefusedSayingHowMuchWentUnchecked) {
  TempDir dir;
  // Ends on a pause after the second's check: the recorder still ends it with a check.
  const rc::Replay recorded = record(dir.path + "/data", dir.path + "/session.replay", "Main", "wait 1\ncall Buy 0\npause\n");
  ASSERT_FALSE(recorded.steps.empty());
  EXPECT_EQ(recorded.steps.back().kind, Kind::Check);
  const rc::ReplayResult whole = play(recorded);
  EXPECT_TRUE(whole.matched) << whole.error;

  rc::Replay unchecked = recorded;
  std::erase_if(unchecked.steps, [](const rc::ReplayStep& s) { return s.kind == Kind::Check; });
  rc::Replay cut = recorded;
  cut.steps.pop_back();
  rc::Replay extended = recorded;
  rc::ReplayStep buy;
  buy.kind = Kind::Call;
  buy.name = "Buy";
  buy.args = {"1"};
  extended.steps.push_back(buy);
  const auto lastCheck = std::find_if(cut.steps.rbegin(), cut.steps.rend(), [](const auto& s) { return s.kind == Kind::Check; });
  ASSERT_NE(lastCheck, cut.steps.rend());
  const size_t cutTail = static_cast<size_t>(lastCheck - cut.steps.rbegin());
  struct Case {
    const char* what;
    const rc::Replay& replay;
    std::string error;
  };
  const Case cases[] = {
      {"no check at all", unchecked, "the replay holds no check line, so it cannot show that anything matches"},
      {"cut before its last check", cut,
       fmt::format("every check up to frame {} matches, but the {} steps after the last check were not checked",
                   lastCheck->frame, cutTail)},
      {"a step added after its last check", extended,
       fmt::format("every check up to frame {} matches, but the 1 step after the last check was not checked",
                   recorded.steps.back().frame)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const rc::ReplayResult result = play(c.replay);
    EXPECT_FALSE(result.matched);
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
  }
}

TEST(Replay, EachLaunchOpensTheSceneTheHeaderNames) {
  TempDir dir;
  // A new player's run: the gate first, accepted by its button, then a relaunch that the stored acceptance
  // takes straight past it.
  const rc::Replay gate = record(dir.path + "/gate", dir.path + "/gate.replay", "Consent",
                                 "frames 1\nclick btnAcceptPolicy\nwait 1\ncall Buy 0\nwait 1.5\nrelaunch\nwait 1\n");
  const rc::ReplayResult fromGate = play(gate);
  EXPECT_TRUE(fromGate.matched) << fromGate.error;
  rc::Replay elsewhere = gate;
  elsewhere.header.startScene = "Main";
  EXPECT_FALSE(play(elsewhere).matched);

  // A version 1 file names no scene: those runs began in "Main".
  rc::Replay old = record(dir.path + "/main", dir.path + "/main.replay", "Main", "call Buy 0\nwait 2\n");
  old.header.version = 1;
  old.header.startScene.clear();
  const rc::ReplayResult fromMain = play(old);
  EXPECT_TRUE(fromMain.matched) << fromMain.error;

  old.header.startScene = "Lobby";
  EXPECT_EQ(play(old).error, "the replay starts in the scene \"Lobby\", which this build does not have");
}

}  // namespace
}  // namespace ridecity::test
