// What pays in the real "Main" scene: each reward panel's ad button shows an ad through its slot, and only an
// ad watched to its end (an interstitial once hidden) pays, once.
#include <gtest/gtest.h>

#include "../rewards/RewardsGame.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace {

using ridecity::test::RewardsGame;

// The network has started and every slot has an ad.
rc::SimulatedAdNetwork& readyAds(RewardsGame& r) {
  rc::SimulatedAdNetwork& ads = r.g->game->ads();
  ads.setFillRate(1.0);
  r.seconds(0.1f);
  ads.completePending();
  r.seconds(0.1f);
  return ads;
}

struct PaidCase {
  const char* open;     // the call that opens the panel
  const char* button;   // its ad button
  // What the ad pays, read from the game.
  std::function<int(GameController&)> paid;
};

TEST(AdsPay, EachRewardPanelsAdPaysOnceWhenWatchedToItsEndAndNothingWhenClosedEarly) {
  const std::vector<PaidCase> cases = {
      {"OpenBonusMoney", "BonusMoneyButton1", [](GameController& gc) { return gc.sv.money; }},
      {"OpenBonusGem true", "BonusGemButton1", [](GameController& gc) { return gc.sv.gems; }},
      {"OpenMaxSpeed", "MaxSpeedButton1", [](GameController& gc) { return gc.boostSpeedAnimBool ? 1 : 0; }},
      {"OpenTimeTravel", "TimeTravelButton2", [](GameController& gc) { return gc.timeTravelSec; }},
      {"OpenGetMoreGems", "GetMoreGemsButton", [](GameController& gc) { return gc.isGetMoreGem ? 1 : 0; }},
      {"OpenWelcome 36000", "WelcomeButton1", [](GameController& gc) { return gc.sv.money; }},
  };
  for (const PaidCase& c : cases) {
    SCOPED_TRACE(c.button);
    RewardsGame r;
    rc::SimulatedAdNetwork& ads = readyAds(r);
    GameController& gc = r.gc();
    const std::string open = c.open;
    const auto space = open.find(' ');
    ASSERT_EQ(r.scene().automation.call(open.substr(0, space), space == std::string::npos
                                                                  ? std::vector<std::string>{}
                                                                  : std::vector<std::string>{open.substr(space + 1)}),
              "");
    const int before = c.paid(gc);

    r.press(c.button);
    ASSERT_TRUE(ads.coversScreen()) << "the slot showed the ad";
    EXPECT_TRUE(gc.video);
    // Game frames would let the cars earn, so only the ad's own clock runs.
    ads.tick(3.0f);
    ads.closeShown();
    EXPECT_EQ(c.paid(gc), before) << "closed early";
    EXPECT_TRUE(gc.video);

    ads.completePending();
    r.press(c.button);
    ASSERT_TRUE(ads.coversScreen());
    ads.finishShown();
    EXPECT_NE(c.paid(gc), before);
    EXPECT_FALSE(gc.video);
    EXPECT_EQ(r.scene().automation.dump()["ads"]["rewardsPaid"], 1);
  }
}

TEST(AdsPay, TheShortTimeTravelsInterstitialPaysOnceItIsHidden) {
  RewardsGame r;
  rc::SimulatedAdNetwork& ads = readyAds(r);
  GameController& gc = r.gc();
  r.call("OpenTimeTravel");
  r.press("TimeTravelButton1");
  ASSERT_TRUE(ads.coversScreen());
  EXPECT_EQ(gc.timeTravelSec, 0) << "not while the ad is on screen";
  ads.closeShown();
  EXPECT_EQ(gc.timeTravelSec, 20);
  EXPECT_FALSE(gc.video);
  EXPECT_TRUE(r.shown(gc.TimeTravellingPanel));
  EXPECT_EQ(r.scene().automation.dump()["ads"]["interstitialsPaid"], 1);
}

TEST(AdsPay, AnUpgradeAtItsVideoLevelShowsARewardedAdAndLevelsUpOnceWatched) {
  RewardsGame r(ridecity::test::returningGameText(302, 1000000));
  rc::SimulatedAdNetwork& ads = readyAds(r);
  GameController& gc = r.gc();
  gc.sv.itemsU[1] = 2;
  gc.shop.Tab(3);
  gc.shop.UpdateUpgrades();
  rc::Button* buy = gc.ItemsU[1]->ButtonImage->object().get<rc::Button>();
  ASSERT_TRUE(gc.ItemsU[1]->canBuy);
  buy->click();
  ASSERT_TRUE(ads.coversScreen());
  EXPECT_EQ(gc.sv.itemsU[1], 2);
  ads.finishShown();
  EXPECT_EQ(gc.sv.itemsU[1], 3);
  EXPECT_FALSE(gc.video);

  // An ordinary level buys at once and shows no ad.
  ads.completePending();
  buy->click();
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_EQ(gc.sv.itemsU[1], 4);
}

TEST(AdsPay, TheDumpShowsEverySlotWithItsButtonStateAndLabel) {
  RewardsGame r;
  readyAds(r);
  const auto slots = r.scene().automation.dump()["ads"]["slots"];
  ASSERT_EQ(slots.size(), 7u);
  std::set<std::string> names;
  for (const auto& slot : slots) {
    names.insert(slot["button"].get<std::string>());
    EXPECT_EQ(slot["interactable"], true);
    EXPECT_EQ(slot["label"], "Reward");
    EXPECT_EQ(slot["retryAttempt"], 0);
  }
  EXPECT_EQ(names, (std::set<std::string>{"WelcomeButton1", "BonusMoneyButton1", "BonusGemButton1", "MaxSpeedButton1",
                                          "TimeTravelButton2", "GetMoreGemsButton", "TimeTravelButton1"}));
}

}  // namespace
