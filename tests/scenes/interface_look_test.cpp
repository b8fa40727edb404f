// The look of the interface around the map: the boost's time on its button, the cards under the meter's texts.
#include <gtest/gtest.h>

#include "../game/MainGame.h"
#include "boost/BoostTimeLabel.h"
#include "effects/ContrastBacking.h"
#include "game/rules/Offers.h"

using ridecity::test::asDeveloper;
using ridecity::test::MainGame;
using ridecity::test::newGameText;
using ridecity::test::withStored;

namespace {

// The 15 characters replaced are exactly "tutorial":true with its quotes. The closing quote in the
// search keeps it from matching longer keys such as tutorialBought.
std::string pastTutorial() {
  std::string text = newGameText;
  text.replace(text.find("\"tutorial\":true"), 15, "\"tutorial\":false");
  return text;
}

const rc::Label& maxSpeedCaption(MainGame& g) { return *g.gc().MaxSpeedButton->find("Caption")->get<rc::Label>(); }

// Runs 60 frames for a second; adding a half rounds to the nearest whole frame, so 3.0 gives 180.
void seconds(MainGame& g, float s) { g.frames(static_cast<int>(s * 60.0f + 0.5f)); }

}  // namespace

// Both units round up, so a running boost never reads 0s: 0.01 becomes 1s and 3601 becomes 2h. The
// huge value shows the cap at the largest int: 2147483647 / 3600 = 596523.2, shown as 596524h.
TEST(InterfaceLook, BoostCaptionCountsWholeSecondsOrHoursUp) {
  const struct {
    float left;
    const char* caption;
  } cases[] = {{0.0f, "MAX"}, {-0.5f, "MAX"}, {0.01f, "1s"}, {1.0f, "1s"}, {59.5f, "60s"}, {80.0f, "80s"},
               {3599.0f, "3599s"}, {3600.0f, "1h"}, {3601.0f, "2h"}, {1e30f, "596524h"}};
  for (const auto& c : cases) EXPECT_EQ(BoostTimeLabel::Caption(c.left, "MAX"), c.caption) << c.left;
}

TEST(InterfaceLook, MaxSpeedButtonShowsTheBoostsSecondsLeftWhileItRuns) {
  MainGame g(withStored(pastTutorial()));
  g.frames(1);
  EXPECT_EQ(maxSpeedCaption(g).text, "MAX");
  // The frame that follows uses up 1/60 of a second, and 59.98 still rounds up to 60s.
  g.gc().boost.BoostSpeed(static_cast<float>(rules::offers.maxSpeedSeconds));
  g.frames(1);
  EXPECT_EQ(maxSpeedCaption(g).text, "60s");
  seconds(g, 40.0f);
  EXPECT_EQ(maxSpeedCaption(g).text, "20s");
  // A second boost adds its minute to what is left.
  g.gc().boost.BoostSpeed(static_cast<float>(rules::offers.maxSpeedSeconds));
  g.frames(1);
  EXPECT_EQ(maxSpeedCaption(g).text, "80s");
  // About 79.98 seconds are left, so 81 outlast the boost and bring the idle caption back.
  seconds(g, 81.0f);
  EXPECT_EQ(maxSpeedCaption(g).text, "MAX");
}

TEST(InterfaceLook, MeterTextCardTurnsDarkUnderTheWhiteTextOfTaps) {
  MainGame g(withStored(pastTutorial()));
  g.frames(1);
  const rc::Image& card = *g.game->scene().find("ShkalaTextCard")->get<rc::Image>();
  const ContrastBacking& backing = *card.object().get<ContrastBacking>();
  EXPECT_EQ(card.color, backing.lightCard);
  g.gc().boost.SpeedUp();
  g.frames(1);
  EXPECT_EQ(g.gc().ShkalaText->color, glm::vec4(1.0f));
  EXPECT_EQ(card.color, backing.darkCard);
  seconds(g, 3.0f);  // drained back to rest: dark text again
  EXPECT_EQ(card.color, backing.lightCard);
}

TEST(InterfaceLook, DeveloperMoneyLabelRisesShortOfTheTopBar) {
  MainGame g(asDeveloper());
  g.frames(1);
  const rc::Rect bar = g.game->scene().find("TopBar")->get<rc::RectTransform>()->canvasRect();
  g.gc().GenerateMoey();
  rc::Object& label = g.gc().Generation->child(0);
  // The label can be destroyed while it rises, which would leave the reference dangling, so the
  // token is checked after each frame before the label is read.
  const auto life = label.lifeToken();
  float highest = -1.0f;
  for (int frame = 0; frame < 70 && !life.expired(); ++frame) {
    g.frames(1);
    if (life.expired()) break;
    highest = std::max(highest, label.get<rc::RectTransform>()->canvasRect().max.y);
  }
  // Proves that the label really climbed to within 40 units of the bar; otherwise one that never
  // moved would pass the limit below.
  EXPECT_GT(highest, bar.min.y - 40.0f) << "the label rises";
  EXPECT_LE(highest, bar.min.y);
}
