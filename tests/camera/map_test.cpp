// The map surface: taps, drags and pickups reach the rig and the hub through the event system.
#include <gtest/gtest.h>

#include "../boost/FeelFixture.h"
#include "platform/physics/Collider.h"
#include "effects/ButtonPop.h"
#include "rewards/BonusBucks.h"

using feel::test::FeelFixture;

namespace {

constexpr float tapGain = 0.24f;
// In pixels of the 540-wide test window: the middle across, clear of the zoom buttons.
const glm::vec2 cityPoint{270.0f, 700.0f};

class MapTest : public ::testing::Test {
protected:
  // Zoomed all the way in, so drags pan one to one.
  void zoomIn() {
    f.start();
    f.mc->ZoomButton(true);
    // The first zoom glides slowly, so it gets nearly three seconds to land before a test reads
    // the pan or the zoom.
    f.frames(170);
    // The tests compare the speed with an exact number of taps, so each has to begin from zero.
    f.hub->speed = 0.0f;
  }
  FeelFixture f;
};

}  // namespace

TEST_F(MapTest, RotateTurnsScreenStepsIntoPanStepsScaledByTheScreenWidth) {
  f.start();
  // A step across the whole width of the screen is worth 0.4 pan units before turning, whatever
  // the number of pixels.
  const float delta = 0.4f / 540.0f;
  EXPECT_FLOAT_EQ(f.map->delta, delta);
  // The two pan axes use different angles, 16 and 42 degrees, so this is no plain rotation: 100
  // pixels to the right give about (0.071, -0.050).
  const glm::vec2 right = f.map->Rotate({100.0f, 0.0f});
  EXPECT_NEAR(right.x, 100.0f * std::cos(glm::radians(16.0f)) * delta, 1e-7f);
  EXPECT_NEAR(right.y, -100.0f * std::sin(glm::radians(42.0f)) * delta, 1e-7f);
  const glm::vec2 up = f.map->Rotate({0.0f, 100.0f});
  EXPECT_NEAR(up.x, 100.0f * std::sin(glm::radians(16.0f)) * delta, 1e-7f);
  EXPECT_NEAR(up.y, 100.0f * std::cos(glm::radians(42.0f)) * delta, 1e-7f);
}

TEST_F(MapTest, TheMapLiesBeneathEveryOtherInterfaceObject) {
  f.start();
  EXPECT_EQ(&f.canvasObject.child(0), &f.map->object());
  // The button takes the press, so the map beneath it never counts a tap.
  f.click(f.centreOf(*f.mc->ZoomButton1));
  EXPECT_EQ(f.hub->speed, 0.0f) << "a press on a button is no speed tap";
  f.click(cityPoint);
  EXPECT_NEAR(f.hub->speed, tapGain, 1e-6f);
}

TEST_F(MapTest, AQuickTapIsOneSpeedTapWithoutPanOrGlide) {
  zoomIn();
  const float x = f.mc->mapX;
  f.click(cityPoint);
  EXPECT_NEAR(f.hub->speed, tapGain, 1e-6f);
  EXPECT_FALSE(f.mc->inertAnimBool);
  // Exact equality is meant: a tap without movement must not touch the pan at all.
  EXPECT_EQ(f.mc->mapX, x);
}

TEST_F(MapTest, AShortDragPansGlidesAndCountsTwice) {
  zoomIn();
  const glm::vec2 before{f.mc->mapX, f.mc->mapZ};
  // Four steps of 10 pixels: the first starts the drag and the other three pan. The expected pan
  // is negative because the view moves against the finger.
  f.drag(cityPoint, cityPoint + glm::vec2(40.0f, 0.0f), 4);
  // The first 10 pixels only begin the drag; the other 30 pan.
  const glm::vec2 moved = f.map->Rotate({-30.0f, 0.0f});
  EXPECT_NEAR(f.mc->mapX, before.x + moved.x, 1e-5f);
  EXPECT_NEAR(f.mc->mapZ, before.y + moved.y, 1e-5f);
  EXPECT_LT(moved.x, 0.0f) << "the view follows the finger";
  EXPECT_TRUE(f.mc->inertAnimBool);
  // A drag as short as 40 pixels counts as two taps, while the 200-pixel drags in the tests below
  // count as one.
  EXPECT_NEAR(f.hub->speed, 2.0f * tapGain, 1e-6f);
}

TEST_F(MapTest, ALongDragCountsOnce) {
  zoomIn();
  f.drag(cityPoint, cityPoint + glm::vec2(0.0f, -200.0f), 10);
  EXPECT_TRUE(f.mc->inertAnimBool);
  EXPECT_NEAR(f.hub->speed, tapGain, 1e-6f);
}

TEST_F(MapTest, FullyOutDragsMoveNothingButTheReleaseStillCounts) {
  // Without zoomIn() the camera is still fully out, where the pan is locked: the drag neither
  // moves the map nor leaves a glide behind.
  f.start();
  const glm::vec2 before{f.mc->mapX, f.mc->mapZ};
  f.drag(cityPoint, cityPoint + glm::vec2(200.0f, 0.0f), 10);
  EXPECT_EQ(f.mc->mapX, before.x);
  EXPECT_EQ(f.mc->mapZ, before.y);
  EXPECT_FALSE(f.mc->inertAnimBool);
  EXPECT_NEAR(f.hub->speed, tapGain, 1e-6f);
}

TEST_F(MapTest, APressCollectsOnlyTheFirstPickupAlongTheRayAndStillCountsAsATap) {
  f.start();
  f.frames(1);
  // Built from the map's own camera and the press point, so every box placed along it lies exactly
  // under the finger.
  const rc::Ray ray = f.map->cam->screenPointToRay(cityPoint, f.context.screenSize);
  auto box = [&](const std::string& tag, float along) -> rc::Object& {
    rc::Object& o = f.scene.spawn(tag);
    o.tag = tag;
    o.transform.localPosition = ray.at(along);
    o.add<rc::BoxCollider>();
    return o;
  };
  // Nearest of all, but not a pickup: it must not keep the press from reaching the money behind
  // it.
  box("map", 10.0f);
  BonusBucks& nearer = box("money", 20.0f).add<BonusBucks>();
  BonusBucks& farther = box("money", 30.0f).add<BonusBucks>();
  BonusBucks& beyondReach = box("money", 501.0f).add<BonusBucks>();

  // The pickup is collected on the press, the speed tap is counted on the release, so the speed is
  // still zero in between.
  f.events->pointerDown(0, cityPoint);
  EXPECT_TRUE(nearer.got);
  EXPECT_FALSE(farther.got);
  EXPECT_FALSE(beyondReach.got);
  EXPECT_EQ(f.hub->speed, 0.0f);
  f.events->pointerUp(0, cityPoint);
  EXPECT_NEAR(f.hub->speed, tapGain, 1e-6f);
}

TEST_F(MapTest, TheWheelOverTheMapZoomsAStepEachWay) {
  zoomIn();
  // Zoom runs from 0, nearest, to 1, fully out. One notch moves the target by 0.25, and the target
  // changes at once, before any frame runs.
  f.events->wheel(cityPoint, -1.0f);
  EXPECT_EQ(f.mc->camChangeFloatCurrent, 0.25f);
  f.events->wheel(cityPoint, 1.0f);
  EXPECT_EQ(f.mc->camChangeFloatCurrent, 0.0f);
  EXPECT_EQ(f.hub->speed, 0.0f) << "the wheel is no speed tap";
}

TEST_F(MapTest, TwoThumbsTappingTogetherAndInTurnCountTwoTapsEachTime) {
  zoomIn();
  const glm::vec2 left = cityPoint - glm::vec2(80.0f, 0.0f), right = cityPoint + glm::vec2(80.0f, 0.0f);
  f.events->pointerDown(1, left);
  f.events->pointerDown(2, right);
  f.events->pointerUp(1, left);
  f.events->pointerUp(2, right);
  // Taps are counted per finger, so a second finger on the screen neither swallows the first one's
  // tap nor turns the two into a pinch.
  EXPECT_NEAR(f.hub->speed, 2.0f * tapGain, 1e-5f) << "together";
  f.hub->speed = 0.0f;
  f.events->pointerDown(1, left);
  f.events->pointerDown(2, right);
  f.events->pointerUp(1, left);
  // The first finger comes down again while the second is still held, and stays down. Only the two
  // releases count, hence two taps from three presses.
  f.events->pointerDown(1, left);
  f.events->pointerUp(2, right);
  EXPECT_NEAR(f.hub->speed, 2.0f * tapGain, 1e-5f) << "in turn, overlapping";
  EXPECT_EQ(f.mc->camChangeFloatCurrent, 0.0f) << "taps zoom nothing";
}

// The city follows the fingers: spread twice as far apart, the camera flies half as high; the zoom's limits hold
// and the zoom glides there as for a button's step.
TEST_F(MapTest, APinchZoomsBothWaysWithinTheZoomsLimits) {
  zoomIn();
  // Both fingers move evenly about the city point, so only their distance changes. The closing 60
  // frames let the zoom glide land before the next pinch starts from there.
  auto pinch = [&](float from, float to) {
    f.events->pointerDown(1, cityPoint - glm::vec2(from / 2.0f, 0.0f));
    f.events->pointerDown(2, cityPoint + glm::vec2(from / 2.0f, 0.0f));
    for (int i = 1; i <= 5; ++i) {
      const float d = from + (to - from) * static_cast<float>(i) / 5.0f;
      f.events->pointerMove(1, cityPoint - glm::vec2(d / 2.0f, 0.0f));
      f.events->pointerMove(2, cityPoint + glm::vec2(d / 2.0f, 0.0f));
    }
    f.events->pointerUp(1, cityPoint - glm::vec2(to / 2.0f, 0.0f));
    f.events->pointerUp(2, cityPoint + glm::vec2(to / 2.0f, 0.0f));
    f.frames(60);
  };
  const MapController& mc = *f.mc;
  // A pinch scales the camera's height, not the zoom value. Height is linear in zoom between minY
  // and maxY, so the checks compare heights: 300 to 150 pixels doubles it.
  auto heightAt = [&](float zoom) { return mc.minY + zoom * (mc.maxY - mc.minY); };
  pinch(300.0f, 150.0f);
  EXPECT_NEAR(heightAt(mc.camChangeFloatCurrent), 2.0f * heightAt(0.0f), 0.01f) << "pinched in: out";
  EXPECT_FLOAT_EQ(mc.mapY, mc.camChangeFloatCurrent) << "the glide lands";
  const float out = mc.mapY;
  pinch(100.0f, 150.0f);
  EXPECT_NEAR(heightAt(mc.mapY), heightAt(out) / 1.5f, 0.01f) << "spread: in";
  // Closing from 500 to 40 asks for 12.5 times the height and opening again for the reverse, both
  // far past the range, so the zoom has to stop at exactly 1 and 0.
  pinch(500.0f, 40.0f);
  EXPECT_EQ(mc.mapY, 1.0f) << "no farther than fully out";
  pinch(40.0f, 500.0f);
  EXPECT_EQ(mc.mapY, 0.0f) << "no nearer than the nearest view";
  EXPECT_FALSE(mc.inertAnimBool) << "a pinch pans nothing";
}

TEST_F(MapTest, ThePinchBeforeTheFirstZoomStartsTheFirstZoomAsAnyRequest) {
  f.start();
  f.events->pointerDown(1, cityPoint - glm::vec2(100.0f, 0.0f));
  f.events->pointerDown(2, cityPoint + glm::vec2(100.0f, 0.0f));
  f.events->pointerMove(2, cityPoint + glm::vec2(140.0f, 0.0f));
  // The spread from 200 to 340 pixels would only divide the height by 1.7. The target is 0 all the
  // same, because the first request starts the fixed slow zoom all the way in.
  f.events->pointerMove(2, cityPoint + glm::vec2(240.0f, 0.0f));
  EXPECT_FALSE(f.mc->begining);
  EXPECT_EQ(f.mc->camSpeed, 0.25f);
  EXPECT_EQ(f.mc->camChangeFloatCurrent, 0.0f);
}

TEST_F(MapTest, FullyOutADragPopsTheZoomInButtonAndTheViewStaysPut) {
  zoomIn();
  // Four steps of 0.25 go from the nearest view to fully out.
  for (int i = 0; i < 4; ++i) f.mc->ZoomButton(false);
  f.frames(60);
  ASSERT_EQ(f.mc->mapY, 1.0f);
  const glm::vec3 before = f.mc->transform().localPosition;
  f.drag(cityPoint, cityPoint + glm::vec2(200.0f, 0.0f), 10);
  EXPECT_TRUE(f.mc->ZoomButton1->get<ButtonPop>()->anim);
  f.frames(2);
  // The pop belongs to the button alone: the camera's position must stay exactly equal, with no
  // pan or glide creeping in during the frames after the drag.
  EXPECT_EQ(f.mc->transform().localPosition, before);
  f.frames(60);
  EXPECT_FALSE(f.mc->ZoomButton1->get<ButtonPop>()->anim) << "one pop, not a pulse every 30 s";
}
