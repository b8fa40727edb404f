// The stored text of the record, reading it back, and damaged records kept aside.
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

#include "MainGame.h"

using ridecity::test::MainGame;
using ridecity::test::newGameText;

TEST(SaveText, NewGameIsTheCompactText) { EXPECT_EQ(saveToText(Save{}), newGameText); }

TEST(SaveText, FullRecordSurvivesReadAndWrite) {
  Save save;
  save.firstTime = false;
  save.tutorial = false;
  save.tutorialBought = true;
  save.money = INT_MIN;
  save.gems = INT_MAX;
  for (int n = 0; n < 22; ++n) save.items[n] = n % 11;
  save.itemsU = {1, 2, 3, 4, -5};
  save.DPS = 7000;
  save.multiplier = 100;
  save.lastOpenedLevel = 2;
  const std::string text = saveToText(save);
  std::string why;
  const std::optional<Save> read = saveFromText(text, &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(saveToText(*read), text);
  EXPECT_NE(text.find("\"money\":-2147483648,"), std::string::npos);
}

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

TEST(SaveText, MissingMembersKeepNewGameValues) {
  const std::optional<Save> read = saveFromText(R"({"money":7,"items":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2],"extra":[1]})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->money, 7);
  EXPECT_EQ(read->items[21], 2);
  EXPECT_TRUE(read->tutorial);
  EXPECT_EQ(read->multiplier, 1);
  EXPECT_EQ(saveToText(*saveFromText("{}")), newGameText);
}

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

TEST(SaveRecord, FirstLaunchStoresTheNewGameAtOnce) {
  MainGame g;
  EXPECT_EQ(g.stored(), newGameText);
}

TEST(SaveRecord, DamagedStoredRecordIsKeptInTheDataFolderAndANewGameStarts) {
  ridecity::test::TempDir dir;
  const std::string damaged = R"({"money":12,"items":[1,2]})";
  MainGame g(ridecity::test::withStored(damaged, dir.path));
  EXPECT_EQ(g.stored(), newGameText);
  EXPECT_EQ(g.gc().sv.money, 50);
  const std::filesystem::path kept = std::filesystem::path(dir.path) / "sv.unreadable-1700000000.txt";
  ASSERT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(ridecity::test::readFile(kept), damaged);
  bool logged = false;
  for (const std::string& line : g.log.lines()) logged = logged || line.find(kept.string()) != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(SaveRecord, DamagedRecordWithoutADataFolderStaysInTheStore) {
  MainGame g(ridecity::test::withStored("not a record"));
  EXPECT_EQ(g.stored(), newGameText);
  EXPECT_EQ(g.game->settings().getString("sv.unreadable-1700000000"), "not a record");
}
