// The ads in the real "Main" scene: start-up and banner, the ad on screen taking the pointer, the layout
// around the banner, and the "ads" script command with the dump's "ads" section.
#include <gtest/gtest.h>

#include "../game/MainGame.h"
#include "../platform/TempFolder.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/KeyTarget.h"
#include "platform/ui/RectTransform.h"
#include "ads/AdsReward.h"
#include "scenes/Game.h"

namespace {

using ridecity::test::MainGame;

// Layout rectangles are in canvas units while the pointer events take screen pixels, so the centre
// is converted. The scene must hold a canvas, and the object needs a RectTransform.
glm::vec2 screenCentre(MainGame& g, const rc::Object& object) {
  const rc::Canvas* canvas = g.game->scene().findComponent<rc::Canvas>();
  return canvas->canvasToScreen(object.get<rc::RectTransform>()->canvasRect().center());
}

// Down and up reach the event system at once at the same point, which makes a click without
// waiting for a frame.
void press(MainGame& g, glm::vec2 at) {
  rc::EventSystem* events = g.game->scene().findComponent<rc::EventSystem>();
  events->pointerDown(0, at);
  events->pointerUp(0, at);
}

TEST(AdsInMain, TheNetworkStartsWithTheSceneAndAnAdOnScreenTakesEveryPressAndKey) {
  MainGame g;
  g.endTutorial();
  rc::SimulatedAdNetwork& ads = g.game->ads();
  // With every request filled, no load can fail by chance; completePending then finishes the start
  // and the loads without playing out their waiting times.
  ads.setFillRate(1.0);
  g.frames(1);
  ads.completePending();
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_TRUE(ads.bannerShown());

  // The ad is loaded and shown directly on the network, with no slot or button involved, so the
  // test is about the screen cover alone.
  ads.load(rc::AdFormat::Rewarded, AdsReward::adsRewardedID);
  ads.completePending();
  ads.show(rc::AdFormat::Rewarded, AdsReward::adsRewardedID, "", "");
  // The same point is pressed twice, under the ad and after it has closed. The second press buys,
  // which shows that the first one failed because of the ad and not because it missed the button.
  const glm::vec2 buy = screenCentre(g, g.row(0).ButtonImage->object());
  press(g, buy);
  g.frames(1);
  EXPECT_EQ(g.gc().sv.items[0], 0) << "the ad took the press";
  // The key counts as handled although the tab stays at 0, because the ad consumes it.
  EXPECT_TRUE(rc::pressKey(g.game->scene(), "2"));
  EXPECT_EQ(g.gc().tabNum, 0) << "and the key";
  ads.closeShown();
  press(g, buy);
  g.frames(1);
  EXPECT_EQ(g.gc().sv.items[0], 1);
}

// The canvas rectangle of an object in screen pixels.
rc::Rect screenRect(const rc::Canvas& canvas, const rc::Object& object) {
  const rc::Rect r = object.get<rc::RectTransform>()->canvasRect();
  return {canvas.canvasToScreen(r.min), canvas.canvasToScreen(r.max)};
}

// The innermost scrolling viewport an object sits in, or null.
const rc::Object* maskAbove(const rc::Object& object) {
  // The search starts at the parent, so a mask on the object itself does not count, and it stops
  // at the nearest one.
  for (const rc::Object* o = object.parent(); o; o = o->parent())
    if (o->get<rc::Mask>()) return o;
  return nullptr;
}

TEST(AdsInMain, TheBannerCoversNoButtonAndNoScrollingListAtTallAndWideScreens) {
  for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(720, 1560), glm::ivec2(900, 1000)}) {
    MainGame g(ridecity::test::withScreen(screen));
    g.frames(1);
    const rc::Canvas& canvas = *g.game->scene().findComponent<rc::Canvas>();
    const float bannerTop = rc::SimulatedAdNetwork::bannerBox(screen).max.y;
    int checked = 0;
    for (rc::Button* button : g.game->scene().findComponents<rc::Button>()) {
      const rc::Object* mask = maskAbove(button->object());
      // A button in a scrolling list may lie below the visible part, where the mask clips it. For
      // such a button the viewport is what must stay clear of the banner.
      const rc::Object& shown = mask ? *mask : button->object();
      // Screen y grows upwards here and the banner lies at the bottom, so the lower edge is
      // compared with the banner's top. Half a pixel is allowed for rounding.
      EXPECT_GE(screenRect(canvas, shown).min.y, bannerTop - 0.5f)
          << shown.name << " at " << screen.x << "x" << screen.y;
      ++checked;
    }
    // Without this the test would also pass on a scene in which the search found no buttons.
    EXPECT_GT(checked, 20);
  }
}

TEST(AdsInMain, ScriptsDriveTheNetworkAndTheDumpShowsIt) {
  rc::test::TempFolder folder;
  rc::Log log;
  log.quiet = true;
  rc::HeadlessOptions options;
  options.app.dataDir = folder.path;
  options.app.config.set("bannerAdUnitId", "e5ba0015a8ce2a2b");
  options.app.firstScene = "Main";
  rc::HeadlessHost host(ridecityGame(), options, log);
  const std::string script =
      "ads fill 0.5\n"
      "frames 1\n"
      "ads ready\n"
      "dump " + folder.file("dump.json") + "\n"
      "ads close\n";
  std::vector<rc::ScriptCommand> commands;
  rc::ScriptError error;
  ASSERT_TRUE(rc::ScriptRunner::parse(script, commands, error)) << error.text();
  rc::ScriptRunner runner;
  // The run is meant to fail: "ads close" on the fifth line finds no ad to close. The dump on the
  // fourth line has been written by then, so it can still be read below.
  EXPECT_FALSE(runner.run(host, commands, error));
  EXPECT_EQ(error.text(), "script line 5: ads close: no ad is on screen");
  const auto dump = nlohmann::json::parse(folder.read("dump.json"));
  const auto& network = dump["ads"]["network"];
  EXPECT_EQ(network["initialized"], true);
  EXPECT_EQ(network["fillRate"], 0.5);
  EXPECT_EQ(network["banner"]["adUnitId"], "e5ba0015a8ce2a2b");
  EXPECT_EQ(network["banner"]["shown"], true);
  EXPECT_EQ(network["onScreen"], nullptr);
  EXPECT_EQ(dump["ads"]["reportsSent"], 0);
  EXPECT_TRUE(dump["ads"]["slots"].is_array());
}

}  // namespace
