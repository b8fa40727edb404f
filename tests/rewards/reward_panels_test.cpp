// The reward panels: openers and the backdrop counter, ad buttons, gem buttons, the time-travel sequence and
// the dispatch of a watched video's reward.
#include <gtest/gtest.h>
#include <functional>
#include <set>

#include "RewardsGame.h"
#include "effects/RewardFlight.h"
#include "platform/ui/RectTransform.h"
#include "rewards/TimeTravelling.h"
#include "settings/SettingsPanel.h"

using ridecity::test::returningGameText;
using ridecity::test::RewardsGame;

namespace {

// Runs once with no panel open and once over an open max-speed panel. uiOpened counts the open
// panels, so closing takes off just this panel's one, and the backdrop goes away at 0 but stays
// for the panel beneath at 1.
TEST(RewardPanels, BonusMoneyOpenAndCloseLeaveTheCounterAsItWas) {
  for (int before : {0, 1}) {
    RewardsGame r;
    GameController& gc = r.gc();
    if (before) gc.panels.OpenMaxSpeed();
    gc.sv.DPS = 302;
    gc.panels.OpenBonusMoney();
    EXPECT_EQ(gc.uiOpened, before + 1);
    // 15 seconds of income: 302 x 15 = 4530, which the label shortens to 4.530k.
    EXPECT_EQ(gc.bonusMoney, 4530);
    EXPECT_EQ(gc.BonusMoneyAmount->text, "4.530k");
    EXPECT_TRUE(r.shown(gc.Background));
    r.press("CloseBonusMoneyPanel");
    EXPECT_EQ(gc.uiOpened, before) << before;
    EXPECT_EQ(r.shown(gc.Background), before == 1) << before;
    EXPECT_FALSE(r.shown(gc.BonusMoneyPanel));
  }
}

// The amount is worked out at each opening: 0 at a DPS of 0, then 10 x 15 = 150 when the panel is
// opened again without a close between.
TEST(RewardPanels, BonusMoneyPaysOnceTakenOrThreeTimesByVideo) {
  for (bool video : {false, true}) {
    RewardsGame r(returningGameText(302, 100));
    GameController& gc = r.gc();
    gc.sv.DPS = 0;
    gc.panels.OpenBonusMoney();
    EXPECT_EQ(gc.BonusMoneyAmount->text, "0");
    gc.sv.DPS = 10;
    gc.panels.OpenBonusMoney();
    if (video) {
      r.call("BonusMoneyButton1");
      // Stands for the end of the video: the button just records the reward, and this call pays
      // it.
      gc.GetReward();
    } else {
      r.press("BonusMoneyButton2");
    }
    // From 100 money, taking the offer gives 100 + 150 = 250 and the video 100 + 3 x 150 = 550.
    EXPECT_EQ(gc.sv.money, 100 + (video ? 450 : 150));
    EXPECT_EQ(gc.MoneyText->text, video ? "550" : "250");
    EXPECT_FALSE(r.shown(gc.BonusMoneyPanel));
  }
}

TEST(RewardPanels, BonusGemsComeFromTheirRangesAndShowAsTheirCount) {
  // Starting at 998 carries the gems past 1000, where the label must still read 1001 and not take
  // a short form as money does.
  RewardsGame r(returningGameText(302, 50, 998));
  GameController& gc = r.gc();
  std::set<int> bonus, more;
  // 200 draws make a missing value very unlikely: with even draws over the 11 values of the wider
  // range, the chance that one of them never comes is about 6 in 100 million. Each opening is
  // paired with a close, so the counter must be back at 0 after 400 panels.
  for (int i = 0; i < 200; ++i) {
    gc.panels.OpenBonusGem(true);
    bonus.insert(gc.bonusGem);
    gc.panels.CloseBonusGemPanel();
    gc.panels.OpenBonusGem(false);
    more.insert(gc.bonusGem);
    gc.panels.CloseBonusGemPanel();
  }
  // The argument picks the range, both ends included: true gives 1 to 3, false gives 5 to 15,
  // which is 11 values.
  EXPECT_EQ(bonus, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(*more.begin(), 5);
  EXPECT_EQ(*more.rbegin(), 15);
  EXPECT_EQ(more.size(), 11u);
  EXPECT_EQ(gc.uiOpened, 0);
  // Taken as offered or tripled by a video, the gem label shows the plain count.
  gc.panels.OpenBonusGem(true);
  // The drawn amount is overwritten after the opening, which makes the sums exact: 998 + 3 = 1001,
  // then by video 1001 + 3 x 3 = 1010.
  gc.bonusGem = 3;
  r.press("BonusGemButton2");
  EXPECT_EQ(gc.sv.gems, 1001);
  EXPECT_EQ(gc.GemText->text, "1001");
  gc.panels.OpenBonusGem(true);
  gc.bonusGem = 3;
  r.call("BonusGemButton1");
  EXPECT_EQ(gc.rt, rewardType::bonusGem);
  gc.GetReward();
  EXPECT_EQ(gc.sv.gems, 1010);
  EXPECT_EQ(gc.GemText->text, "1010");
  EXPECT_EQ(gc.uiOpened, 0);
  EXPECT_FALSE(r.shown(gc.Background));
}

// The get-more-gems panel has its own backdrop, Background2, and is not counted in uiOpened. Its
// reward swaps it for the bonus gem panel, whose close must bring the counter to exactly 0, not
// below.
TEST(RewardPanels, GetMoreGemsRouteLeavesTheBonusPanelOverNoSecondBackdrop) {
  RewardsGame r;
  GameController& gc = r.gc();
  gc.panels.OpenGetMoreGems();
  EXPECT_TRUE(r.shown(gc.Background2));
  EXPECT_EQ(gc.uiOpened, 0);
  gc.panels.GetMoreGemsReward();
  EXPECT_TRUE(gc.isGetMoreGem);
  EXPECT_TRUE(r.shown(gc.BonusGemPanel));
  EXPECT_FALSE(r.shown(gc.Background2));
  EXPECT_FALSE(r.shown(gc.GetMoreGemsPanel));
  r.press("CloseBonusGemPanel");
  EXPECT_EQ(gc.uiOpened, 0);
  EXPECT_FALSE(r.shown(gc.Background));
}

TEST(RewardPanels, MaxSpeedForTenGemsOrTheGetMoreGemsPanelWhenShort) {
  // The two sides of the price of 10. With 9 gems nothing is spent, and the get-more-gems panel
  // comes up while the max-speed panel stays; the counter remains 1 because the added panel is not
  // counted.
  for (int gems : {9, 10}) {
    RewardsGame r(returningGameText(302, 50, gems));
    GameController& gc = r.gc();
    r.press("MaxSpeedButton");
    ASSERT_TRUE(r.shown(gc.MaxSpeedPanel));
    r.press("MaxSpeedButton2");
    const bool paid = gems >= 10;
    EXPECT_EQ(gc.sv.gems, paid ? 0 : 9);
    EXPECT_EQ(gc.boostSpeedAnimBool, paid);
    EXPECT_EQ(r.shown(gc.MaxSpeedPanel), !paid);
    EXPECT_EQ(r.shown(gc.GetMoreGemsPanel), !paid);
    EXPECT_EQ(gc.uiOpened, paid ? 0 : 1);
    if (paid) {
      // The spending must already be in the stored record here, with no further frame or call to
      // save it.
      EXPECT_NE(r.g->stored().find("\"gems\":0"), std::string::npos);
    }
  }
}

// Runs the clock animation to its end.
void travel(RewardsGame& r) {
  // A failed ASSERT leaves just this helper, and the calling test goes on. The 3.1 s are 186
  // frames, a little past the three seconds of the clock.
  ASSERT_TRUE(r.shown(r.gc().TimeTravellingPanel));
  r.seconds(3.1f);
}

// One way to travel: how picks the route, gems and dps are the state before it, and the rest is
// what must come out.
struct Travel {
  const char* how;
  int gems, dps;
  int seconds, earned, gemsLeft;
};

TEST(RewardPanels, TimeTravelPaysWhenTheEarnedPanelOpens) {
  // Earnings are DPS times seconds: 100 x 300 = 30000. The rows where that product is under 100
  // get 100 on top: 4 x 20 = 80 pays 180 and the free travel of 0 seconds pays 100, while 5 x 20 =
  // 100 stays 100. The fifth row keeps 45 - 40 = 5 gems.
  const Travel cases[] = {
      {"video 20 s", 0, 4, 20, 180, 0},     {"video 20 s", 0, 5, 20, 100, 0},
      {"video 60 s", 0, 5, 60, 300, 0},     {"15 gems", 15, 100, 300, 30000, 0},
      {"40 gems", 45, 100, 1000, 100000, 5}, {"free", 0, 0, 0, 100, 0},
  };
  for (const Travel& c : cases) {
    RewardsGame r(returningGameText(302, 1000, c.gems));
    GameController& gc = r.gc();
    r.press("TimeTravelButton");
    ASSERT_EQ(gc.uiOpened, 1);
    const std::string how = c.how;
    // Set after launch and before the travel, so this value and not the stored 302 is what the
    // payout uses.
    gc.sv.DPS = c.dps;
    if (how == "video 20 s") {
      r.call("TimeTravelButton1");
      gc.GetReward();
    } else if (how == "video 60 s") {
      r.call("TimeTravelButton2");
      gc.GetReward();
    } else if (how == "free") {
      // Goes straight to the reward without GetReward, which would set a length for the recorded
      // video; the travel then covers 0 seconds.
      gc.panels.GetTimeTravelReward();
    } else {
      r.press(c.seconds == 300 ? "TimeTravelButton3" : "TimeTravelButton4");
    }
    EXPECT_FALSE(r.shown(gc.TimeTravelPanel)) << how;
    EXPECT_FALSE(r.shown(gc.Background)) << how;
    EXPECT_EQ(gc.uiOpened, 0) << how;
    // Choosing a travel has closed its panel, and paid gems are gone, but the money waits for the
    // end of the clock.
    EXPECT_EQ(gc.sv.money, 1000) << how;
    travel(r);
    EXPECT_FALSE(r.shown(gc.TimeTravellingPanel)) << how;
    EXPECT_TRUE(r.shown(gc.TimeTravelEarnedPanel)) << how;
    // The earned panel comes without the backdrop and yet counts in uiOpened, so its close has to
    // take that one off again.
    EXPECT_FALSE(r.shown(gc.Background)) << how;
    EXPECT_EQ(gc.uiOpened, 1) << how;
    EXPECT_EQ(gc.TravelSeconds->text, std::to_string(c.seconds)) << how;
    EXPECT_EQ(gc.TravelEarned->text, GameController::ReturnNum(c.earned)) << how;
    EXPECT_EQ(gc.sv.money, 1000 + c.earned) << how;
    EXPECT_EQ(gc.sv.gems, c.gemsLeft) << how;
    r.press("CloseOpenTimeTravelEarned");
    EXPECT_EQ(gc.uiOpened, 0) << how;
    // The close must not pay a second time.
    EXPECT_EQ(gc.sv.money, 1000 + c.earned) << how;
  }
}

TEST(RewardPanels, TimeTravelForGemsWhenShortKeepsThePanel) {
  // One gem short of the price of 40.
  RewardsGame r(returningGameText(302, 1000, 39));
  GameController& gc = r.gc();
  gc.panels.OpenTimeTravel();
  r.press("TimeTravelButton4");
  EXPECT_EQ(gc.sv.gems, 39);
  EXPECT_TRUE(r.shown(gc.TimeTravelPanel));
  EXPECT_TRUE(r.shown(gc.GetMoreGemsPanel));
  EXPECT_FALSE(r.shown(gc.TimeTravellingPanel));
}

TEST(RewardPanels, ClockHandsTurnForThreeSecondsThenReset) {
  RewardsGame r;
  GameController& gc = r.gc();
  TimeTravelling& clock = *gc.TimeTravellingPanel->get<TimeTravelling>();
  // glm::angle gives an angle without a sign, so the sign comes from the z part of the quaternion.
  // This holds for hands that turn about z alone.
  auto z = [](const rc::Transform* hand) {
    const glm::quat q = hand->localRotation;
    return glm::degrees(glm::angle(q)) * (q.z < 0.0f ? -1.0f : 1.0f);
  };
  gc.panels.OpenTimeTravelling();
  EXPECT_NEAR(z(clock.stick0), 0.0f, 1e-3f);
  EXPECT_NEAR(z(clock.stick1), -90.0f, 1e-3f);
  EXPECT_NEAR(z(clock.stick2), -90.0f, 1e-3f);
  r.g->frames(45);  // 0.75 s
  EXPECT_NEAR(clock.animFloat, 0.75f, 1e-4f);
  // In 0.75 s stick0 has gone 45 degrees forward, stick1 270 back and stick2 22.5 back, which is
  // 60, 360 and 30 degrees a second.
  EXPECT_NEAR(z(clock.stick0), 45.0f, 0.05f);
  EXPECT_NEAR(z(clock.stick1), -90.0f - 270.0f + 360.0f, 0.05f);  // -360 is a whole turn
  EXPECT_NEAR(z(clock.stick2), -112.5f, 0.05f);
  // Brings the clock to 3.05 s, just over its end, where it stops itself, resets and opens the
  // earned panel.
  r.seconds(2.3f);
  EXPECT_FALSE(clock.animBool);
  EXPECT_EQ(clock.animFloat, 0.0f);
  EXPECT_NEAR(z(clock.stick1), -90.0f, 1e-3f);
  EXPECT_TRUE(r.shown(gc.TimeTravelEarnedPanel));
}

TEST(RewardPanels, ThePanelWithoutABackdropHoldsTheTapsWhileItIsUp) {
  RewardsGame r(returningGameText(302, 50, 40));
  GameController& gc = r.gc();
  // The length has to be set before the opening, which works out the earnings and pays them.
  gc.timeTravelSec = 100;
  gc.OpenTimeTravelEarned();
  ASSERT_TRUE(r.shown(gc.TimeTravelEarnedPanel));
  // The HUD around it stays drawn and asleep: MAX, TIME and the shop open nothing under the panel.
  const Save before = gc.sv;
  for (const char* around : {"MaxSpeedButton", "TimeTravelButton", "SettingsButton"}) {
    // A click goes through the event system and so meets whatever lies on top. r.press calls the
    // button directly and would get past the panel, proving nothing here.
    r.click(around);
    EXPECT_FALSE(r.shown(gc.MaxSpeedPanel)) << around;
    EXPECT_FALSE(r.shown(gc.TimeTravelPanel)) << around;
    EXPECT_FALSE(gc.settingsPanel->shown()) << around;
    EXPECT_TRUE(r.shown(gc.TimeTravelEarnedPanel)) << around;
  }
  EXPECT_EQ(gc.sv.gems, before.gems);
  // Its own close still takes the tap, and then the HUD answers again.
  r.click("CloseOpenTimeTravelEarned");
  r.seconds(1.0f);
  EXPECT_FALSE(r.shown(gc.TimeTravelEarnedPanel));
  r.click("MaxSpeedButton");
  EXPECT_TRUE(r.shown(gc.MaxSpeedPanel));
}

// The panel is a pointer to a member, not an object, because each case launches a new game and its
// panels exist only from then on.
struct AdButton {
  const char* opener;
  const char* button;
  rewardType rt;
  rc::Object* GameController::*panel;
};

TEST(RewardPanels, AdButtonsRecordTheRewardAndKeepThePanelOpen) {
  const AdButton cases[] = {
      {"OpenBonusMoney", "BonusMoneyButton1", rewardType::bonusMoney, &GameController::BonusMoneyPanel},
      {"OpenBonusGem", "BonusGemButton1", rewardType::bonusGem, &GameController::BonusGemPanel},
      {"OpenMaxSpeed", "MaxSpeedButton1", rewardType::maxSpeed, &GameController::MaxSpeedPanel},
      {"OpenTimeTravel", "TimeTravelButton1", rewardType::timeTravel5, &GameController::TimeTravelPanel},
      {"OpenTimeTravel", "TimeTravelButton2", rewardType::timeTravel30, &GameController::TimeTravelPanel},
      {"OpenGetMoreGems", "GetMoreGemsButton", rewardType::getMoreGem, &GameController::GetMoreGemsPanel},
  };
  for (const AdButton& c : cases) {
    RewardsGame r;
    GameController& gc = r.gc();
    // OpenBonusGem needs its bool, passed as text; the other openers take no argument.
    const rc::Automation::Args args = std::string(c.opener) == "OpenBonusGem" ? rc::Automation::Args{"true"} : rc::Automation::Args{};
    ASSERT_EQ(r.scene().automation.call(c.opener, args), "") << c.opener;
    // Read after the opener, so that a tap made by opening does not count as the button's own.
    const int taps = r.g->haptics.taps;
    r.call(c.button);
    EXPECT_EQ(r.g->haptics.taps, taps + 1) << c.button;
    EXPECT_EQ(gc.rt, c.rt) << c.button;
    EXPECT_TRUE(gc.video) << c.button;
    // The panel stays until the reward is paid, so a player whose video brings nothing still has
    // the offer in front of them.
    EXPECT_TRUE(r.shown(gc.*c.panel)) << c.button;
  }
}

TEST(RewardPanels, GetRewardPaysTheRecordedRewardAndClearsVideo) {
  RewardsGame r(returningGameText(302, 1000));
  GameController& gc = r.gc();
  // A video travel after a gem travel still travels its own 20 seconds.
  gc.timeTravelSec = 300;
  gc.panels.OpenTimeTravel();
  gc.panels.TimeTravelButton1();
  gc.GetReward();
  EXPECT_EQ(gc.timeTravelSec, 20);
  EXPECT_FALSE(gc.video);
  // Paying clears video but leaves rt at the last reward.
  EXPECT_EQ(gc.rt, rewardType::timeTravel5);
  // An upgrade level waiting for its video.
  gc.sv.itemsU[1] = 2;
  // The index into itemsU of the upgrade that gains one level, here from 2 to 3.
  gc.upgradeToReward = 1;
  gc.rt = rewardType::upgrade;
  gc.video = true;
  gc.GetReward();
  EXPECT_EQ(gc.sv.itemsU[1], 3);
  // A max-speed video boosts and closes its panel.
  gc.panels.OpenMaxSpeed();
  // Set by hand in place of the ad button, since GetReward chooses what to pay by rt.
  gc.rt = rewardType::maxSpeed;
  gc.GetReward();
  EXPECT_TRUE(gc.boostSpeedAnimBool);
  EXPECT_FALSE(r.shown(gc.MaxSpeedPanel));
  // A value outside the enumeration pays nothing and only clears the flag.
  const Save before = gc.sv;
  gc.rt = static_cast<rewardType>(42);
  gc.video = true;
  gc.GetReward();
  EXPECT_FALSE(gc.video);
  // Comparing the whole saved text catches a change in any stored field, not just money or gems.
  EXPECT_EQ(saveToText(gc.sv), saveToText(before));
}

TEST(RewardPanels, InterstitialPaysOnlyTheShortTimeTravel) {
  RewardsGame r;
  GameController& gc = r.gc();
  gc.panels.OpenBonusMoney();
  gc.panels.BonusMoneyButton1();
  // With a bonus money reward recorded, the call does nothing: video stays set and the panel stays
  // up for a full video to pay.
  gc.GetRewardInterstitial();
  EXPECT_TRUE(gc.video);
  EXPECT_TRUE(r.shown(gc.BonusMoneyPanel));
  // Closed so that the counter can reach 0 at the end; the next ad button then replaces the
  // recorded reward.
  gc.panels.CloseBonusMoneyPanel();
  gc.panels.OpenTimeTravel();
  gc.panels.TimeTravelButton1();
  gc.GetRewardInterstitial();
  EXPECT_FALSE(gc.video);
  EXPECT_EQ(gc.timeTravelSec, 20);
  EXPECT_TRUE(r.shown(gc.TimeTravellingPanel));
  EXPECT_EQ(gc.uiOpened, 0);
}

// Sums and products stop at 2147483647, the largest int, where a plain int would overflow: 15
// times this DPS, money added to 2147483000, and 1000 seconds of travel on top of full money.
TEST(RewardPanels, MoneyAndGemAdditionsSaturate) {
  RewardsGame r(returningGameText(302, 2147483000, 2147483640));
  GameController& gc = r.gc();
  gc.sv.DPS = 2147483647;
  gc.panels.OpenBonusMoney();
  EXPECT_EQ(gc.bonusMoney, 2147483647);
  gc.panels.GetBonusMoneyReward();
  EXPECT_EQ(gc.sv.money, 2147483647);
  gc.panels.OpenBonusGem(true);
  gc.bonusGem = 3;
  // This is the tripled video payout: 2147483640 + 9 passes the limit, while the plain 3 would end
  // at 2147483643 and test nothing.
  gc.panels.GetBonusGemReward();
  EXPECT_EQ(gc.sv.gems, 2147483647);
  gc.timeTravelSec = 1000;
  gc.OpenTimeTravelEarned();
  EXPECT_EQ(gc.sv.money, 2147483647);
}

}  // namespace

namespace {

// The flights in the air now, by the picture their icons show.
std::vector<RewardFlight*> flights(RewardsGame& r) { return r.scene().findComponents<RewardFlight>(); }

// Canvas coordinates, the same space as the flight's from and to, so the two can be compared
// directly.
rc::Rect rectOf(const rc::Object& o) { return o.get<rc::RectTransform>()->canvasRect(); }

}  // namespace

TEST(RewardPanels, TakingAPanelsMoneyOrGemsSendsThemFlyingToTheirCounterAndChangesNothingElse) {
  struct Case {
    const char* what;
    std::function<rc::Object*(GameController&)> open;
    const char* take;
    bool gems;
  };
  const Case cases[] = {
      {"bonus money", [](GameController& gc) { gc.panels.OpenBonusMoney(); return gc.BonusMoneyPanel; }, "BonusMoneyButton2", false},
      {"bonus gems", [](GameController& gc) { gc.panels.OpenBonusGem(true); return gc.BonusGemPanel; }, "BonusGemButton2", true},
      {"welcome back", [](GameController& gc) { gc.OpenWelcome(3600); return gc.WelcomePanel; }, "CloseWelcome", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RewardsGame r(returningGameText(302, 100));
    GameController& gc = r.gc();
    gc.sv.DPS = 302;
    rc::Object* panel = c.open(gc);
    r.g->frames(1);
    // No flight may exist before the taking, so the one found after it must come from the button.
    ASSERT_TRUE(flights(r).empty());
    // Read before the press, while the panel is still open.
    const rc::Rect from = rectOf(*panel);
    r.press(c.take);
    // One component carries the whole flight, however many icons it shows.
    ASSERT_EQ(flights(r).size(), 1u);
    RewardFlight& flight = *flights(r).front();
    // The icon is looked up under the parent of the counter's own label, so the flight must end at
    // that counter and not at another icon of the same kind.
    const rc::Object& icon = *(c.gems ? gc.GemText : gc.MoneyText)->object().parent()->find(c.gems ? "GemIcon" : "CoinIcon");
    EXPECT_TRUE(from.contains(flight.from));
    EXPECT_EQ(flight.to, rectOf(icon).center());
    // The counter shows what the taking gave at once, as without the flight.
    EXPECT_EQ(c.gems ? gc.GemText->text : gc.MoneyText->text,
              c.gems ? gc.ReturnNum(gc.sv.gems) : gc.ReturnNum(gc.sv.money));
    // The icons leave the panel and land on the counter's icon; then the flight is gone.
    r.g->frames(20);
    // Still flying after 20 frames, a third of a second, and gone by 80 frames, about 1.3 s.
    ASSERT_EQ(flights(r).size(), 1u);
    r.g->frames(60);
    EXPECT_TRUE(flights(r).empty());
  }
}
