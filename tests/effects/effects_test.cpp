// Interface effects: the shared easing, the money burst, panel opening, button pulse and fireworks.
#include <gtest/gtest.h>

#include <cmath>

#include "../boost/FeelFixture.h"
#include "effects/ButtonPop.h"
#include "effects/HalfSmooth.h"
#include "effects/MoneyAnim.h"
#include "effects/Popup.h"
#include "effects/Salut.h"
#include "effects/SalutPart.h"

using feel::test::FeelFixture;
using feel::test::turnDegrees;

namespace {

// The third argument is compared with the y scale, despite its letter. The scale's own z must stay
// exactly 1, so an effect that touches depth fails here.
void expectScale(const rc::Object& o, float x, float z) {
  EXPECT_NEAR(o.transform.localScale.x, x, 1e-5f);
  EXPECT_NEAR(o.transform.localScale.y, z, 1e-5f);
  EXPECT_EQ(o.transform.localScale.z, 1.0f);
}

}  // namespace

// The expected values fit the curve 1.5x - 0.5x^3: at x = 0.5 it gives 0.75 - 0.0625 = 0.6875.
TEST(HalfSmooth, LeavesFastLandsAtRestAndClamps) {
  struct Case {
    float a, b, x, want;
  };
  // The case at x = -1 must stay at the start value, and the pairs from 5 to 2 show that a falling
  // range eases the same way: 5 - 3 * 0.6875 = 2.9375.
  for (Case c : {Case{0, 1, 0, 0}, Case{0, 1, 1, 1}, Case{0, 1, 0.5f, 0.6875f}, Case{0, 1, -1, 0}, Case{5, 2, 2, 2},
                 Case{5, 2, 0.5f, 5 - 3 * 0.6875f}})
    EXPECT_FLOAT_EQ(HalfSmooth(c.a, c.b, c.x), c.want) << c.a << " " << c.b << " " << c.x;
  const float slope = (HalfSmooth(0, 1, 1e-3f) - HalfSmooth(0, 1, 0)) / 1e-3f;
  EXPECT_NEAR(slope, 1.5f, 1e-2f);
  // A straight line would still cover 0.001 in this last step; the tight tolerance demands a slope
  // near zero on arrival.
  EXPECT_NEAR(HalfSmooth(0, 1, 1) - HalfSmooth(0, 1, 1 - 1e-3f), 0.0f, 1e-5f);
}

TEST(MoneyAnim, EightIconsFlyOutSpinAndFadeThenTheBurstIsGoneAt0p4Seconds) {
  FeelFixture f;
  f.start();
  rc::Object& burst = f.scene.instantiate("MoneyAnim", &f.canvasObject.transform);
  // The token outlives the object, so the end of the burst can be checked after the references to
  // it and its component have gone stale.
  const auto life = burst.lifeToken();
  MoneyAnim& anim = *burst.get<MoneyAnim>();
  for (int frame = 1; frame <= 3; ++frame) {
    f.frames(1, 0.1f);
    ASSERT_EQ(anim.buckses.size(), 8u);
    // Progress is 0.25, 0.5 and 0.75 over the three frames. At 0.5 the eased value is 0.6875, so
    // icons stand about 24.06 units out, at half opacity, turned to 1.34 times their starting
    // angle.
    const float p = 0.1f * static_cast<float>(frame) / 0.4f;
    const float u = HalfSmooth(0, 1, p);
    for (size_t i = 0; i < 8; ++i) {
      EXPECT_NEAR(glm::length(anim.dist[i]), 1.0f, 1e-5f);
      EXPECT_GE(std::abs(anim.rot[i]), 100.0f);
      EXPECT_LE(std::abs(anim.rot[i]), 200.0f);
      EXPECT_NEAR(glm::length(anim.buckses[i]->anchoredPosition), 35.0f * u, 1e-3f);
      EXPECT_NEAR(anim.images[i]->color.a, 1.0f - p, 1e-5f);
      EXPECT_NEAR(turnDegrees(anim.buckses[i]->object()), anim.rot[i] * (1.0f + 0.5f * u), 1e-2f);
    }
  }
  f.frames(1, 0.1f);
  EXPECT_TRUE(life.expired());
  EXPECT_EQ(f.scene.find("MoneyIcon"), nullptr);
}

// The expected scales fit straight moves between four poses 0.1 s apart: (0.9, 0.9), (0.95, 1.05),
// (1.05, 0.95) and (1, 1). At 0.12 s, a fifth of the way from the second to the third, that gives
// (0.97, 1.03).
TEST(Popup, OpeningSquashesAndStretchesFor0p3SecondsAndRestartsFromTheStart) {
  FeelFixture f;
  rc::Object& panel = f.panel("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
  Popup& popup = panel.add<Popup>();
  f.start();
  popup.Open();
  // Opening sets the first pose at once, before a frame runs, so the panel is not drawn at full
  // size first.
  expectScale(panel, 0.9f, 0.9f);
  struct Step {
    int frames;
    float x, z;
  };
  // Frames of 0.03 s: at 0.03, 0.12, 0.24 and 0.33 s.
  for (Step s : {Step{1, 0.915f, 0.945f}, Step{3, 0.97f, 1.03f}, Step{4, 1.03f, 0.97f}, Step{3, 1.0f, 1.0f}}) {
    f.frames(s.frames, 0.03f);
    expectScale(panel, s.x, s.z);
  }
  EXPECT_FALSE(popup.openaAnimBool);
  EXPECT_EQ(popup.openAnimFloat, 0.0f);

  // Reopening 0.12 s into the animation must reset the timer as well as the scale; otherwise the
  // next frame would not match the first step again.
  popup.Open();
  f.frames(4, 0.03f);
  popup.Open();
  expectScale(panel, 0.9f, 0.9f);
  f.frames(1, 0.03f);
  expectScale(panel, 0.915f, 0.945f);
}

TEST(ButtonPop, AStartTimeOf25PulsesAfter5SecondsThenEvery30) {
  FeelFixture f;
  rc::Object& button = f.panel("Pulsing", nullptr, {0.5f, 0.5f}, {0, 0}, {80, 80});
  ButtonPop& pop = button.add<ButtonPop>();
  pop.time = 25.0f;
  f.start();
  // Nineteen quarter seconds bring the timer from 25 to 29.75, just short of 30. Quarters add up
  // exactly in floats, so the threshold falls on a known frame.
  f.frames(19, 0.25f);
  EXPECT_FALSE(pop.anim);
  f.frames(1, 0.25f);  // 5 s
  EXPECT_EQ(pop.time, 0.0f);
  // The frame that starts the pulse also advances it, by 0.25 * 1.5 = 0.375.
  expectScale(button, 0.7f + 0.15f, 1.3f - 0.15f);  // a = 0.375
  f.frames(1, 0.25f);
  EXPECT_FALSE(pop.anim);
  expectScale(button, 1.0f, 1.0f);
  // The timer restarted when the pulse began and runs on during it: 1 + 118 frames make 29.75 s,
  // and the next makes 30.
  f.frames(118, 0.25f);
  EXPECT_FALSE(pop.anim);
  f.frames(1, 0.25f);  // 30 s after the last pulse began
  EXPECT_TRUE(pop.anim);
}

TEST(ButtonPop, APulseSquashesStretchesOvershootsAndSettles) {
  FeelFixture f;
  rc::Object& button = f.panel("Pulsing", nullptr, {0.5f, 0.5f}, {0, 0}, {80, 80});
  // One frame of 0.06 s takes the timer to 30.01, so the first step already shows a pulse advanced
  // by 0.09.
  button.add<ButtonPop>().time = 29.95f;
  f.start();
  struct Step {
    float x, z;
  };
  // Frames of 0.06 s advance the pulse by 0.09.
  const Step steps[] = {{0.91f, 1.09f}, {0.82f, 1.18f}, {0.73f, 1.27f}, {0.82f, 1.18f},
                        {1.0f, 1.0f},   {1.06f, 0.94f}, {1.0f, 1.0f}};
  for (Step s : steps) {
    f.frames(1, 0.06f);
    expectScale(button, s.x, s.z);
  }
}

TEST(Salut, EmitsEighteenPairsOverTwentyFixedStepsThenRetiresLeavingItsParticles) {
  FeelFixture f;
  f.start();
  rc::Object& emitter = f.scene.instantiate("Salut", &f.canvasObject.transform);
  auto countParts = [&](bool left) {
    int n = 0;
    for (rc::Transform* child : emitter.transform.children())
      if (auto* part = child->object().get<SalutPart>(); part && part->isLeft == left) ++n;
    return n;
  };
  f.frames(1, 0.02f);
  EXPECT_EQ(emitter.childCount(), 2u);
  f.frames(2, 0.02f);
  EXPECT_EQ(emitter.childCount(), 2u) << "the second and third steps emit nothing";
  // The first step made one pair, so these 17 steps must add the other 17.
  f.frames(17, 0.02f);
  EXPECT_EQ(countParts(true), 18);
  EXPECT_EQ(countParts(false), 18);
  ASSERT_NE(emitter.get<Salut>(), nullptr);
  // Only the emitting component goes on the 21st step. Its object must stay, because the 36
  // particles are its children.
  f.frames(1, 0.02f);
  EXPECT_EQ(emitter.get<Salut>(), nullptr);
  EXPECT_FALSE(emitter.destroyed());
  EXPECT_EQ(emitter.childCount(), 36u);
  EXPECT_EQ(emitter.child(0).get<rc::Image>()->color, glm::vec4(1.0f));
}

TEST(SalutPart, EachSideStartsBesideTheEmitterFliesOutwardGrowsFadesAndGoesAt6Seconds) {
  struct Side {
    const char* prefab;
    float start;
    float direction;
  };
  for (Side side : {Side{"SalutPartL", 30.75f, 1.0f}, Side{"SalutPartR", -30.75f, -1.0f}}) {
    FeelFixture f;
    f.start();
    rc::Object& part = f.scene.instantiate(side.prefab, &f.canvasObject.transform);
    const auto life = part.lifeToken();
    SalutPart& p = *part.get<SalutPart>();
    // A frame this short leaves almost no time for movement, so the position read next is still
    // close to the start.
    f.frames(1, 1e-6f);
    EXPECT_NEAR(p.rt->anchoredPosition.x, side.start, 0.3f) << side.prefab;
    EXPECT_NEAR(p.rt->anchoredPosition.y, 50.9f, 0.5f) << side.prefab;
    EXPECT_GE(p.randomRot, 200.0f);
    EXPECT_LE(p.randomRot, 600.0f);
    // Multiplying by the direction folds both sides into one range: the right part's -550 to -30
    // also becomes 30 to 550.
    EXPECT_GE(p.maxX * side.direction, 30.0f);
    EXPECT_LE(p.maxX * side.direction, 550.0f);
    EXPECT_GE(p.timeScale2, 2.4f);
    EXPECT_LE(p.timeScale2, 3.0f);
    const float x0 = p.rt->anchoredPosition.x;
    f.frames(1, 0.25f);
    EXPECT_GT((p.rt->anchoredPosition.x - x0) * side.direction, 0.0f) << side.prefab;
    EXPECT_NEAR(part.transform.localScale.x, 2.0f * p.timer, 1e-6f);
    EXPECT_NEAR(p.image->color.a, 1.0f, 1e-6f);
    f.frames(3, 0.25f);  // 1 s: fading
    // Fading starts at 0.5 s and is spread over twice timeScale2. At 1 s, a value of 2.4 leaves 1
    // - 0.5 / 4.8, about 0.896.
    EXPECT_NEAR(p.image->color.a, 1.0f - 0.5f / (2.0f * p.timeScale2), 1e-4f);
    EXPECT_NEAR(part.transform.localScale.x, 2.0f * 0.25f, 1e-5f) << "the scale stays as last set while growing";
    f.frames(19, 0.25f);  // 5.75 s
    EXPECT_FALSE(life.expired());
    f.frames(1, 0.25f);
    EXPECT_TRUE(life.expired());
  }
}
