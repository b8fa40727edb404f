// Offline earnings: the time away, the welcome-back panel's amount and texts, its three payouts, and the
// last-seen time through pause, quit and launch.
#include <climits>
#include <gtest/gtest.h>

#include "RewardsGame.h"
#include "effects/Popup.h"
#include "platform/services/Log.h"

using ridecity::test::atText;
using ridecity::test::clockStartAt;
using ridecity::test::returningGameText;
using ridecity::test::RewardsGame;

namespace {

// One call of OpenWelcome and its result. share and limit are upgrade levels: the rows fit a share
// of (share + 1) × 10 percent and a cap of limit + 1 hours, so 6 and 2 mean 70% of at most 3
// hours. The amount is dps × share × hours, so dps counts per hour here.
struct Away {
  int share, limit, dps, seconds;
  int amount;
  // Empty when no panel opens.
  std::array<std::string, 4> texts;
};

TEST(Welcome, AmountAndTextsFollowTheCappedTimeInSinglePrecision) {
  const Away cases[] = {
      {0, 0, 100, 1800, 5, {}},
      {0, 0, 100, 10800, 10, {"01:00:00", "01:00:00", "10%", "10"}},
      {6, 2, 100, 10800, 209, {"03:00:00", "03:00:00", "70%", "209"}},
      {1, 2, 1000, 5000, 277, {"01:23:20", "03:00:00", "20%", "277"}},
      {0, 0, 100, -600, 0, {}},  // the clock was set back
      {0, 0, 100, INT_MAX, 10, {"01:00:00", "01:00:00", "10%", "10"}},
      {9, 9, 40000, INT_MAX, 400000, {"10:00:00", "10:00:00", "100%", "400.000k"}},
  };
  for (const Away& c : cases) {
    RewardsGame r;
    GameController& gc = r.gc();
    gc.sv.itemsU[2] = c.share;
    gc.sv.itemsU[3] = c.limit;
    gc.sv.DPS = c.dps;
    gc.OpenWelcome(c.seconds);
    // The amount is stored even when it is too small to open the panel: 1800 seconds give 100 ×
    // 0.1 × 0.5 = 5, below the 10 from which the panel opens.
    EXPECT_EQ(gc.welcomeMoney, c.amount) << c.seconds;
    const bool opens = !c.texts[0].empty();
    EXPECT_EQ(r.shown(gc.WelcomePanel), opens) << c.seconds;
    EXPECT_EQ(r.shown(gc.Background), opens) << c.seconds;
    EXPECT_EQ(gc.uiOpened, opens ? 1 : 0) << c.seconds;
    if (!opens) continue;
    // The order must match the texts in the table. TimeAway shows the time after the cap, so 10800
    // seconds under a one-hour limit read 01:00:00 and not 03:00:00.
    const rc::Label* labels[4] = {gc.TimeAway, gc.TimeLimit, gc.Share, gc.WelcomeAmount};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(labels[i]->text, c.texts[i]) << c.seconds << " label " << i + 1;
    // Drawn over its siblings, opening with its pop, with the fireworks just under it, behind the card.
    EXPECT_EQ(r.index(gc.WelcomePanel), static_cast<int>(gc.CanvasTransform->childCount()) - 1);
    EXPECT_EQ(gc.CanvasTransform->child(gc.CanvasTransform->childCount() - 2).name, "Salut");
    EXPECT_TRUE(gc.WelcomePanel->get<Popup>()->openaAnimBool);
  }
}

struct Payout {
  const char* how;
  int moneyAdded;
  int gemsLeft;
};

TEST(Welcome, ThreePayoutsCloseThePanelAndSave) {
  // The base offer is 277. The video doubles it to 554; the gem button multiplies it by five to
  // 1385 and takes five of the seven gems.
  const Payout cases[] = {{"collect", 277, 7}, {"video", 554, 7}, {"gems", 1385, 2}};
  for (const Payout& c : cases) {
    RewardsGame r(returningGameText(302, 1000, 7, 1, 2));
    GameController& gc = r.gc();
    gc.sv.DPS = 1000;
    gc.OpenWelcome(5000);
    ASSERT_EQ(gc.welcomeMoney, 277);
    // Read before the payout, so that the check below proves a new haptic tap without fixing how
    // many the route makes.
    const int taps = r.g->haptics.taps;
    if (std::string(c.how) == "collect") {
      r.press("CloseWelcome");
    } else if (std::string(c.how) == "video") {
      // Starting the video pays nothing yet: the panel stays open with the video flag up until
      // GetReward is called, which pays and clears the flag.
      r.call("WelcomeButton1");
      EXPECT_TRUE(gc.video);
      EXPECT_TRUE(r.shown(gc.WelcomePanel));
      gc.GetReward();
      EXPECT_FALSE(gc.video);
      EXPECT_EQ(gc.rt, rewardType::welcome);
    } else {
      r.press("WelcomeButton2");
      EXPECT_EQ(gc.GemText->text, "2");
    }
    EXPECT_GT(r.g->haptics.taps, taps) << c.how;
    EXPECT_EQ(gc.sv.money, 1000 + c.moneyAdded) << c.how;
    EXPECT_EQ(gc.sv.gems, c.gemsLeft) << c.how;
    EXPECT_EQ(gc.MoneyText->text, GameController::ReturnNum(1000 + c.moneyAdded)) << c.how;
    EXPECT_FALSE(r.shown(gc.WelcomePanel)) << c.how;
    EXPECT_FALSE(r.shown(gc.Background)) << c.how;
    EXPECT_EQ(gc.uiOpened, 0) << c.how;
    // The new money must already be in the stored record here, with no pause or quit in between to
    // write it.
    EXPECT_NE(r.g->stored().find(fmt::format("\"money\":{}", 1000 + c.moneyAdded)), std::string::npos) << c.how;
  }
}

TEST(Welcome, FourGemsOpenGetMoreGemsOverThePanelAndPayNothing) {
  // Four gems are one short of the price of five, so the button must leave money and gems alone.
  RewardsGame r(returningGameText(302, 1000, 4));
  GameController& gc = r.gc();
  gc.sv.DPS = 100;
  gc.OpenWelcome(10800);
  r.press("WelcomeButton2");
  EXPECT_EQ(gc.sv.money, 1000);
  EXPECT_EQ(gc.sv.gems, 4);
  EXPECT_TRUE(r.shown(gc.WelcomePanel));
  EXPECT_TRUE(r.shown(gc.GetMoreGemsPanel));
  EXPECT_TRUE(r.shown(gc.Background2));
  // Still 1 with two panels showing: the get-more-gems layer brings its own backdrop, Background2,
  // and does not add to the count.
  EXPECT_EQ(gc.uiOpened, 1);
  // The get-more-gems layer draws over the welcome-back panel, and the welcome-back panel over its backdrop.
  EXPECT_EQ(r.index(gc.WelcomePanel), r.index(gc.Background2) - 1);
  EXPECT_LT(r.index(gc.Background), r.index(gc.WelcomePanel));
  for (rc::Object* above : {gc.Background2, gc.GetMoreGemsPanel, gc.BonusGemPanel})
    EXPECT_GT(r.index(above), r.index(gc.WelcomePanel)) << above->name;
  // The video of the get-more-gems panel brings the bonus gems over the welcome-back panel, which stays.
  r.call("GetMoreGemsButton");
  gc.GetReward();
  EXPECT_TRUE(r.shown(gc.BonusGemPanel));
  EXPECT_FALSE(r.shown(gc.GetMoreGemsPanel));
  EXPECT_TRUE(r.shown(gc.WelcomePanel));
  EXPECT_EQ(gc.uiOpened, 1);
}

TEST(Welcome, TutorialOrPendingVideoOpensNothingAndKeepsTheAmount) {
  for (const char* guard : {"tutorial", "video"}) {
    RewardsGame r;
    GameController& gc = r.gc();
    gc.sv.DPS = 100;
    // A marker value: OpenWelcome would overwrite it if it computed the amount before checking the
    // tutorial and video flags.
    gc.welcomeMoney = 42;
    if (std::string(guard) == "tutorial") gc.sv.tutorial = true; else gc.video = true;
    gc.OpenWelcome(10800);
    EXPECT_EQ(gc.welcomeMoney, 42) << guard;
    EXPECT_FALSE(r.shown(gc.WelcomePanel)) << guard;
    EXPECT_EQ(gc.uiOpened, 0) << guard;
  }
}

TEST(Welcome, ResumeWhileVideoPendingOpensNothing) {
  RewardsGame r;
  GameController& gc = r.gc();
  r.g->game->pause();
  r.g->clock.jump(3 * 3600);
  // Raised between pause and resume, so the resume itself has to notice the flag. It must also
  // leave it up, since the reward is still to come.
  gc.video = true;
  gc.welcomeMoney = 7;
  r.g->game->resume();
  EXPECT_FALSE(r.shown(gc.WelcomePanel));
  EXPECT_EQ(gc.welcomeMoney, 7);
  EXPECT_TRUE(gc.video);
}

TEST(Welcome, ResumeOverTheOpenPanelKeepsItsOfferAndCountsItOnce) {
  RewardsGame r(returningGameText(302), atText(2023, 11, 14, 19, 13, 20));
  GameController& gc = r.gc();
  ASSERT_TRUE(r.shown(gc.WelcomePanel));
  ASSERT_EQ(gc.welcomeMoney, 30);
  r.g->game->pause();
  // Ten more minutes would be worth 302 × 0.1 / 6 = 5. A resume that recomputed the offer would
  // replace the 30 on show, and one that reopened the panel would raise uiOpened to 2, leaving the
  // backdrop up after one close.
  r.g->clock.jump(600);
  r.g->game->resume();
  EXPECT_EQ(gc.welcomeMoney, 30);
  EXPECT_EQ(gc.TimeAway->text, "01:00:00");
  EXPECT_EQ(gc.uiOpened, 1);
  r.press("CloseWelcome");
  EXPECT_EQ(gc.uiOpened, 0);
  EXPECT_FALSE(r.shown(gc.Background));
}

// One start of the game from a stored record and last-seen text; an empty at means that no time
// was ever stored.
struct Launch {
  const char* what;
  std::string sv;
  std::optional<std::string> at;
  int welcomeMoney;
  int storedDPS;
};

TEST(Welcome, ALaunchCountsAsAResume) {
  const std::string newGame = ridecity::test::newGameText;
  // The clock starts at 22:13:20. Three hours are capped to one, giving 302 × 0.1 = 30; twenty
  // minutes give 10, just enough to open. A missing time earns the full cap, a time in the future
  // earns nothing, and a new game has no earnings to share.
  const Launch cases[] = {
      {"three hours away", returningGameText(302), atText(2023, 11, 14, 19, 13, 20), 30, 302},
      {"twenty minutes away", returningGameText(302), atText(2023, 11, 14, 21, 53, 20), 10, 302},
      {"never recorded", returningGameText(302), std::nullopt, 30, 302},
      {"clock set back", returningGameText(302), atText(2023, 11, 15, 1, 0, 0), 0, 302},
      {"new game", newGame, atText(2023, 11, 14, 19, 13, 20), 0, 0},
  };
  for (const Launch& c : cases) {
    RewardsGame r(c.sv, c.at);
    GameController& gc = r.gc();
    EXPECT_EQ(gc.welcomeMoney, c.welcomeMoney) << c.what;
    EXPECT_EQ(r.shown(gc.WelcomePanel), c.welcomeMoney >= 10) << c.what;
    EXPECT_EQ(gc.uiOpened, c.welcomeMoney >= 10 ? 1 : 0) << c.what;
    // The panel's amount comes before the controller's start-up recomputes the earnings figure.
    EXPECT_EQ(gc.sv.DPS, c.storedDPS) << c.what;
  }
}

TEST(Welcome, PauseAndQuitRecordTheWallClockUnderAt) {
  RewardsGame r;
  r.g->game->pause();
  EXPECT_EQ(r.g->game->settings().getString("at"), clockStartAt);
  r.g->game->resume();
  // 3661 seconds are one hour, one minute and one second, so hour, minute and second all have to
  // move: 22:13:20 becomes 23:14:21.
  r.g->clock.jump(3661);
  r.g->game->quit();
  EXPECT_EQ(r.g->game->settings().getString("at"), atText(2023, 11, 14, 23, 14, 21));
  const std::string file = ridecity::test::readFile(std::filesystem::path(r.folder.path) / "settings.json");
  // The value is itself JSON text stored as a string, so its quotes appear escaped in the settings
  // file.
  EXPECT_NE(file.find(R"(\"date\":[2023,11,14,23,14,21])"), std::string::npos) << file;
}

TEST(Welcome, UnreadableAtIsKeptAsideCountsAsNoTimeAwayAndIsReplacedAtPause) {
  // A day that does not exist, text that is not JSON, and a date with too few numbers.
  for (const std::string& bad : {std::string("{\"date\":[2023,2,30,0,0,0]}"), std::string("garbage"),
                                std::string("{\"date\":[1,2,3]}")}) {
    RewardsGame r(returningGameText(302), bad);
    GameController& gc = r.gc();
    EXPECT_FALSE(r.shown(gc.WelcomePanel)) << bad;
    // Unlike a time that was never recorded, which earns the full cap, a damaged one earns
    // nothing.
    EXPECT_EQ(gc.welcomeMoney, 0) << bad;
    // The kept copy is a file of its own, so pending writes must reach the disk before the folder
    // is listed.
    r.g->game->settings().flush();
    ASSERT_TRUE(r.g->game->settings().waitForDisk());
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(r.folder.path)) {
      if (entry.path().filename().string().rfind("at.unreadable-", 0) != 0) continue;
      ++kept;
      EXPECT_EQ(ridecity::test::readFile(entry.path()), bad);
    }
    EXPECT_EQ(kept, 1) << bad;
    bool logged = false;
    for (const std::string& line : r.g->log.lines()) logged |= line.find("last-seen time unreadable") != std::string::npos;
    EXPECT_TRUE(logged) << bad;
    r.g->clock.jump(5);
    r.g->game->pause();
    EXPECT_EQ(r.g->game->settings().getString("at"), atText(2023, 11, 14, 22, 13, 25)) << bad;
  }
}

}  // namespace
