// The camera rig: framing, the position formula, zoom steps and glides, the level glide, soft edges, the release glide.
#include <gtest/gtest.h>

#include "../boost/FeelFixture.h"

using feel::test::FeelFixture;

namespace {

// Checks the three axes separately, so a failure names the axis that is off.
void expectPosition(const MapController& mc, glm::vec3 want, float tolerance = 1e-3f) {
  const glm::vec3 got = mc.transform().position();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "axis " << i;
}

// Starts without the tutorial and zooms all the way in, so drags and button steps work.
void startZoomedIn(FeelFixture& f) {
  f.start();
  // From the fully-out start, the first press glides the whole way in. That takes 2.67 s, or 160
  // frames, so 170 leave a margin.
  f.mc->ZoomButton(true);
  f.frames(170);
  // A failed ASSERT leaves this helper but not the calling test, which then runs on from an
  // unprepared view.
  ASSERT_TRUE(f.mc->canZoom);
  ASSERT_EQ(f.mc->mapY, 0.0f);
}

}  // namespace

TEST(MapController, LerpThreeBlendsTheThreeLevels) {
  struct Case {
    float t, want;
  };
  // The middle level sits at t = 0.5 and each half blends on its own: 0.25 is halfway from 0 to
  // 10, and 0.75 halfway from 10 to 30. Outside 0 to 1 the end levels hold.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 5}, Case{0.5f, 10}, Case{0.75f, 20}, Case{1, 30}, Case{2, 30}})
    EXPECT_FLOAT_EQ(MapController::LerpThree(0, 10, 30, c.t), c.want) << "t " << c.t;
}

TEST(MapController, StartsFullyOutOverTheLastOpenedLevelAndIgnoresDrags) {
  FeelFixture f;
  // Must precede start(), which frames the saved level: level 2 of 0 to 2 is position 1.
  f.hub->sv.lastOpenedLevel = 2;
  f.start();
  f.frames(1);
  EXPECT_EQ(f.mc->levelChangeAnimFloat, 1.0f);
  // Fully out, the pan drops out of the formula, which leaves the level's own framing.
  expectPosition(*f.mc, {145.0f - 60.9f, 201.2f, -119.2f});
  f.mc->DragMap({0.3f, 0.3f});
  // A refused drag must not count as a step either, or the release would start a glide from it.
  EXPECT_EQ(f.mc->inertiaInt, 0);
  f.frames(1);
  EXPECT_FLOAT_EQ(f.mc->mapX, 0.55f);
  EXPECT_FLOAT_EQ(f.mc->mapZ, 0.59f);
  // No zoom was requested, so there is no haptic tap.
  EXPECT_EQ(f.haptics.taps, 0);
}

TEST(MapController, TheTutorialStartGlidesFromFullyOutToTheNearestViewIn2p67Seconds) {
  FeelFixture f;
  f.start(true);
  // The tutorial's opening zoom plays the same haptic tap as a button press.
  EXPECT_EQ(f.haptics.taps, 1);
  // The whole range takes 160 frames: 159 stop just short of the end and two more pass it.
  f.frames(159);  // 2.65 s
  EXPECT_GT(f.mc->mapY, 0.0f);
  EXPECT_FALSE(f.mc->canZoom);
  f.frames(2);
  EXPECT_EQ(f.mc->mapY, 0.0f);
  EXPECT_TRUE(f.mc->canZoom);
  EXPECT_FALSE(f.mc->camChangeBool);
  expectPosition(*f.mc, {34.5f * 0.6f - 26.5f, 29.13f, 22.17f * 0.673f - 31.1f});
}

TEST(MapController, ThePositionFollowsPanZoomAndTheBlendedFraming) {
  FeelFixture f;
  startZoomedIn(f);
  f.mc->levelChangeAnimFloat = 0.5f;
  // The level's blended values are cached, so Recalculate has to run after the level position
  // changes and before UpdateCamPos reads them.
  f.mc->Recalculate();
  f.mc->mapY = 0.5f;
  f.mc->mapX = 0.2f;
  f.mc->mapZ = 0.8f;
  f.mc->UpdateCamPos();
  // Zooming out halves the reach of the pan and moves the offsets halfway to their fully-out
  // values: x = 65 + 3.6 - 27.7 - 10.95 = 29.95.
  expectPosition(*f.mc, {65.0f + 36.0f * 0.5f * 0.2f - 27.7f + 0.5f * (-49.6f + 27.7f), 29.13f + 0.5f * (148.2f - 29.13f),
                         40.63f * 0.5f * 0.8f - 39.1f + 0.5f * (-91.5f + 39.1f)});
  f.mc->levelChangeAnimFloat = 0.75f;
  f.mc->Recalculate();
  // Halfway between the second and third levels: (65 + 145) / 2 = 105.
  EXPECT_FLOAT_EQ(f.mc->deltaCam, 105.0f);
  EXPECT_FLOAT_EQ(f.mc->maxY, 174.7f);
  EXPECT_FLOAT_EQ(f.mc->centerZ, 0.505f);
  EXPECT_FLOAT_EQ(f.mc->minY, 29.13f);
}

TEST(MapController, TheFirstButtonPressZoomsAllTheWayInAndRefusesRequestsMeanwhile) {
  FeelFixture f;
  f.start();
  f.click(f.centreOf(*f.mc->ZoomButton2));  // even zoom-out starts the first glide inward
  EXPECT_EQ(f.mc->camChangeFloatCurrent, 0.0f);
  EXPECT_EQ(f.mc->camSpeed, 0.25f);
  f.frames(60);
  // One second into the opening glide, canZoom is still false, so this press must change neither
  // the target nor the speed.
  f.click(f.centreOf(*f.mc->ZoomButton1));
  EXPECT_EQ(f.haptics.taps, 2) << "the refused request still plays the tap";
  EXPECT_EQ(f.mc->camSpeed, 0.25f);
  // 161 frames in all, one past the glide's 160: the refused press did not restart it.
  f.frames(101);
  EXPECT_EQ(f.mc->mapY, 0.0f);
  EXPECT_TRUE(f.mc->canZoom);
}

TEST(MapController, ButtonStepsMoveByAQuarterWithinTheBounds) {
  FeelFixture f;
  startZoomedIn(f);
  // The repeated last value checks the bound: a press at the end keeps the target there.
  const float outward[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
  for (float target : outward) {
    f.mc->ZoomButton(false);
    EXPECT_EQ(f.mc->camChangeFloatCurrent, target);
    f.frames(41);  // a step glides in 0.67 s
    EXPECT_FALSE(f.mc->camChangeBool);
    EXPECT_FLOAT_EQ(f.mc->mapY, target);
  }
  const float inward[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
  for (float target : inward) {
    f.mc->ZoomButton(true);
    EXPECT_EQ(f.mc->camChangeFloatCurrent, target);
    f.frames(41);
    EXPECT_FLOAT_EQ(f.mc->mapY, target);
  }
  // One tap from the opening zoom and ten from the steps, including the two presses that were
  // already at a bound.
  EXPECT_EQ(f.haptics.taps, 11);
}

TEST(MapController, ARestartedGlideBeginsWhereTheViewIs) {
  FeelFixture f;
  startZoomedIn(f);
  f.mc->ZoomButton(false);
  f.frames(20);
  const float midway = f.mc->mapY;
  ASSERT_GT(midway, 0.0f);
  ASSERT_LT(midway, 0.25f);
  // Unlike the opening glide, a step can be interrupted. The new target counts from the old
  // target, 0.25 + 0.25, not from the midway view, so quick presses add up to whole steps.
  f.mc->ZoomButton(false);
  EXPECT_EQ(f.mc->camChangeFloatStart, midway);
  EXPECT_EQ(f.mc->camChangeFloatCurrent, 0.5f);
}

TEST(MapController, TheSlowZoomOutShowsTheZoomButtonsWhenItEndsAndRecentresThePan) {
  FeelFixture f;
  startZoomedIn(f);
  // Hidden beforehand, so their return can be traced to the end of the zoom.
  f.mc->ZoomButton1->setActive(false);
  f.mc->ZoomButton2->setActive(false);
  f.mc->mapX = 0.1f;
  f.mc->Zoom(false, 1.0f);
  EXPECT_EQ(f.mc->camSpeed, 0.1f);
  // At this speed the whole range takes 6.67 s, or 400 frames; 398 fall short and 401 pass it.
  f.frames(398);  // 6.63 s
  EXPECT_FALSE(f.mc->ZoomButton1->activeSelf());
  f.frames(3);
  EXPECT_TRUE(f.mc->ZoomButton1->activeSelf());
  EXPECT_TRUE(f.mc->ZoomButton2->activeSelf());
  EXPECT_EQ(f.mc->mapY, 1.0f);
  // The pan is put back to the level's centre on the frame after the view is fully out.
  f.frames(1);
  EXPECT_FLOAT_EQ(f.mc->mapX, 0.6f);
  EXPECT_FLOAT_EQ(f.mc->mapZ, 0.673f);
}

TEST(MapController, ALevelGlideTakesAbout0p77SecondsAndStopsAHairShort) {
  FeelFixture f;
  startZoomedIn(f);
  const float zoom = f.mc->mapY, panX = f.mc->mapX;
  f.mc->LevelChangeAnimate(2);
  f.frames(46);
  EXPECT_TRUE(f.mc->levelChangeAnimBool);
  const float nearlyThere = f.mc->levelChangeAnimFloat;
  EXPECT_GT(nearlyThere, 0.999f);
  EXPECT_LT(nearlyThere, 1.0f);
  f.frames(1);  // 47 frames = 0.78 s
  EXPECT_FALSE(f.mc->levelChangeAnimBool);
  // The closing frame switches the glide off without moving, so the position keeps its last value
  // and is not snapped to 1. Exact comparisons with a level's position would fail.
  EXPECT_EQ(f.mc->levelChangeAnimFloat, nearlyThere);
  EXPECT_EQ(f.mc->mapY, zoom);
  EXPECT_EQ(f.mc->mapX, panX);
  // The looser tolerance covers the small distance left.
  EXPECT_NEAR(f.mc->deltaCam, 145.0f, 0.01f);
}

TEST(MapController, PartAndNoLevelGlidesTakeProportionallyLess) {
  FeelFixture f;
  startZoomedIn(f);
  f.mc->levelChangeAnimFloat = 0.25f;
  f.mc->LevelChangeAnimate(1);
  // The glide's length in levels: from 0.25 to 0.5 is half of the 0.5 between two levels.
  EXPECT_FLOAT_EQ(f.mc->levelChangeAnimFloat2, 0.5f);
  f.frames(24);  // 0.4 s > 0.385 s
  EXPECT_FALSE(f.mc->levelChangeAnimBool);

  const float here = f.mc->levelChangeAnimFloat;
  // Twice the position is the level number, so this asks for a glide to where the view already is.
  // It must end on the next frame without moving the view.
  f.mc->LevelChangeAnimate(here * 2.0f);
  EXPECT_EQ(f.mc->levelChangeAnimFloat2, 0.0f);
  f.frames(1);
  EXPECT_FALSE(f.mc->levelChangeAnimBool);
  EXPECT_EQ(f.mc->levelChangeAnimFloat, here);
}

TEST(MapController, AnOvershotPanCreepsBack14PercentPerFrameAtAnyFrameRate) {
  for (float dt : {1.0f / 60.0f, 0.25f}) {
    FeelFixture f;
    startZoomedIn(f);
    f.mc->mapX = 1.5f;
    f.mc->mapZ = -0.5f;
    f.frames(1, dt);
    // The excess over the bound shrinks to 0.86 of itself per frame, whatever the frame's length:
    // 0.5 becomes 0.43.
    EXPECT_NEAR(f.mc->mapX, 1.43f, 1e-5f) << "dt " << dt;
    EXPECT_NEAR(f.mc->mapZ, -0.43f, 1e-5f) << "dt " << dt;
    f.mc->DragMap({0.07f, 0.0f});  // a finger holding it out does not stop the pull
    f.frames(1, dt);
    // The drag adds to the excess before the pull, so the new 0.07 is shrunk once and the old 0.5
    // twice.
    EXPECT_NEAR(f.mc->mapX, 1.0f + 0.5f * 0.86f * 0.86f + 0.07f * 0.86f, 1e-5f);
  }
}

TEST(MapController, TheReleaseGlideContinuesTheMeanDragStepForOneSecond) {
  FeelFixture f;
  startZoomedIn(f);
  // With no drag steps there is no mean to continue, so a release after a still press does
  // nothing.
  f.mc->Inert();
  EXPECT_FALSE(f.mc->inertAnimBool) << "no steps, no glide";
  const glm::vec2 start{f.mc->mapX, f.mc->mapZ};
  f.mc->DragMap({0.01f, -0.02f});
  f.mc->DragMap({0.01f, -0.02f});
  f.mc->DragMap({0.01f, -0.02f});
  EXPECT_EQ(f.mc->inertiaInt, 3);
  f.mc->Inert();
  // The sum of the three steps divided by their count; the count then returns to zero so that the
  // next drag starts its own mean.
  EXPECT_NEAR(f.mc->startInertiaX, 0.01f, 1e-7f);
  EXPECT_NEAR(f.mc->startInertiaZ, -0.02f, 1e-7f);
  EXPECT_EQ(f.mc->inertiaInt, 0);
  f.frames(61);  // sixty sixtieths add up to a hair under 1, so the glide ends a frame later
  EXPECT_FALSE(f.mc->inertAnimBool);
  // 59 frames move by half the mean step, fading linearly: 29.5 half-steps.
  EXPECT_NEAR(f.mc->mapX, start.x + 0.03f + 0.01f * 0.5f * 29.5f, 1e-4f);
  EXPECT_NEAR(f.mc->mapZ, start.y - 0.06f - 0.02f * 0.5f * 29.5f, 1e-4f);

  f.mc->DragMap({0.01f, 0.0f});
  f.mc->Inert();
  f.frames(10);
  // Even a step of zero length stops the glide, so a finger resting on the map holds the view.
  f.mc->DragMap({0.0f, 0.0f});
  EXPECT_FALSE(f.mc->inertAnimBool) << "a new drag step stops the glide";
}

TEST(MapController, DragStepsGrowWithTheZoom) {
  FeelFixture f;
  startZoomedIn(f);
  f.mc->mapY = 0.5f;
  const float x = f.mc->mapX;
  f.mc->DragMap({0.01f, 0.0f});
  // Halfway out, the step counts three times; fully in it counts once.
  EXPECT_NEAR(f.mc->mapX, x + 0.03f, 1e-6f);
}
