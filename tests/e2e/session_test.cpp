// Runs the game binary headless on small scripts and checks the dump it writes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameBinary.h"
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Plays the game binary on small scripts and judges it from outside, by its exit code, its printed
// output and the JSON state it dumps. For each test the fixture makes a temp folder with a data
// folder inside; play() writes the script there and runs the binary, and dump() reads the state
// back. The data folder lasts for the whole test, so a second play() starts from what the first
// one stored. Scripts and dumps reuse the same file names, so a dump has to be read before the
// next play(). The start time is passed in with --clock, which makes dates and time-based rewards
// repeatable.
const std::string newGameText =
    R"({"firstTime":true,"tutorial":true,"tutorialBought":false,"money":50,"gems":0,)"
    R"("items":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"itemsU":[0,0,0,0,0],"DPS":0,)"
    R"("upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0})";

using ridecity::test::Outcome;
using ridecity::test::runGameBinary;

// One session: a data folder, a script and a dump file of its own.
class Session : public ::testing::Test {
protected:
  // mkdtemp writes the real name over the X's, so the pattern has to be a writable string and is
  // only valid as a path after the call. If that fails, the fatal assertion ends SetUp and
  // GoogleTest does not run the test body.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ridecity-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    data = folder / "data";
    // Made before any launch because some tests put a damaged file, a FIFO or blocking directories
    // in it first.
    fs::create_directories(data);
  }
  void TearDown() override {
    // With an error code, a failed removal is ignored instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // Plays a script on the game scene; fromFirstScene starts it where a player starts, with no scene asked for.
  Outcome play(const std::string& script, const std::string& clock = "2024-05-01T12:00:00",
               bool fromFirstScene = false) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the binary opens the script.
    std::ofstream(folder / "session.txt") << script;
    const std::string scene = fromFirstScene ? "" : " --scene Main";
    // The arguments travel as one string, hence the single quotes around each path.
    return runGameBinary("--headless" + scene + " --clock " + clock + " --data-dir '" + data.string() + "' --script '" +
                  (folder / "session.txt").string() + "' --dump '" + (folder / "dump.json").string() + "'");
  }

  // Parsing with exceptions off turns a missing or broken dump into a discarded value instead of a
  // throw. The ordered type keeps the keys in file order, which the byte-for-byte comparison with
  // newGameText depends on.
  nlohmann::ordered_json dump(const std::string& name = "dump.json") const {
    std::ifstream in(folder / name);
    return nlohmann::ordered_json::parse(in, nullptr, false);
  }

  fs::path folder;
  fs::path data;
};

}  // namespace

TEST_F(Session, FirstLaunchStoresTheNewGameText) {
  // Starts without a scene, so the policy button has to be clicked before the game scene can store
  // a new game.
  const Outcome run = play("frames 1\nclick btnAcceptPolicy\nframes 2\n", "2024-05-01T12:00:00", true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::ordered_json d = dump();
  // The stored record is a string inside the dump, while "sv" below is the live object; both have
  // to give the same text, key order included.
  EXPECT_EQ(d["prefs"]["sv"], newGameText);
  EXPECT_EQ(d["sv"].dump(), newGameText);
  EXPECT_EQ(d["ui"]["MoneyText"]["text"], "50");
  EXPECT_EQ(d["rows"][0]["ButtonMoneyText"]["text"], "BUY");
}

TEST_F(Session, PurchaseAndTabSurviveARelaunch) {
  // "relaunch" restarts the game within this one run, so the final dump shows values read back
  // from storage, not those left in memory.
  const Outcome run = play(
      "call Buy 0\n"
      "set sv.tutorial false\n"
      "call Tab 3\n"
      "call SavePrefs\n"
      "relaunch\n"
      "frames 1\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::ordered_json d = dump();
  // The first car costs the whole starting 50, which leaves 0, and is the only source of the 302
  // in DPS, since a new game starts at 0.
  EXPECT_EQ(d["sv"]["items"][0], 1);
  EXPECT_EQ(d["sv"]["money"], 0);
  EXPECT_EQ(d["sv"]["DPS"], 302);
  EXPECT_EQ(d["gc"]["tabNum"], 0);  // the tab itself is not stored
  EXPECT_EQ(d["rows"][0]["ProgressText"]["text"], "1/10km/h");
}

TEST_F(Session, BadLinesStopTheRunNamingTheirLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"frames 1\nbogus 3\n", "script line 2"},
      {"frames 1\n# note\nset sv.money lots\n", "script line 3"},
      {"call Buy 40\n", "script line 1"},
  };
  for (const auto& [script, line] : cases) {
    const Outcome run = play(script);
    EXPECT_EQ(run.exitCode, 2) << script;
    EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
  }
}

TEST_F(Session, UnknownCallListsTheKnownOnes) {
  const Outcome run = play("call Nope\n");
  EXPECT_EQ(run.exitCode, 2);
  // The names are matched letter for letter as the game prints them, odd spellings included.
  for (const char* name : {"Buy", "BuyUpgrade", "ChangeMultipliyer", "GenerateMoey", "GetCarMoney", "Tab"})
    EXPECT_NE(run.output.find(name), std::string::npos) << name << " in " << run.output;
}

TEST_F(Session, WithTheConsentStoredTheFirstLineAlreadyPlaysInMain) {
  // This run only stores the consent; the next one uses the same data folder and also names no
  // scene.
  ASSERT_EQ(play("frames 1\nclick btnAcceptPolicy\nframes 1\n", "2024-05-01T12:00:00", true).exitCode, 0);
  const std::string at = folder.string() + "/";
  // The bad call comes last on purpose: the purchase and the dump before it have already happened
  // when the run stops with 2.
  const Outcome run = play("call Buy 0\ndump " + at + "bought.json\ncall Nope\n", "2024-05-01T12:00:00", true);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("script line 3: unknown call \"Nope\" in the scene \"Main\"; known calls: "),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Buy"), std::string::npos) << run.output;
  // Reads the dump written by the script itself, because dump.json is a path the first run used
  // too.
  const auto bought = dump("bought.json");
  EXPECT_EQ(bought["scene"], "Main");
  EXPECT_EQ(bought["sv"]["items"][0], 1);
}

TEST_F(Session, DamagedStoredRecordIsKeptAsideAndANewGameStarts) {
  // The outer file is valid JSON; only the record text inside the "sv" string is bad, with a word
  // where money needs a number. So the file loads and the record alone is refused.
  std::ofstream(data / "settings.json") << R"({"ints":{},"floats":{},"strings":{"sv":"{\"money\":\"lots\"}"}})";
  const Outcome run = play("frames 1\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(dump()["prefs"]["sv"], newGameText);
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    if (entry.path().filename().string().rfind("sv.unreadable-", 0) != 0) continue;
    ++kept;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // The kept file holds the record text itself, without the escaping it had inside the settings
    // file.
    EXPECT_EQ(text.str(), R"({"money":"lots"})");
  }
  EXPECT_EQ(kept, 1);
  EXPECT_NE(run.output.find("\"sv\" is unreadable"), std::string::npos) << run.output;
}

TEST_F(Session, ThreeHoursAwayAreOfferedOnTheWelcomeBackPanelAndCollected) {
  // The first session buys a car and quits at noon.
  Outcome run = play(
      "set sv.money 50\n"
      "set sv.tutorial false\n"
      "call Buy 0\n"
      "frames 2\n"
      "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The clock starts at noon and two frames take far less than a second, so the stored time is
  // still 12:00:00.
  EXPECT_EQ(dump()["prefs"]["at"], R"({"date":[2024,5,1,12,0,0]})");
  // Three hours later the city has earned the capped hour: 10 % of 302 per second.
  run = play(
      "frames 30\n"
      "dump " + (folder / "open.json").string() + "\n"
      "click CloseWelcome\n"
      "frames 1\n",
      "2024-05-01T15:00:00");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // open.json was written before the click and dump.json after the script, so the two show the
  // panel open and then closed.
  std::ifstream in(folder / "open.json");
  const auto open = nlohmann::ordered_json::parse(in, nullptr, false);
  ASSERT_FALSE(open.is_discarded());
  const auto& labels = open["panels"]["WelcomePanel"]["labels"];
  EXPECT_TRUE(open["panels"]["WelcomePanel"]["active"].get<bool>());
  EXPECT_EQ(labels[1], "01:00:00");
  EXPECT_EQ(labels[2], "01:00:00");
  EXPECT_EQ(labels[3], "10%");
  // 10 % of 302 is 30.2, of which the whole 30 is shown and, below, held in welcomeMoney.
  EXPECT_EQ(labels[4], "30");
  EXPECT_EQ(open["gc"]["uiOpened"], 1);
  EXPECT_EQ(open["gc"]["welcomeMoney"], 30);
  const nlohmann::ordered_json d = dump();
  EXPECT_FALSE(d["panels"]["WelcomePanel"]["active"].get<bool>());
  EXPECT_FALSE(d["panels"]["Background"]["active"].get<bool>());
  EXPECT_EQ(d["gc"]["uiOpened"], 0);
  // The car's first passenger is still on the way, so the collected amount is all the money there is.
  EXPECT_EQ(open["sv"]["money"], 0);
  EXPECT_EQ(d["sv"]["money"], 30);
  // The collected money must also be in the stored record, not just in the running game. The comma
  // after 30 keeps a number such as 300 from matching.
  EXPECT_NE(d["prefs"]["sv"].get<std::string>().find("\"money\":30,"), std::string::npos);
}

TEST_F(Session, NumbersAndFoldersOnTheCommandLineAreChecked) {
  const std::string dir = " --data-dir '" + data.string() + "'";
  // Each value is checked alone and then together: 1e8 seconds and a 0.001 step are accepted
  // separately, but make 1e11 frames. nan and inf are listed because ordinary number parsing
  // accepts them.
  const std::pair<std::string, std::string> cases[] = {
      {"--headless --dt nan" + dir, "--dt"},
      {"--headless --dt inf" + dir, "--dt"},
      {"--headless --dt 0.5" + dir, "--dt"},
      {"--headless --seconds nan" + dir, "--seconds"},
      {"--headless --seconds -1" + dir, "--seconds"},
      {"--headless --seconds 1e300" + dir, "--seconds"},
      {"--headless --seconds 1e8 --dt 0.001" + dir, "more frames"},
      {"--headless --data-dir ''", "--data-dir needs a folder"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome run = runGameBinary(args);
    EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos) << args << "\n" << run.output;
  }
  // A refused command line must stop before anything, even a log, is created in the data folder.
  EXPECT_TRUE(fs::is_empty(data)) << "nothing was stored";
}

TEST_F(Session, AFifoInPlaceOfTheSettingsStopsStartUpWithoutHangingOrTouchingIt) {
  // Opening a FIFO to read normally blocks until a writer appears, and none ever does here, so a
  // plain open would hang the run.
  ASSERT_EQ(::mkfifo((data / "settings.json").c_str(), 0644), 0);
  const Outcome run = play("frames 1\n");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find((data / "settings.json").string() + " is a FIFO"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_fifo(data / "settings.json"));
}

TEST_F(Session, ScreenshotsEndTheRunCleanly) {
  // Under the sanitizers a clean exit also means no leak was reported, the GL driver's own excepted.
  const Outcome run = play("frames 2\nscreenshot " + (folder / "mid.png").string() + "\nframes 1\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream png(folder / "mid.png", std::ios::binary);
  // Zeroed first, so a missing or short file fails the comparison instead of reading leftover
  // memory.
  char signature[8] = {};
  png.read(signature, 8);
  // A PNG starts with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_GT(fs::file_size(folder / "mid.png"), 1000u);
}

TEST_F(Session, ARunWhoseStateCannotBeWrittenDoesNotEndAsASuccess) {
  // A directory under each of these names means no file can be created there, so saving fails
  // although the script itself is fine.
  for (const char* blocked : {"settings.json.tmp", "settings.json.tmp2", "settings.json.tmp3"})
    fs::create_directory(data / blocked);
  const Outcome run = play("frames 2\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("could not be written to disk; ridecity.log says why"), std::string::npos) << run.output;
  // The window ends the same way, on SDL's offscreen driver.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::ofstream(folder / "window.txt") << "frames 2\nquit\n";
  // Called directly because play() passes --headless; the data folder is the same, still blocked
  // one.
  const Outcome window = runGameBinary("--window 270x480 --scene Main --clock 2024-05-01T12:00:00 --data-dir '" +
                                       data.string() + "' --script '" + (folder / "window.txt").string() + "'");
  EXPECT_EQ(window.exitCode, 1) << window.output;
  EXPECT_NE(window.output.find("could not be written to disk; ridecity.log says why"), std::string::npos)
      << window.output;
  // The message points at the log only while the log can be written.
  fs::remove(data / "ridecity.log");
  // The old log had to be removed first, as mkfifo fails on a name that exists.
  ASSERT_EQ(::mkfifo((data / "ridecity.log").c_str(), 0644), 0);
  const Outcome noLog = play("frames 2\n");
  EXPECT_EQ(noLog.exitCode, 1);
  EXPECT_NE(noLog.output.find("ridecity.log could not be written either"), std::string::npos) << noLog.output;
  EXPECT_NE(noLog.output.find("could not write"), std::string::npos) << "the reason itself is shown: " << noLog.output;
}

TEST_F(Session, ANewPlayerAcceptsThePolicyFollowsTheTutorialAndOpensTheCenterTab) {
  const std::string at = folder.string() + "/";
  const std::string taps = "tap 270 620\ntap 270 620\ntap 270 620\n";
  // The dumps in the middle freeze the state at each stage of one continuous run; the checks below
  // read them in that order.
  const Outcome run = play("frames 1\n"
                           "dump " + at + "consent.json\n"
                           "click btnAcceptPolicy\n"
                           "frames 1\n"
                           "dump " + at + "main.json\n"
                           "call Buy 0\n"
                           "wait 3.1\n" + taps +
                           "wait 3.1\n" + taps +
                           "dump " + at + "pickup_lesson.json\n"
                           "wait 10.7\n"
                           "dump " + at + "pointing.json\n"
                           "call BonusBucks.Get\n"
                           "frames 1\n"
                           "dump " + at + "done.json\n"
                           "click BonusMoneyButton2\n"
                           "click TabButton[1]\n"
                           "frames 1\n",
                           "2024-05-01T12:00:00", true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto consent = dump("consent.json");
  EXPECT_EQ(consent["scene"], "Consent");
  // Asks with contains() because the key must be absent, and indexing a const JSON object needs a
  // key that is there.
  EXPECT_FALSE(consent["prefs"].contains("pp_accept"));

  const auto main = dump("main.json");
  EXPECT_EQ(main["scene"], "Main");
  EXPECT_EQ(main["prefs"]["pp_accept"], 1);
  EXPECT_EQ(main["tutorial"]["state"], 0);
  EXPECT_EQ(main["tutorial"]["ribbon"]["text"], "Tap to buy");
  EXPECT_EQ(main["bonus"]["enabled"], false);
  EXPECT_EQ(main["ui"]["MaxSpeedButton"]["active"], false);

  const auto lesson = dump("pickup_lesson.json");
  EXPECT_EQ(lesson["tutorial"]["state"], 3);
  EXPECT_EQ(lesson["bonus"]["enabled"], true);
  EXPECT_EQ(lesson["ui"]["MaxSpeedButton"]["active"], true);
  EXPECT_EQ(lesson["ui"]["TimeTravelButton"]["active"], true);
  EXPECT_EQ(lesson["ui"]["MultplierImage"]["active"], true);

  const auto pointing = dump("pointing.json");
  EXPECT_EQ(pointing["tutorial"]["waitingBooster"], true);
  EXPECT_EQ(pointing["tutorial"]["finger"]["active"], true);
  EXPECT_EQ(pointing["bonus"]["isActive"], true);
  EXPECT_EQ(pointing["bonus"]["pickup"]["kind"], "money");
  const auto& finger = pointing["tutorial"]["finger"]["anchored"];
  const auto& placed = pointing["tutorial"]["boosterPos"];
  // The finger sits at a fixed offset from the pickup, 60 along the first axis and -10 along the
  // second; the tolerance absorbs float rounding.
  EXPECT_NEAR(finger[0].get<double>(), placed[0].get<double>() + 60.0, 1e-3);
  EXPECT_NEAR(finger[1].get<double>(), placed[1].get<double>() - 10.0, 1e-3);

  const auto done = dump("done.json");
  // When the lesson ends its entry in the dump becomes null, and the flag is cleared both in the
  // live record and in the stored text.
  EXPECT_TRUE(done["tutorial"].is_null());
  EXPECT_EQ(done["sv"]["tutorial"], false);
  EXPECT_NE(done["prefs"]["sv"].get<std::string>().find(R"("tutorial":false)"), std::string::npos);
  EXPECT_EQ(done["bonus"]["isActive"], false);
  EXPECT_EQ(done["panels"]["BonusMoneyPanel"]["active"], true);

  // The bonus is taken by its button, which hands the shop's tabs back to the player's presses.
  const auto end = dump();
  // done.json was taken while the bonus panel was still open, so the rise in money comes after it.
  // Only an increase is checked, not an exact amount.
  EXPECT_GT(end["sv"]["money"].get<int>(), done["sv"]["money"].get<int>());
  EXPECT_EQ(end["gc"]["uiOpened"], 0);
  EXPECT_EQ(end["gc"]["tabNum"], 1);
  EXPECT_EQ(end["ui"]["Locked2"]["active"], true);
}
