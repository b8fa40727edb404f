// The stored text of the record, reading it back, and damaged records kept aside.
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

#include "../platform/FaultFileSystem.h"
#include "MainGame.h"
#include "game/rules/Economy.h"
#include "platform/services/SettingsStore.h"

using ridecity::test::MainGame;
using ridecity::test::MainGameOptions;
using ridecity::test::newGameText;
using rc::test::FaultFileSystem;

namespace {

// A settings file that holds only the record text.
std::string settingsWith(const std::string& record) {
  // The record is one string value under the key "sv", the same key storedMoney reads back.
  rc::SettingsData data;
  data.strings["sv"] = record;
  return rc::serializeSettings(data);
}

// The tutorial flag is cleared because a new game has it set. A test that starts the game from
// this record can then tell, by the flag as well as by the money, that the record was loaded.
std::string recordWithMoney(int money) {
  Save save;
  save.tutorial = false;
  save.money = money;
  return saveToText(save);
}

// The money of the record stored in the settings file text; -1 when there is none.
int storedMoney(const std::string& settingsText) {
  const auto read = rc::parseSettings(settingsText);
  // -1 cannot be confused with a stored amount, because saveFromText refuses a record whose money
  // is below 0.
  if (!read || !read->data.strings.count("sv")) return -1;
  const auto save = saveFromText(read->data.strings.at("sv"));
  return save ? save->money : -1;
}

}  // namespace

TEST(SaveText, NewGameIsTheCompactText) { EXPECT_EQ(saveToText(Save{}), newGameText); }

// The comparison is made on the text, not field by field: a member lost while reading would fall
// back to its new game value, and the second text would differ wherever this test stores something
// else.
TEST(SaveText, FullRecordSurvivesReadAndWrite) {
  Save save;
  save.firstTime = false;
  save.tutorial = false;
  save.tutorialBought = true;
  save.money = INT_MAX;
  save.gems = 0;
  // The 22 entries run through 0 to 10 twice, so both ends of the accepted range of a level are
  // stored.
  for (int n = 0; n < 22; ++n) save.items[n] = n % 11;
  save.itemsU = {1, 2, 3, 4, 10};
  save.DPS = 7000;
  save.multiplier = 100;
  save.lastOpenedLevel = 2;
  const std::string text = saveToText(save);
  std::string why;
  const std::optional<Save> read = saveFromText(text, &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(saveToText(*read), text);
  EXPECT_NE(text.find("\"money\":2147483647,"), std::string::npos);
}

// The expected text is spelled out in full to pin member names, their order and the absence of
// spaces, which a write and read by the same code would not notice. Values such as money -7 and
// item level 21 also show that saveToText writes what it is given; the ranges are checked by
// saveFromText.
TEST(SaveText, AFixedRecordIsStoredByteForByte) {
  Save save;
  save.firstTime = false;
  save.tutorialBought = true;
  save.money = -7;
  save.gems = 2147483647;
  for (int n = 0; n < 22; ++n) save.items[n] = n;
  save.itemsU = {5, 4, 3, 2, 1};
  save.DPS = 123;
  save.upgrades = {-1, 0, 1, 2, 3};
  save.multiplier = 50;
  save.lastOpenedLevel = 2;
  EXPECT_EQ(saveToText(save),
            R"({"firstTime":false,"tutorial":true,"tutorialBought":true,"money":-7,"gems":2147483647,)"
            R"("items":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21],"itemsU":[5,4,3,2,1],"DPS":123,)"
            R"("upgrades":[-1,0,1,2,3],"multiplier":50,"lastOpenedLevel":2})");
}

// Reading starts from the new game's values and replaces what the text names. An unknown member
// such as "extra" is passed over, and "{}" is therefore a complete new game.
TEST(SaveText, MissingMembersKeepNewGameValues) {
  const std::optional<Save> read = saveFromText(R"({"money":7,"items":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2],"extra":[1]})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->money, 7);
  EXPECT_EQ(read->items[21], 2);
  EXPECT_TRUE(read->tutorial);
  EXPECT_EQ(read->multiplier, 1);
  EXPECT_EQ(saveToText(*saveFromText("{}")), newGameText);
}

// The number cases sit just past the range of an int: 2147483648 is INT_MAX + 1 and -2147483649 is
// INT_MIN - 1. The array cases have the wrong length, 3 instead of 22 and 6 instead of 5, or hold
// something that is not a number.
TEST(SaveText, DamagedTextIsRefusedWithAReason) {
  const char* damaged[] = {
      "",
      "{\"money\":5",
      "[1,2]",
      R"({"money":"5"})",
      R"({"money":1.5})",
      R"({"money":2147483648})",
      R"({"gems":-2147483649})",
      R"({"firstTime":1})",
      R"({"items":[0,0,0]})",
      R"({"itemsU":[0,0,0,0,0,0]})",
      R"({"upgrades":{"a":1}})",
      R"({"itemsU":[0,0,"x",0,0]})",
  };
  for (const char* text : damaged) {
    std::string why;
    EXPECT_FALSE(saveFromText(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

// A record with one member changed from the new game's.
std::string newGameWith(const std::string& member, const std::string& value) {
  // The member has to be one that newGameText holds, since its position there decides what is
  // replaced.
  std::string text = newGameText;
  const std::string name = "\"" + member + "\":";
  const size_t at = text.find(name) + name.size();
  // An array runs through its closing bracket, so the commas inside do not end it; another value
  // stops before the next comma or brace. For money the new game's "50" is cut out and the comma
  // after it stays.
  const size_t end = text[at] == '[' ? text.find(']', at) + 1 : text.find_first_of(",}", at);
  return text.replace(at, end - at, value);
}

TEST(SaveText, AStoredValueOutsideWhatItsFieldCanHoldIsDamage) {
  // Twenty zeros, so one value before and one after them make the 22 entries that "items" needs;
  // the last one is then items[21].
  const std::string zeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  struct Case {
    const char* member;
    std::string value;
    const char* reason;
  };
  const Case refused[] = {
      {"items", "[-5," + zeros + ",0]", "\"items[0]\" is -5, outside 0 to 10"},
      {"items", "[0," + zeros + ",11]", "\"items[21]\" is 11, outside 0 to 10"},
      {"items", "[-2147483648," + zeros + ",0]", "\"items[0]\" is -2147483648, outside 0 to 10"},
      {"itemsU", "[0,0,0,0,-1]", "\"itemsU[4]\" is -1, outside 0 to 10"},
      {"itemsU", "[0,11,0,0,0]", "\"itemsU[1]\" is 11, outside 0 to 10"},
      {"lastOpenedLevel", "99", "\"lastOpenedLevel\" is 99, outside 0 to 2"},
      {"lastOpenedLevel", "-1", "\"lastOpenedLevel\" is -1, outside 0 to 2"},
      {"money", "-1", "\"money\" is -1, below 0"},
      {"gems", "-2147483648", "\"gems\" is -2147483648, below 0"},
  };
  for (const Case& c : refused) {
    const std::string text = newGameWith(c.member, c.value);
    std::string why;
    EXPECT_FALSE(saveFromText(text, &why)) << text;
    EXPECT_EQ(why, c.reason) << text;
  }
  // The ends of each range, and values no range covers: a multiplier off its four steps stays as stored.
  const Case accepted[] = {
      {"items", "[10," + zeros + ",0]", ""},   {"itemsU", "[10,0,0,0,0]", ""},  {"lastOpenedLevel", "2", ""},
      {"money", "0", ""},                      {"gems", "2147483647", ""},      {"multiplier", "7", ""},
      {"multiplier", "-5", ""},                {"DPS", "-3", ""},               {"upgrades", "[-1,0,0,0,9]", ""},
  };
  for (const Case& c : accepted) {
    const std::string text = newGameWith(c.member, c.value);
    std::string why;
    const std::optional<Save> read = saveFromText(text, &why);
    ASSERT_TRUE(read) << text << ": " << why;
    // Accepting is not enough: the same text must come back, so a multiplier of -5 is neither
    // clamped nor reset.
    EXPECT_EQ(saveToText(*read), text);
  }
}

// Both files are well-formed settings, and only the record in the first one breaks a range. The
// backup must be chosen by looking at the record's values, not just by whether the file can be
// parsed.
TEST(SaveRecord, ACarLevelBelowZeroIsKeptAsideAndNeverPaysThePlayer) {
  ridecity::test::TempDir dir;
  const std::filesystem::path folder(dir.path);
  Save hostile;
  hostile.tutorial = false;
  hostile.money = 1030;
  hostile.items[1] = -5;
  // The temporary stream closes at the end of the statement, so the file is complete before
  // MainGame reads the folder.
  std::ofstream(folder / "settings.json") << settingsWith(saveToText(hostile));
  std::ofstream(folder / "settings.json.bak") << settingsWith(recordWithMoney(777));
  MainGameOptions options;
  options.dataDir = dir.path;
  MainGame g(options);
  EXPECT_EQ(g.gc().sv.money, 777);
  EXPECT_EQ(g.gc().sv.items[1], 0);
  g.gc().shop.Buy(1);
  // Whether or not the purchase goes through, the money must not rise.
  EXPECT_LE(g.gc().sv.money, 777);
  g.game->settings().flush();
  ASSERT_TRUE(g.game->settings().waitForDisk());
  EXPECT_EQ(ridecity::test::readFile(folder / "sv.unreadable-1700000000.txt"), saveToText(hostile));
  bool logged = false;
  for (const std::string& line : g.log.lines()) logged = logged || line.find("\"items[1]\" is -5") != std::string::npos;
  EXPECT_TRUE(logged);
}

// Car 0 at level 10 satisfies the unlock condition of car 1, and the money is ample, so the
// multiplier is the one odd input. Buy takes car 1 from level 3 to 4 at the price of a single
// level and leaves -5 in the record.
TEST(SaveRecord, AStoredMultiplierBelowOneStillBuysOneLevelAtItsPrice) {
  Save odd;
  odd.tutorial = false;
  odd.money = 100000;
  odd.items[0] = 10;
  odd.items[1] = 3;
  odd.multiplier = -5;
  MainGame g(ridecity::test::withStored(saveToText(odd)));
  g.gc().shop.Buy(1);
  EXPECT_EQ(g.gc().sv.items[1], 4);
  EXPECT_EQ(g.gc().sv.money, 100000 - rules::carPrice(1, 3, 1).price);
  EXPECT_EQ(g.gc().sv.multiplier, -5);
}

// Nothing is played, paused or flushed here, so the record must have been stored by the launch
// itself.
TEST(SaveRecord, FirstLaunchStoresTheNewGameAtOnce) {
  MainGame g;
  EXPECT_EQ(g.stored(), newGameText);
}

TEST(SaveRecord, DamagedStoredRecordIsKeptInTheDataFolderAndANewGameStarts) {
  ridecity::test::TempDir dir;
  // Two items instead of 22 make the record damaged. Its money of 12 differs from the new game's
  // 50, so the check below would show a partly loaded record.
  const std::string damaged = R"({"money":12,"items":[1,2]})";
  MainGame g(ridecity::test::withStored(damaged, dir.path));
  EXPECT_EQ(g.stored(), newGameText);
  EXPECT_EQ(g.gc().sv.money, 50);
  // The writer thread puts the kept text on disk with the next flush, ahead of the settings without it.
  g.game->settings().flush();
  ASSERT_TRUE(g.game->settings().waitForDisk());
  const std::filesystem::path kept = std::filesystem::path(dir.path) / "sv.unreadable-1700000000.txt";
  ASSERT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(ridecity::test::readFile(kept), damaged);
  bool logged = false;
  for (const std::string& line : g.log.lines()) logged = logged || line.find(kept.string()) != std::string::npos;
  EXPECT_TRUE(logged);
}

// Without a folder there is no place for a file, so the refused text moves to a key of its own
// while "sv" takes the new game.
TEST(SaveRecord, DamagedRecordWithoutADataFolderStaysInTheStore) {
  MainGame g(ridecity::test::withStored("not a record"));
  EXPECT_EQ(g.stored(), newGameText);
  EXPECT_EQ(g.game->settings().getString("sv.unreadable-1700000000"), "not a record");
}

TEST(SaveRecord, ADamagedRecordFallsBackToTheBackupsAndTheGoodBackupIsNotOverwritten) {
  ridecity::test::TempDir dir;
  const std::filesystem::path folder(dir.path);
  const std::string damaged = R"({"money":12,"items":[1,2]})";
  std::ofstream(folder / "settings.json") << settingsWith(damaged);
  std::ofstream(folder / "settings.json.bak") << settingsWith(recordWithMoney(777));
  {
    MainGameOptions options;
    options.dataDir = dir.path;
    MainGame g(options);
    EXPECT_EQ(g.gc().sv.money, 777);
    EXPECT_FALSE(g.gc().sv.tutorial);
    g.game->settings().flush();
    ASSERT_TRUE(g.game->settings().waitForDisk());
    const std::filesystem::path kept = folder / "sv.unreadable-1700000000.txt";
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(ridecity::test::readFile(kept), damaged);
    // Each round changes the money so that the pause has something new to store. If a save had put
    // the damaged settings.json in the backup's place, storedMoney would return -1 here.
    for (int n = 0; n < 3; ++n) {
      g.gc().sv.money += 1;
      g.game->pause();
      EXPECT_NE(storedMoney(ridecity::test::readFile(folder / "settings.json.bak")), -1)
          << "the backup always holds a good record";
      g.game->resume();
    }
  }
  // 777 plus one in each of three rounds, read after the block has destroyed the game.
  EXPECT_EQ(storedMoney(ridecity::test::readFile(folder / "settings.json")), 780);
}

// The same short game is repeated with the power failing one step later each time, and a second
// game is then started on what the disk kept.
TEST(SaveRecord, EveryCutOfAPauseFlushStartsTheGameOnTheLastOrThePreviousRecord) {
  auto preparedDisk = [] {
    // Each run needs its own disk, because a cut disk stays cut. put makes the first record
    // durable without counting a step.
    auto disk = std::make_shared<FaultFileSystem>();
    disk->put("settings.json", settingsWith(recordWithMoney(1000)));
    return disk;
  };
  // The game is destroyed when this returns, so steps taken during shutdown are counted and cut as
  // well.
  auto playTo = [](const std::shared_ptr<FaultFileSystem>& disk, int money) {
    MainGameOptions options;
    options.dataDir = disk->folder();
    options.files = disk;
    MainGame g(options);
    g.gc().sv.money = money;
    g.game->pause();
  };
  // The steps of the start and the pause, counted on a run without a cut.
  int steps = 0;
  {
    auto disk = preparedDisk();
    // -1 means no cut, and the call also sets the step counter to 0.
    disk->cutAfter(-1);
    playTo(disk, 2000);
    steps = disk->steps();
  }
  // The modes catch different mistakes in the order of syncs. With KeepNames a file renamed before
  // its own sync comes back under its new name but empty; with DropUnsynced a rename is lost until
  // the folder is synced.
  for (auto mode : {FaultFileSystem::Cut::DropUnsynced, FaultFileSystem::Cut::KeepNames}) {
    // Cut 0 fails the very first step, and cut equal to steps lets the counted number of steps
    // finish.
    for (int cut = 0; cut <= steps; ++cut) {
      SCOPED_TRACE(cut);
      auto disk = preparedDisk();
      disk->cutAfter(cut);
      playTo(disk, 2000);
      MainGameOptions options;
      options.dataDir = disk->folder();
      // afterCut returns a new disk with no cut set, so this second start can write freely.
      options.files = disk->afterCut(mode);
      MainGame g(options);
      // Either amount is right, as the cut may fall before or after the new record became durable.
      EXPECT_TRUE(g.gc().sv.money == 1000 || g.gc().sv.money == 2000) << g.gc().sv.money;
      EXPECT_FALSE(g.gc().sv.tutorial) << "never a new game";
    }
  }
}
