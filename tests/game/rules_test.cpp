// The shop's and the cards' rules on a record alone, without a scene.
#include <climits>
#include <gtest/gtest.h>

#include "game/rules/Economy.h"
#include "game/rules/Offers.h"

namespace {

Save withCars(std::initializer_list<std::pair<int, int>> levels) {
  Save sv;
  for (const auto& [car, level] : levels) sv.items[car] = level;
  return sv;
}

}  // namespace

TEST(Rules, CarPricesCarryTheLevelFactorAndUpgradePricesTheirTable) {
  struct Case {
    int car, level, plus, price;
    float multiplier;
  };
  const Case cases[] = {
      {0, 0, 1, 50, 1.0f},   {21, 0, 1, 249394, 1.0f}, {0, 5, 5, 875, 3.5f},
      {3, 0, 100, 168, 1.0f},  // the first level ignores the levels bought
      {4, 3, 7, 4429, 2.5f},   {21, 9, 100, 137166848, 5.5f},
      // A stored multiplier below one still prices one level: a purchase never pays.
      {0, 5, -5, 175, 3.5f},   {0, 5, 0, 175, 3.5f},
  };
  for (const Case& c : cases) {
    const rules::CarPrice p = rules::carPrice(c.car, c.level, c.plus);
    EXPECT_EQ(p.price, c.price) << "car " << c.car << " level " << c.level << " x" << c.plus;
    EXPECT_FLOAT_EQ(p.multiplier, c.multiplier) << "car " << c.car << " level " << c.level;
    EXPECT_FLOAT_EQ(p.delta, static_cast<float>(c.level) / 10.0f);
  }
  EXPECT_EQ(rules::upgradePrice(4, 0), 50000);
  EXPECT_EQ(rules::upgradePrice(2, 2), 150000);
  // Past the table, and a damaged negative level, cost the top price.
  EXPECT_EQ(rules::upgradePrice(0, 10), 20000000);
  EXPECT_EQ(rules::upgradePrice(0, -1), 20000000);
}

TEST(Rules, PayoutsLevelsBoughtMultiplierStepsAndVideoLevels) {
  EXPECT_EQ(rules::carPayout(4), 308);
  EXPECT_EQ(rules::carPayout(INT_MAX), INT_MAX);
  EXPECT_EQ(rules::earningsPerPayout(withCars({{0, 1}, {7, 4}})), 302 + 308);
  EXPECT_EQ(rules::earningsPerPayout(Save{}), 0);
  EXPECT_EQ(rules::levelsAtMultiplier(5, 10), 5);
  EXPECT_EQ(rules::levelsAtMultiplier(0, 100), 10);
  EXPECT_EQ(rules::levelsAtMultiplier(2, 1), 1);
  EXPECT_EQ(rules::levelsAtMultiplier(INT_MAX, 50), 10 - INT_MAX);
  EXPECT_EQ(rules::levelsAtMultiplier(3, -5), 1);
  EXPECT_EQ(rules::levelsAtMultiplier(3, 0), 1);
  const int steps[][2] = {{1, 10}, {10, 50}, {50, 100}, {100, 1}, {7, 7}};
  for (const auto& s : steps) EXPECT_EQ(rules::nextMultiplier(s[0]), s[1]) << s[0];
  for (int level : {2, 5, 8}) EXPECT_TRUE(rules::isVideoLevel(level)) << level;
  for (int level : {0, 1, 3, 9}) EXPECT_FALSE(rules::isVideoLevel(level)) << level;
}

TEST(Rules, UnlockConditionsTestTheExactNeedAndTheDotTheRoundedShorterSet) {
  // Car 3 looks at cars 2, 1 and 0 for 5, 6.67 and 7.69 levels.
  Save sv = withCars({{2, 5}, {1, 6}, {0, 8}});
  const auto conditions = rules::unlockConditions(sv, 3);
  ASSERT_EQ(conditions.count, 3);
  EXPECT_EQ(conditions.list[0].car, 2);
  EXPECT_TRUE(conditions.list[0].met);
  EXPECT_FALSE(conditions.list[1].met) << "6 of 6.67 is short, though the label reads 6/6";
  EXPECT_TRUE(conditions.list[2].met);
  EXPECT_FALSE(rules::unlocked(conditions));
  // The dot rounds the needs down, so 6 is enough for it.
  EXPECT_TRUE(rules::unlockedForDot(sv, 3));
  // The first car has no condition; the second car of a level only looks at the first of its level for the dot.
  EXPECT_TRUE(rules::unlocked(rules::unlockConditions(Save{}, 0)));
  EXPECT_FALSE(rules::unlockedForDot(Save{}, 6));
  EXPECT_TRUE(rules::unlockedForDot(withCars({{5, 5}}), 6));
  EXPECT_TRUE(rules::anyUnbought(withCars({{0, 1}}), 0));
}

TEST(Rules, ShortNumbersEffectTextsAndTheBoostLimit) {
  const std::pair<int, const char*> numbers[] = {{999, "999"},           {1500, "1.500k"},       {10000000, "10.000m"},
                                                 {-5, "-5"},             {INT_MAX, "2.147b"},    {999999400, "999.999m"},
                                                 {999999600, "1.000b"}};
  for (const auto& [n, text] : numbers) EXPECT_EQ(rules::shortNumber(n), text) << n;
  EXPECT_EQ(rules::upgradeEffectText(3, 4), "Current offline limit is: 05:00:00");
  EXPECT_EQ(rules::upgradeEffectText(4, 4), "Current limit of boost is: 2.4");
  EXPECT_EQ(rules::upgradeEffectText(9, 0), "");
  Save sv;
  const std::pair<int, float> limits[] = {{0, 2.0f}, {9, 3.0f}, {12, 3.0f}, {-3, 2.0f}};
  for (const auto& [level, limit] : limits) {
    sv.itemsU[rules::boostLimitUpgrade] = level;
    EXPECT_FLOAT_EQ(rules::boostLimit(sv), limit) << level;
  }
}

TEST(Rules, TheOfflineOfferIsCappedByItsLimitAndPaysItsShare) {
  Save sv;
  sv.DPS = 1000;
  // Two hours away with the first offline limit (1 hour) and share (10 %).
  rules::WelcomeOffer offer = rules::welcomeOffer(sv, 7200);
  EXPECT_EQ(offer.amount, 100);
  EXPECT_EQ(offer.timeAwayText, "01:00:00");
  EXPECT_EQ(offer.limitText, "01:00:00");
  EXPECT_EQ(offer.shareText, "10%");
  sv.itemsU[2] = 2;
  sv.itemsU[3] = 2;
  offer = rules::welcomeOffer(sv, 5430);
  EXPECT_EQ(offer.timeAwayText, "01:30:30");
  EXPECT_EQ(offer.limitText, "03:00:00");
  EXPECT_EQ(offer.shareText, "30%");
  EXPECT_EQ(offer.amount, 452);
  // A clock set back counts as no time away.
  EXPECT_EQ(rules::welcomeOffer(sv, -50).amount, 0);
}

TEST(Rules, TimeTravelAndBonusMoneyPayTheirSecondsOfEarnings) {
  Save sv;
  sv.DPS = 300;
  EXPECT_EQ(rules::timeTravelEarnings(sv, rules::offers.shortTravelSeconds), 90000);
  EXPECT_EQ(rules::bonusMoneyOffer(sv), 4500);
  // Below the floor the floor is added.
  sv.DPS = 0;
  EXPECT_EQ(rules::timeTravelEarnings(sv, 20), rules::offers.travelFloor);
  sv.DPS = INT_MAX;
  EXPECT_EQ(rules::bonusMoneyOffer(sv), INT_MAX);
}

TEST(Rules, BuyGatesAskTheTopLevelTheUnlockAndTheMoneyAtTheMultiplier) {
  struct Case {
    const char* what;
    Save sv;
    int car;
    bool open;
  };
  Save rich = withCars({{0, 10}, {1, 9}, {2, 2}});
  rich.money = 1000000;
  Save tenTimes = withCars({{1, 5}});
  tenTimes.multiplier = 10;
  tenTimes.money = rules::carPrice(1, 5, 1).price;
  const Case cases[] = {
      {"a car at the top level", rich, 0, false},
      {"a bought car below the top", rich, 1, true},
      {"a locked car, however rich", rich, 3, false},
      {"the first car of a new game", Save{}, 0, true},
      {"one level's money at x10", tenTimes, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(rules::canBuyCar(c.sv, c.car), c.open) << c.what;

  Save sv;
  sv.money = rules::upgradePrice(0, 0) - 1;
  EXPECT_FALSE(rules::canBuyUpgrade(sv, 0)) << "one coin short";
  sv.itemsU[0] = 2;
  EXPECT_TRUE(rules::canBuyUpgrade(sv, 0)) << "a video level needs no money";
  sv.itemsU[0] = rules::upgradeTopLevel;
  EXPECT_FALSE(rules::canBuyUpgrade(sv, 0)) << "the top level";
}

TEST(Rules, ACityTabIsLockedWhileTheLevelBelowHasACarToBuy) {
  Save sv;
  EXPECT_EQ(rules::lockedTabText(sv, 0), "");
  EXPECT_EQ(rules::lockedTabText(sv, 1), "Open all cars in suburb\nto unlock center");
  for (int n = 0; n < carsInLevel(0); ++n) sv.items[n] = 1;
  EXPECT_EQ(rules::lockedTabText(sv, 1), "");
  EXPECT_EQ(rules::lockedTabText(sv, 2), "Open all cars in center\nto unlock metropolis");
  EXPECT_EQ(rules::lockedTabText(sv, 3), "");
}
