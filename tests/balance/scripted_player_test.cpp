#include <gtest/gtest.h>

#include "ScriptedPlayer.h"
#include "ads/AdsPayout.h"
#include "platform/services/Log.h"

namespace {

// One short session in a game hour: enough to make the tutorial's purchase, collect a few pickups and buy more.
balance::PlayerOptions shortGame(const std::string& firstScene = "", double sessionMinutes = 3.0) {
  balance::PlayerOptions o;
  o.gameSeconds = 3600.0;
  o.sessionsPerDay = 24;
  o.sessionMinutes = sessionMinutes;
  o.firstScene = firstScene;
  return o;
}

struct QuietLog : rc::Log {
  QuietLog() { quiet = true; }
};

// A new player's run opens on the consent gate; one started in the game (as the tests' sessions do) has no gate.
TEST(ScriptedPlayerTest, PlaysWhetherTheRunOpensOnTheConsentGateOrInTheGame) {
  for (const std::string scene : {"", "Consent", "Main"}) {
    SCOPED_TRACE("first scene: \"" + scene + "\"");
    QuietLog log;
    balance::ScriptedPlayer player(shortGame(scene), log);
    player.run();
    EXPECT_GT(player.ledger().carPurchases, 1);
    EXPECT_TRUE(player.ledger().holds());
  }
}

// Pickups are tapped through the map and their panels taken: both kinds, and every gem the game holds at the
// end came through a panel the ledger saw (the player spends none).
TEST(ScriptedPlayerTest, TapsThePickupsAndTakesTheirPanels) {
  QuietLog log;
  balance::ScriptedPlayer player(shortGame(), log);
  player.run();
  const balance::Ledger& l = player.ledger();
  EXPECT_GE(l.pickupsTaken, 5);
  EXPECT_EQ(l.pickupsOutOfReach, 0);
  EXPECT_GT(l.bonusMoneyTaken, 1);
  EXPECT_GT(l.bonusGemsTaken, 1);
  EXPECT_EQ(l.gemsCollected, player.series().back().gems);
  EXPECT_GT(l.rewards, 0);
  EXPECT_TRUE(l.holds());
}

// Videos go through the ad slots and the simulated network: each one watched is an impression of the network and
// a payout of the game's own ad dispatch; with no fill there is nothing to watch and no ad reward.
TEST(ScriptedPlayerTest, WatchesVideosThroughTheAdNetworkAndGetsNothingWithoutFill) {
  struct Case {
    bool watchAds;
    std::optional<double> fill;
    bool paid;
  };
  for (const Case c : {Case{false, std::nullopt, false}, Case{true, 1.0, true}, Case{true, 0.0, false}}) {
    SCOPED_TRACE(::testing::Message() << "watch ads " << c.watchAds << ", fill " << c.fill.value_or(-1.0));
    QuietLog log;
    balance::PlayerOptions o = shortGame("", 8.0);
    o.watchAds = c.watchAds;
    o.adFillRate = c.fill;
    balance::ScriptedPlayer player(o, log);
    player.run();
    const balance::Ledger& l = player.ledger();
    rc::App& app = player.app();
    const AdsPayout* payout = app.scene().findComponent<AdsPayout>();
    ASSERT_NE(payout, nullptr);
    // The banner's one impression beside the videos.
    EXPECT_EQ(app.ads().describe()["impressions"].get<int>(), l.adsWatched + (app.ads().bannerShown() ? 1 : 0));
    EXPECT_EQ(payout->rewardsPaid, l.adsPaid);
    EXPECT_EQ(l.adsWatched, l.adsPaid);
    EXPECT_EQ(l.adsPaid > 0, c.paid);
    EXPECT_EQ(l.adMoney > 0, c.paid);
    EXPECT_EQ(l.adsUnavailable > 0, c.watchAds && !c.paid);
    // Past an upgrade's video level only by a watched video.
    EXPECT_EQ(player.series().back().upgrades > 10, c.paid);
    EXPECT_TRUE(l.holds());
  }
}

}  // namespace
