// The keyboard on the real "Main" scene: Back closes the panel on top, then asks before quitting; the
// question's buttons; zoom and tab keys; and the key command of scripts, down to a confirmed quit.
#include <gtest/gtest.h>

#include "MainGame.h"
#include "camera/MapController.h"
#include "game/KeyControls.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/KeyTarget.h"

namespace {

using ridecity::test::MainGame;

struct KeyGame : MainGame {
  KeyGame() { frames(1); }
  bool press(const std::string& key) { return rc::pressKey(game->scene(), key); }
  rc::Object& quitPanel() { return *game->scene().find("QuitPanel"); }
  bool asking() { return quitPanel().activeInHierarchy(); }
};

TEST(KeyControls, BackClosesThePanelsFromTheTopThenAsksBeforeQuitting) {
  KeyGame g;
  GameController& gc = g.gc();
  // The welcome-back panel, and over it the get-more-gems panel its gem button opens when gems are short.
  gc.sv.tutorial = false;
  gc.sv.DPS = 100;
  gc.OpenWelcome(3600);
  gc.welcome.WelcomeButton2();
  ASSERT_TRUE(gc.GetMoreGemsPanel->activeSelf());

  EXPECT_TRUE(g.press("Back"));
  EXPECT_FALSE(gc.GetMoreGemsPanel->activeSelf());
  EXPECT_FALSE(gc.Background2->activeSelf());
  EXPECT_TRUE(gc.WelcomePanel->activeSelf());
  EXPECT_TRUE(gc.Background->activeSelf()) << "still dims the panel left open";
  EXPECT_FALSE(g.asking());

  // Closing the welcome-back panel collects its offer, as its collect button does.
  g.press("Back");
  EXPECT_FALSE(gc.WelcomePanel->activeSelf());
  EXPECT_FALSE(gc.Background->activeSelf());
  EXPECT_EQ(gc.uiOpened, 0);
  EXPECT_EQ(gc.sv.money, 60);
  EXPECT_FALSE(g.asking());

  // Nothing left to close: the question comes, and Back again takes it away.
  g.press("Back");
  EXPECT_TRUE(g.asking());
  g.press("Back");
  EXPECT_FALSE(g.asking());
  EXPECT_FALSE(g.game->quitRequested());
}

TEST(KeyControls, TheQuestionHoldsTheOtherKeysAndOnlyItsYesQuits) {
  KeyGame g;
  g.endTutorial();
  g.press("Back");
  ASSERT_TRUE(g.asking());
  EXPECT_FALSE(g.press("3"));
  EXPECT_EQ(g.gc().tabNum, 0);

  auto& keys = *g.game->scene().findComponent<KeyControls>();
  keys.CancelQuit();
  EXPECT_FALSE(g.asking());
  EXPECT_FALSE(g.game->quitRequested());
  g.press("Back");
  keys.ConfirmQuit();
  EXPECT_TRUE(g.game->quitRequested());
}

TEST(KeyControls, DigitsChooseTheTabsAndPlusMinusZoom) {
  KeyGame g;
  g.endTutorial();
  for (auto [key, tab] : {std::pair{"4", 3}, std::pair{"2", 1}, std::pair{"1", 0}}) {
    EXPECT_TRUE(g.press(key)) << key;
    EXPECT_EQ(g.gc().tabNum, tab) << key;
  }
  EXPECT_FALSE(g.press("5")) << "no fifth tab";
  EXPECT_EQ(g.gc().tabNum, 0);

  MapController& map = *g.game->scene().findComponent<MapController>();
  const float start = map.mapY;
  EXPECT_TRUE(g.press("Plus"));
  g.frames(170);
  EXPECT_TRUE(map.canZoom);
  const float zoomedIn = map.mapY;
  EXPECT_LT(zoomedIn, start);
  g.press("Minus");
  g.frames(120);
  EXPECT_GT(map.mapY, zoomedIn);
}

TEST(KeyControls, AScriptPressesKeysAndAConfirmedQuitEndsTheRunWithAFlush) {
  ridecity::test::TempDir dir;
  rc::Log log;
  log.quiet = true;
  rc::HeadlessOptions options;
  options.app.dataDir = dir.path;
  options.app.firstScene = "Main";
  rc::HeadlessHost host(ridecityGame(), options, log);
  std::vector<rc::ScriptCommand> script;
  rc::ScriptError error;
  ASSERT_TRUE(
      rc::ScriptRunner::parse("set sv.money 5000\ncall Buy 0\nkey Back\nclick QuitNo\nkey Back\nclick QuitYes\n"
                              "call Buy 0\n",
                              script, error))
      << error.text();
  rc::ScriptRunner runner;
  ASSERT_TRUE(runner.run(host, script, error)) << error.text();
  EXPECT_TRUE(runner.quitted());
  EXPECT_TRUE(host.quitted());
  // The quit flushed the record as it stood (a second's schedule had not come yet); the line after it never ran.
  EXPECT_NE(rc::SettingsStore(dir.path, nullptr).getString("sv").find("\"items\":[1,"), std::string::npos);

  std::vector<rc::ScriptCommand> bad;
  EXPECT_FALSE(rc::ScriptRunner::parse("frames 1\nkey Space\n", bad, error));
  EXPECT_EQ(error.line, 2);
  EXPECT_NE(error.message.find("no key named \"Space\""), std::string::npos) << error.message;
}

}  // namespace
