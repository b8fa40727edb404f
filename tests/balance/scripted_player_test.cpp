#include <gtest/gtest.h>

#include "ScriptedPlayer.h"
#include "platform/services/Log.h"

namespace {

// One short session in a game hour: enough to make the tutorial's purchase and a few more.
balance::PlayerOptions shortGame(const std::string& firstScene) {
  balance::PlayerOptions o;
  o.gameSeconds = 3600.0;
  o.sessionsPerDay = 24;
  o.sessionMinutes = 3.0;
  o.firstScene = firstScene;
  return o;
}

// A new player's run opens on the consent gate; one started in the game (as the tests' sessions do) has no gate.
TEST(ScriptedPlayerTest, PlaysWhetherTheRunOpensOnTheConsentGateOrInTheGame) {
  for (const std::string scene : {"", "Consent", "Main"}) {
    SCOPED_TRACE("first scene: \"" + scene + "\"");
    rc::Log log;
    log.quiet = true;
    balance::ScriptedPlayer player(shortGame(scene), log);
    player.run();
    EXPECT_GT(player.ledger().carPurchases, 1);
    EXPECT_TRUE(player.ledger().holds());
  }
}

}  // namespace
