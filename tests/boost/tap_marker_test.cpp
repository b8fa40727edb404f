// Tap markers: placed at the pointer, grown and faded by the speed, reused oldest first.
#include <gtest/gtest.h>

#include "FeelFixture.h"
#include "boost/TapImage.h"

using feel::test::FeelFixture;

TEST(TapMarker, ATapPutsAMarkerAtThePointerSizedByTheSpeedAfterTheTap) {
  FeelFixture f;
  f.start();
  // The 540-pixel-wide window maps to a canvas 450 units wide, so pixels shrink by 5/6 and (120,
  // 600) becomes (100, 500).
  f.events->pointerDown(0, {120.0f, 600.0f});
  f.events->pointerUp(0, {120.0f, 600.0f});
  EXPECT_NEAR(f.hub->speed, 0.24f, 1e-6f);
  ASSERT_EQ(f.shownMarkers(), 1);
  // Starting a marker moves it behind the other four, so the child order is also the order of age.
  rc::Object& m = f.marker(4);
  ASSERT_TRUE(m.activeSelf()) << "the started marker moves to the last place";
  auto* rect = m.get<rc::RectTransform>();
  EXPECT_NEAR(rect->anchoredPosition.x, 100.0f, 1e-3f);
  EXPECT_NEAR(rect->anchoredPosition.y, 500.0f, 1e-3f);
  // At speed 0.24 the factor is 0.56 and the marker starts at 42 units; the speed before the tap
  // would give 37.5.
  const float k = (0.24f * 0.5f + 1.0f) * 0.5f;
  EXPECT_NEAR(rect->sizeDelta.x, 75.0f * k, 1e-4f);
  EXPECT_EQ(m.get<rc::Image>()->color, glm::vec4(1.0f));
}

TEST(TapMarker, AtRestAMarkerGrowsFrom37p5To87p5AndFadesOutIn0p4Seconds) {
  FeelFixture f;
  f.start();
  f.hub->boost.Tap({200.0f, 300.0f}, true);
  rc::Object& m = f.marker(4);
  EXPECT_EQ(m.get<rc::RectTransform>()->anchoredPosition, glm::vec2(200.0f, 300.0f)) << "tutor points are canvas units";
  EXPECT_FLOAT_EQ(m.get<rc::RectTransform>()->sizeDelta.x, 37.5f);
  // At three quarters of its life the marker has added 75 of the 100 units it grows by, before the
  // resting factor of 0.5, and a quarter of its alpha is left.
  f.frames(1, 0.3f);
  EXPECT_NEAR(m.get<rc::RectTransform>()->sizeDelta.x, (75.0f + 75.0f) * 0.5f, 1e-3f);
  EXPECT_NEAR(m.get<rc::Image>()->color.a, 0.25f, 1e-5f);
  // At the end the marker is hidden and its timer reset, not destroyed, so that a later tap can
  // use it again.
  f.frames(1, 0.1f);
  EXPECT_FALSE(m.activeSelf());
  EXPECT_EQ(m.get<TapImage>()->tapAnimFloat, 0.0f);
}

TEST(TapMarker, MoreTapsThanMarkersRestartTheOldestAtTheNewPoint) {
  FeelFixture f;
  f.start();
  for (int i = 0; i < 5; ++i) f.hub->boost.Tap({10.0f * static_cast<float>(i), 0.0f}, true);
  EXPECT_EQ(f.shownMarkers(), 5);
  rc::Object& oldest = f.marker(0);
  EXPECT_EQ(oldest.get<rc::RectTransform>()->anchoredPosition.x, 0.0f);
  // Half a life later all five markers are still showing, so the sixth tap has to take over a
  // running one and restart its timer.
  f.frames(1, 0.2f);
  f.hub->boost.Tap({333.0f, 444.0f}, true);
  EXPECT_EQ(&f.marker(4), &oldest);
  EXPECT_EQ(oldest.get<rc::RectTransform>()->anchoredPosition, glm::vec2(333.0f, 444.0f));
  EXPECT_EQ(oldest.get<TapImage>()->tapAnimFloat, 0.0f);
  EXPECT_EQ(f.marker(0).get<rc::RectTransform>()->anchoredPosition.x, 10.0f) << "the next oldest is next in line";
}
