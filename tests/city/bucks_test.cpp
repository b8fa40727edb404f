// The floating money label: rise, fade, delayed start and removal.
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "city/Bucks.h"

namespace {

using city::test::CityFixture;

TEST(Bucks, RisesFadesAndGoesAfterOneSecond) {
  CityFixture city;
  city.start();
  rc::Object& label = city.scene.instantiate(carBucksTemplate);
  Bucks& b = *label.get<Bucks>();
  b.pos = {12.0f, -7.0f};
  EXPECT_EQ(label.child(1).get<rc::TextMesh>()->text, speedBonusText);
  EXPECT_EQ(label.child(0).get<rc::SpriteRenderer>()->sprite, "coin");

  city.frames(25, 0.02f);   // 0.5 s of rising
  EXPECT_EQ(b.tm, label.child(1).get<rc::TextMesh>());
  EXPECT_NEAR(label.transform.position().x, 12.0f, 1e-5f);
  EXPECT_NEAR(label.transform.position().z, -7.0f, 1e-5f);
  EXPECT_NEAR(label.transform.position().y, 1.0f + 3.5f * b.time, 1e-4f);
  // At half a second the height is 2.75 and the alpha 0.75. The alpha formula starts at 1.5, so it
  // only drops below 1 after a third of a second.
  EXPECT_NEAR(b.sr->color.a, 1.5f - 1.5f * b.time, 1e-4f);
  EXPECT_NEAR(b.tm->color.a, 1.5f - 1.5f * b.time, 1e-4f);
  EXPECT_NEAR(b.tm->color.r, 6.0f / 255.0f, 1e-6f);
  EXPECT_EQ(b.sr->color.r, 1.0f);

  // The token is taken while the label lives, because label and b must not be touched once it is
  // gone. 25 and 26 frames make 1.02 s.
  const auto life = label.lifeToken();
  city.frames(26, 0.02f);
  EXPECT_TRUE(life.expired());
}

TEST(Bucks, DelayedLabelStaysOutOfSightFirst) {
  CityFixture city;
  city.start();
  rc::Object& label = city.scene.instantiate(carBucksTemplate);
  Bucks& b = *label.get<Bucks>();
  b.pos = {3.0f, 4.0f};
  // Negative time is the delay: ten frames bring it to about -0.13, still waiting, and ten more to
  // about 0.07.
  b.time = -0.33f;
  city.frames(10, 0.02f);
  EXPECT_EQ(label.transform.position(), glm::vec3(0.0f, -100.0f, 0.0f));
  EXPECT_EQ(b.tm->color.a, 1.0f);
  city.frames(10, 0.02f);
  EXPECT_NEAR(label.transform.position().y, 1.0f + 3.5f * b.time, 1e-4f);
}

}  // namespace
