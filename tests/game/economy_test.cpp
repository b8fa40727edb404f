// Prices, short numbers, purchases, payouts and the money grant.
#include <climits>
#include <gtest/gtest.h>

#include "MainGame.h"
#include "city/Bucks.h"
#include "city/Car.h"
#include "platform/render/RenderComponents.h"
#include "rewards/BonusMoney.h"

using ridecity::test::MainGame;

namespace {

// The level is the one already owned, and plus is how many more are asked for in one purchase.
struct CarPrice {
  int car;
  int level;
  int plus;
  int price;
};

struct UpgradePrice {
  int upgrade;
  int level;
  int price;
};

struct ShortNumber {
  int amount;
  const char* text;
};

}  // namespace

TEST(Economy, PricesShortNumbersAndEarningsMatchTheRules) {
  MainGame g;
  GameController& gc = g.gc();
  const CarPrice cars[] = {
      {0, 0, 1, 50},      {1, 0, 1, 75},     {2, 0, 1, 112},   {5, 0, 1, 379},          {21, 0, 1, 249394},
      {0, 1, 1, 75},      {0, 5, 5, 875},    {0, 9, 1, 275},   {21, 9, 100, 137166848},
      {3, 0, 100, 168},  // the first level ignores the multiplier
      {4, 3, 7, 4429},    // level factor 2.5 times 7 levels: floor(1.5^4 * 50 * 17.5)
  };
  for (const CarPrice& c : cars) {
    gc.sv.items[c.car] = c.level;
    EXPECT_EQ(gc.shop.GetItemCost(c.car, c.plus), c.price) << "car " << c.car << " level " << c.level << " x" << c.plus;
    gc.sv.items[c.car] = 0;
  }
  const UpgradePrice upgrades[] = {{4, 0, 50000},    {4, 1, 100000},     {4, 3, 250000},  {0, 10, 20000000},
                                   {0, -1, 20000000}, {1, 9, 40000000},   {2, 2, 150000},  {3, 4, 200000}};
  for (const UpgradePrice& u : upgrades) {
    gc.sv.itemsU[u.upgrade] = u.level;
    EXPECT_EQ(gc.shop.GetItemUCost(u.upgrade), u.price) << "upgrade " << u.upgrade << " level " << u.level;
    gc.sv.itemsU[u.upgrade] = 0;
  }
  const ShortNumber numbers[] = {{999, "999"},           {1000, "1.000k"},       {1500, "1.500k"},
                                 {10000000, "10.000m"}, {1000000000, "1.000b"}, {-5, "-5"},
                                 {0, "0"},               {INT_MAX, "2.147b"},    {999999, "999.999k"},
                                 // Just under a billion rounds up: it reads as a billion, not "1000.000m".
                                 {999999400, "999.999m"}, {999999999, "1.000b"},  {999999600, "1.000b"}};
  for (const ShortNumber& n : numbers) EXPECT_EQ(GameController::ReturnNum(n.amount), n.text) << n.amount;

  gc.sv.items[7] = 4;
  EXPECT_EQ(gc.shop.GetCurrentDPS(7), 308);
  EXPECT_EQ(gc.shop.GetCurrentSpeed(7), "4");
}

TEST(Economy, FirstPurchaseSpendsTheStartingMoney) {
  MainGame g;
  GameController& gc = g.gc();
  const int taps = g.haptics.taps;
  gc.shop.Buy(0);
  EXPECT_EQ(gc.sv.money, 0);
  EXPECT_EQ(gc.sv.items[0], 1);
  EXPECT_EQ(gc.sv.DPS, 302);
  EXPECT_EQ(gc.DPSText->text, "302/sec");
  EXPECT_EQ(gc.MoneyText->text, "0");
  EXPECT_EQ(g.haptics.taps, taps + 1);
  EXPECT_NE(g.stored().find("\"money\":0,"), std::string::npos);
  EXPECT_NE(g.stored().find("\"DPS\":302,"), std::string::npos);
}

TEST(Economy, RefusedPurchaseTapsButSpendsNothing) {
  MainGame g;
  GameController& gc = g.gc();
  const std::string before = g.stored();
  const int taps = g.haptics.taps;
  gc.shop.Buy(1);  // locked
  EXPECT_EQ(gc.sv.money, 50);
  EXPECT_EQ(gc.sv.items[1], 0);
  EXPECT_EQ(g.haptics.taps, taps + 1);
  EXPECT_EQ(g.stored(), before);
}

TEST(Economy, MultiplierBuysUpToTheTopAtTheCurrentLevelsRate) {
  MainGame g;
  GameController& gc = g.gc();
  gc.sv.items[0] = 3;
  gc.sv.multiplier = 100;
  // The row gates on the price of 100 levels; the charge is the price of the 7 that fit.
  gc.sv.money = 12499;
  gc.shop.UpdateItems();
  gc.shop.Buy(0);
  EXPECT_EQ(gc.sv.items[0], 3);
  gc.sv.money = 12500;
  gc.shop.UpdateItems();
  gc.shop.Buy(0);
  EXPECT_EQ(gc.plus, 7);
  EXPECT_EQ(gc.sv.items[0], 10);
  EXPECT_EQ(gc.sv.money, 12500 - 875);
}

TEST(Economy, UpgradeVideoLevelWaitsForTheRewardThenCountsForTheBoostLimit) {
  MainGame g;
  GameController& gc = g.gc();
  gc.tabNum = 3;
  gc.sv.money = 150000;
  gc.shop.UpdateUpgrades();
  gc.shop.BuyUpgrade(4);
  EXPECT_EQ(gc.sv.money, 100000);
  EXPECT_EQ(gc.sv.itemsU[4], 1);
  gc.shop.BuyUpgrade(4);
  EXPECT_EQ(gc.sv.money, 0);
  EXPECT_EQ(gc.sv.itemsU[4], 2);
  const std::string stored = g.stored();

  gc.shop.BuyUpgrade(4);  // a video level: nothing is spent or written
  EXPECT_EQ(gc.sv.money, 0);
  EXPECT_EQ(gc.sv.itemsU[4], 2);
  EXPECT_TRUE(gc.video);
  EXPECT_EQ(gc.rt, rewardType::upgrade);
  EXPECT_EQ(gc.upgradeToReward, 4);
  EXPECT_EQ(g.stored(), stored);

  gc.shop.RewardUpgrade();
  EXPECT_EQ(gc.sv.itemsU[4], 3);
  EXPECT_EQ(gc.shop.GetItemUCost(4), 250000);
  EXPECT_EQ(g.boostLimitText(), "2.3");
  EXPECT_NE(g.stored(), stored);
}

TEST(Economy, PayoutPaysTwiceTheLevelPlus300AndSaves) {
  MainGame g;
  GameController& gc = g.gc();
  gc.sv.items[7] = 3;
  gc.GetCarMoney(7);  // a center car while the suburb is on screen
  // Level 3 pays 2 * 3 + 300 = 306 on top of the starting 50, giving 356.
  EXPECT_EQ(gc.sv.money, 50 + 306);
  EXPECT_EQ(gc.MoneyText->text, "356");
  EXPECT_NE(g.stored().find("\"money\":356,"), std::string::npos);
}

TEST(Economy, MoneyNeverOverflows) {
  MainGame g;
  GameController& gc = g.gc();
  // The remaining room of 10 is smaller than either addition that follows. A plain int sum would
  // overflow, which is undefined in C++, so both must stop at INT_MAX.
  gc.sv.money = INT_MAX - 10;
  gc.GetCarMoney(0);
  EXPECT_EQ(gc.sv.money, INT_MAX);
  gc.GenerateMoey();
  EXPECT_EQ(gc.sv.money, INT_MAX);
  EXPECT_EQ(gc.MoneyText->text, "2.147b");
}

TEST(Economy, MultiplierStepsThroughItsFourValues) {
  MainGame g;
  GameController& gc = g.gc();
  const std::string stored = g.stored();
  const int taps = g.haptics.taps;
  const std::pair<int, const char*> steps[] = {{10, "MultiplierSprites[1]"}, {50, "MultiplierSprites[2]"}, {100, "MultiplierSprites[3]"},
                                               {1, "MultiplierSprites[0]"}};
  for (const auto& [value, sprite] : steps) {
    gc.shop.ChangeMultipliyer();
    EXPECT_EQ(gc.sv.multiplier, value);
    EXPECT_EQ(gc.MultplierImage->sprite, sprite);
  }
  EXPECT_EQ(g.stored(), stored);
  EXPECT_EQ(g.haptics.taps, taps);
  gc.sv.multiplier = 7;  // an odd stored value stays as it is
  gc.shop.ChangeMultipliyer();
  EXPECT_EQ(gc.sv.multiplier, 7);
  EXPECT_EQ(gc.MultplierImage->sprite, "MultiplierSprites[0]");
}

TEST(Economy, MoneyGrantShowsARisingLabelThatGoesAway) {
  MainGame g;
  GameController& gc = g.gc();
  gc.GenerateMoey();
  EXPECT_EQ(gc.sv.money, 10000050);
  EXPECT_EQ(gc.MoneyText->text, "10.000m");
  ASSERT_EQ(gc.Generation->childCount(), 1u);
  BonusMoney* label = gc.Generation->child(0).get<BonusMoney>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text->text, "+10.000m");
  g.frames(30);
  // Height and opacity are checked against the label's own time, so rounding in the frame sum
  // doesn't matter. Near 0.5 s that means about 30 units up and half faded.
  EXPECT_NEAR(label->rt->anchoredPosition.y, 60.0f * label->time, 1e-3f);
  EXPECT_NEAR(label->text->color.a, 1.0f - label->time, 1e-5f);
  // In total 61 frames of 1/60 s pass the one-second end. The label is destroyed by then, so its
  // pointer must not be used afterwards.
  g.frames(31);
  EXPECT_EQ(gc.Generation->childCount(), 0u);
  EXPECT_NE(g.stored().find("\"money\":10000050,"), std::string::npos);
}

TEST(Economy, PayoutOnTheShownLevelRaisesOneLabelOrTwoAtHighSpeed) {
  MainGame g;
  GameController& gc = g.gc();
  if (!g.game->context().templates->has(gc.CarBucksPrefab)) GTEST_SKIP() << "the city labels are not registered";
  ASSERT_NE(gc.cars[2], nullptr);
  const std::pair<float, size_t> cases[] = {{0.0f, 1}, {0.49f, 1}, {0.5f, 2}};
  for (const auto& [speed, labels] : cases) {
    const size_t before = g.game->scene().findComponents<Bucks>().size();
    gc.sv.items[2] = 4;
    gc.speed = speed;
    gc.GetCarMoney(2);
    const std::vector<Bucks*> all = g.game->scene().findComponents<Bucks>();
    ASSERT_EQ(all.size() - before, labels) << "speed " << speed;
    const glm::vec3 car = gc.cars[2]->transform().position();
    Bucks& first = *all[before];
    EXPECT_EQ(first.pos, glm::vec2(car.x, car.z));
    EXPECT_EQ(first.object().child(1).get<rc::TextMesh>()->text, "+308");
    if (labels == 2) {
      EXPECT_FLOAT_EQ(all[before + 1]->time, -0.33f);
    }
  }
  g.endTutorial();
  gc.shop.Tab(3);  // nothing rises while the upgrades are on screen
  const size_t before = g.game->scene().findComponents<Bucks>().size();
  gc.GetCarMoney(2);
  EXPECT_EQ(g.game->scene().findComponents<Bucks>().size(), before);
}
