// Tap speed, its drain, the 60-second boost and the meter, driven through the hub's own operations.
#include <gtest/gtest.h>

#include "FeelFixture.h"
#include "boost/ShkalaAnim.h"
#include "game/rules/Offers.h"

using feel::test::FeelFixture;

namespace {

// The text colour the meter goes back to at zero speed, as 8-bit channels scaled to 0..1. White is
// the other end, seen once the speed is at its cap.
const glm::vec4 resting{6.0f / 255.0f, 82.0f / 255.0f, 107.0f / 255.0f, 1.0f};
const glm::vec4 white{1.0f};

// Compares channel by channel with a tolerance, because the wanted colours come from float mixing
// and would fail an exact vector comparison.
void expectColor(glm::vec4 got, glm::vec4 want) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "channel " << i;
}

}  // namespace

// No frames run between the taps, so nothing drains and each value is a pure sum of taps.
TEST(SpeedBoost, FiveTapsFromRestClimbToTheCapAndTheMeterFollows) {
  FeelFixture f;
  f.start();
  EXPECT_EQ(f.hub->ShkalaText->text, "0.0");
  EXPECT_EQ(f.boostLimitLabel().text, "2.0");
  // Each tap adds 0.24. The fifth would reach 1.2 but is held at 1.1, and a sixth changes nothing.
  const float speeds[] = {0.24f, 0.48f, 0.72f, 0.96f, 1.1f, 1.1f};
  // The text is 1 + speed to one decimal, so 0.48 reads 1.48, shown as 1.5. It stops at the
  // meter's limit: a speed of 1.1 reads 2.0, not 2.1.
  const char* texts[] = {"1.2", "1.5", "1.7", "2.0", "2.0", "2.0"};
  for (int i = 0; i < 6; ++i) {
    f.hub->boost.SpeedUp();
    EXPECT_NEAR(f.hub->speed, speeds[i], 1e-6f) << "tap " << i + 1;
    EXPECT_EQ(f.hub->ShkalaText->text, texts[i]) << "tap " << i + 1;
    // The fill takes the speed unclamped, so it is expected to be 1.1 after the fifth tap.
    EXPECT_FLOAT_EQ(f.hub->ShkalaProgress->fill, f.hub->speed);
  }
  EXPECT_TRUE(f.hub->speedAnimBool);
  expectColor(f.hub->ShkalaText->color, white);
}

TEST(SpeedBoost, TheBoostLimitUpgradeSetsTheTopOfTheMeter) {
  struct Case {
    int level;
    const char* limit;
  };
  // Four levels add 0.4 to the base limit, nine add 1.0. Level 20 gives the same as level 9, so a
  // level past the top step must not raise the limit further.
  for (Case c : {Case{0, "2.0"}, Case{4, "2.4"}, Case{9, "3.0"}, Case{20, "3.0"}}) {
    FeelFixture f;
    // The level has to be set before start(), because the hub's onStart calls ShowResting and the
    // limit label is read right after it.
    f.hub->sv.itemsU[4] = c.level;
    f.start();
    EXPECT_EQ(f.boostLimitLabel().text, c.limit) << "level " << c.level;
    // A boost sets the speed to exactly 1 at once, which makes the text show the limit itself
    // without any taps.
    f.hub->boost.BoostSpeed(static_cast<float>(rules::offers.maxSpeedSeconds));
    EXPECT_EQ(f.hub->ShkalaText->text, c.limit) << "full meter at level " << c.level;
  }
}

TEST(SpeedBoost, TheSpeedDrainsToRestWithTheTrails) {
  FeelFixture f;
  f.start();
  // Five taps reach the 1.1 cap, so the full drain takes 1.1 / 0.4 = 2.75 s.
  for (int i = 0; i < 5; ++i) f.hub->boost.SpeedUp();
  f.frames(60);  // one second at 0.4 per second
  EXPECT_NEAR(f.hub->speed, 0.7f, 1e-4f);
  // A trail lasts 0.8 times the speed, here 0.56 s, and all 22 trails get the same value.
  for (rc::Trail* trail : f.hub->CarSpeedTrails) EXPECT_NEAR(trail->time, 0.7f * 0.8f, 1e-4f);
  EXPECT_EQ(f.hub->ShkalaText->text, "1.7");
  // 170 frames in all are about 2.83 s, which leaves a few frames after the drain ends for the
  // resting state to be set.
  f.frames(110);  // 0 after 2.75 s in all; the frame after comes to rest
  EXPECT_FLOAT_EQ(f.hub->speed, 0.0f);
  EXPECT_FALSE(f.hub->speedAnimBool);
  EXPECT_EQ(f.hub->ShkalaText->text, "1.0");
  expectColor(f.hub->ShkalaText->color, resting);
  for (rc::Trail* trail : f.hub->CarSpeedTrails) EXPECT_EQ(trail->time, 0.0f);
}

TEST(SpeedBoost, ABoostPinsFullSpeedIgnoresTapsAndExtendsBySixtySeconds) {
  FeelFixture f;
  f.start();
  f.hub->boost.SpeedUp();
  // Half a second drains 0.2 of the 0.24, leaving speed 0.04 and a trail time of about 0.032. The
  // trail is not zero, so the later check that it stayed the same means something.
  f.frames(30);
  const float trailAtBoost = f.hub->CarSpeedTrails[0]->time;
  f.hub->boost.BoostSpeed(static_cast<float>(rules::offers.maxSpeedSeconds));
  // A boost ends the running drain; the two animations do not overlap.
  EXPECT_FALSE(f.hub->speedAnimBool);
  EXPECT_EQ(f.hub->speed, 1.0f);
  EXPECT_EQ(f.hub->ShkalaText->text, "2.0");
  EXPECT_EQ(f.hub->MaxSpeedProgress->fill, 1.0f);

  // 2400 frames of 1/60 s make 40 s, so 20 of the 60 seconds remain and the bar stands at a third.
  f.frames(40 * 60, 1.0f / 60.0f);
  EXPECT_EQ(f.hub->speed, 1.0f);
  EXPECT_EQ(f.hub->CarSpeedTrails[0]->time, trailAtBoost) << "only the drain sets the trails";
  EXPECT_NEAR(f.hub->boostSpeedAnimFloat, 20.0f, 1e-2f);
  EXPECT_NEAR(f.hub->MaxSpeedProgress1->fill, 20.0f / 60.0f, 1e-3f);

  const int markersBefore = f.shownMarkers();
  f.hub->boost.SpeedUp();
  EXPECT_EQ(f.hub->speed, 1.0f);
  EXPECT_EQ(f.shownMarkers(), markersBefore) << "a tap during a boost shows no marker";

  // A second boost adds its 60 s to the 20 left. The bars then count from the new total of 80 s,
  // so they return to 1 rather than showing 80/60.
  f.hub->boost.BoostSpeed(static_cast<float>(rules::offers.maxSpeedSeconds));
  EXPECT_NEAR(f.hub->boostSpeedAnimFloat, 80.0f, 1e-2f);
  EXPECT_FLOAT_EQ(f.hub->boostSpeedAnimFloat1, f.hub->boostSpeedAnimFloat);
  EXPECT_EQ(f.hub->MaxSpeedProgress->fill, 1.0f);
  EXPECT_EQ(f.hub->MaxSpeedProgress1->fill, 1.0f);
}

TEST(SpeedBoost, WhenTheBoostRunsOutTheSpeedDrainsFromFull) {
  FeelFixture f;
  f.start();
  f.hub->boost.BoostSpeed(static_cast<float>(rules::offers.maxSpeedSeconds));
  // Steps of 0.25 s are exact in binary, so 240 of them sum to 60 without rounding and the boost
  // ends on the last frame.
  f.frames(240, 0.25f);  // exactly 60 s
  EXPECT_FALSE(f.hub->boostSpeedAnimBool);
  EXPECT_TRUE(f.hub->speedAnimBool);
  EXPECT_EQ(f.hub->boostSpeedAnimFloat, 0.0f);
  EXPECT_EQ(f.hub->MaxSpeedProgress->fill, 0.0f);
  // The drain starts on the frame after the boost ends: one step takes 0.4 * 0.25 = 0.1 from the
  // full speed.
  f.frames(1, 0.25f);
  EXPECT_NEAR(f.hub->speed, 0.9f, 1e-6f);
}

TEST(SpeedBoost, EachTapBurstsAtTheBarsLevelInTheSpeedsColour) {
  FeelFixture f;
  f.start();
  f.hub->boost.SpeedUp();
  auto bursts = f.scene.findComponents<ShkalaAnim>();
  ASSERT_EQ(bursts.size(), 1u);
  ShkalaAnim& burst = *bursts[0];
  EXPECT_EQ(burst.object().parent(), f.meter);
  // The burst sits at the top edge of the fill: -109.5 is the empty bar and 217.5 its travel, so
  // speed 0.24 gives -57.3.
  EXPECT_NEAR(burst.get<rc::RectTransform>()->anchoredPosition.y, -109.5f + 217.5f * 0.24f, 1e-4f);
  const glm::vec3 slow{215.0f / 255.0f, 46.0f / 255.0f, 170.0f / 255.0f};
  const glm::vec3 fast{1.0f, 170.0f / 255.0f, 35.0f / 255.0f};
  // The colour is mixed from slow to fast by the same speed that sets the height.
  expectColor(burst.col, glm::vec4(slow + (fast - slow) * 0.24f, 1.0f));

  // A quarter of the 0.4 s life: the sparks have flown 35 * 0.25 = 8.75 units along their unit
  // directions and lost a quarter of their alpha.
  f.frames(1, 0.1f);
  ASSERT_EQ(burst.sparks.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(glm::length(burst.dist[i]), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(burst.sparks[i]->anchoredPosition), 35.0f * 0.25f, 1e-3f);
    EXPECT_NEAR(burst.images[i]->color.a, 0.75f, 1e-5f);
    EXPECT_NEAR(burst.images[i]->color.r, burst.col.r, 1e-6f);
  }
  // These frames destroy the burst and its sparks, so the burst reference must not be used after
  // them.
  f.frames(3, 0.1f);
  EXPECT_TRUE(f.scene.findComponents<ShkalaAnim>().empty()) << "gone at 0.4 s";
  EXPECT_EQ(f.scene.find("ShkalaSpark"), nullptr);

  // The 0.4 s drained the speed to 0.08, and four taps bring it to 1.04. Unclamped, the last burst
  // would sit at 116.7; it stays at -109.5 + 217.5 = 108.
  for (int i = 0; i < 4; ++i) f.hub->boost.SpeedUp();
  auto last = f.scene.findComponents<ShkalaAnim>().back();
  EXPECT_NEAR(last->get<rc::RectTransform>()->anchoredPosition.y, 108.0f, 1e-4f) << "above full stays at the top";
  expectColor(last->col, glm::vec4(fast, 1.0f));
}
