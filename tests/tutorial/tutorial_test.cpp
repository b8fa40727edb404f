// The first-run lessons in the real "Main" scene: purchase, two rounds of taps, the pickup, and what is
// held back meanwhile.
#include <gtest/gtest.h>

#include "../game/MainGame.h"
#include "camera/MapController.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "rewards/BonusBucks.h"
#include "rewards/BonusController.h"
#include "tutorial/Tutorial.h"

using ridecity::test::MainGame;

namespace {

// Rounds to the nearest frame at 60 a second, so 3.05 s is 183 frames and a product a hair under a
// whole number does not lose one.
void seconds(MainGame& g, float s) { g.frames(static_cast<int>(std::lround(s * 60.0f))); }

// Needs every parent active as well, and counts null as not shown, so an EXPECT_FALSE on it also
// passes for a missing object.
bool shown(const rc::Object* o) { return o && o->activeInHierarchy(); }
bool shown(const rc::Component* c) { return c && c->object().activeInHierarchy(); }

// Dereferences the game's tutorial, which goes away when the lessons end; tests that run past the
// end check gc().tutorial itself instead.
Tutorial& lessons(MainGame& g) { return *g.gc().tutorial; }
BonusController& bonus(MainGame& g) { return *g.gc().get<BonusController>(); }

// The first pickup found, or null when none is in the scene. One already taken can still be found
// until its object goes.
BonusBucks* pickup(MainGame& g) {
  auto found = g.game->scene().findComponents<BonusBucks>();
  return found.empty() ? nullptr : found.front();
}

// Looks at each child's own active flag, not at its parents', so the result does not depend on
// whether Taps itself is shown.
int shownMarkers(MainGame& g) {
  int n = 0;
  for (size_t i = 0; i < g.gc().Taps->childCount(); ++i) n += g.gc().Taps->child(i).activeSelf() ? 1 : 0;
  return n;
}

// The three counted taps of a tap lesson, after its 3-second pause.
void tapRound(MainGame& g) {
  // The extra 0.05 s is three frames past the pause; taps made before canTap turns true would not
  // count and the step would not move on.
  seconds(g, 3.05f);
  for (int i = 0; i < 3; ++i) g.gc().boost.SpeedUp();
}

// A new game brought to the pickup lesson.
void toPickupLesson(MainGame& g) {
  g.frames(1);
  // The purchase moves state 0 to 1, then each round of three taps moves it one further: 1 to 2, 2
  // to 3.
  g.gc().shop.Buy(0);
  tapRound(g);
  tapRound(g);
  // A failed ASSERT returns from this helper only; the calling test carries on after it.
  ASSERT_EQ(lessons(g).state, 3);
}

}  // namespace

TEST(Tutorial, ANewGameStartsAtTheFirstPurchaseWithTheOtherControlsHeldBack) {
  MainGame g;
  g.frames(1);
  GameController& gc = g.gc();
  ASSERT_TRUE(gc.tutorial);
  EXPECT_EQ(lessons(g).state, 0);
  EXPECT_EQ(lessons(g).RibbonText(), "Tap to buy");
  EXPECT_TRUE(shown(lessons(g).Finger1));
  EXPECT_FALSE(bonus(g).enabled);
  EXPECT_FALSE(shown(gc.MaxSpeedButton));
  EXPECT_FALSE(shown(gc.TimeTravelButton));
  EXPECT_FALSE(shown(gc.MultplierImage));
  EXPECT_FALSE(shown(gc.mc->ZoomButton1));
  EXPECT_EQ(g.row(0).ButtonMoneyText->text, "BUY");
  // The finger tilts from 9 degrees at the step-0 rate of 0.5 phase a second.
  seconds(g, 0.2f);
  const glm::vec3 euler = glm::degrees(glm::eulerAngles(lessons(g).Finger1->transform().localRotation));
  // The phase runs from 0 to 0.2 over the upswing. After 0.2 s at 0.5 a second it is 0.1, so the
  // tilt is about 9 + 32 * 0.5 = 25 degrees.
  EXPECT_NEAR(euler.z, 9.0f + 32.0f * (lessons(g).fingerAnimFloat / 0.2f), 0.5f);
  EXPECT_NEAR(lessons(g).fingerAnimFloat, 0.1f, 0.01f);
}

TEST(Tutorial, TapsCountOnlyAfterThePauseAndTheThirdCountedTapMovesOn) {
  MainGame g;
  g.frames(1);
  GameController& gc = g.gc();
  gc.shop.Buy(0);
  Tutorial& t = lessons(g);
  EXPECT_EQ(t.state, 1);
  EXPECT_TRUE(gc.sv.tutorialBought);
  EXPECT_TRUE(shown(gc.MultplierImage));
  EXPECT_FALSE(shown(t.Finger1));
  // The finger and the ribbon are both away for the length of the pause and return together once
  // taps count.
  EXPECT_FALSE(shown(t.Lenta));
  // Taps in the pause speed the traffic up but do not count.
  gc.boost.SpeedUp();
  gc.boost.SpeedUp();
  EXPECT_GT(gc.speed, 0.4f);
  EXPECT_EQ(t.tapNum, 0);
  seconds(g, 3.05f);
  EXPECT_TRUE(t.canTap);
  EXPECT_TRUE(shown(t.Lenta));
  EXPECT_EQ(t.RibbonText(), "Tap to boost");
  ASSERT_TRUE(shown(t.Finger1));
  EXPECT_FLOAT_EQ(t.Finger1->anchoredPosition.x, 357.4004f);
  EXPECT_FLOAT_EQ(t.Finger1->anchoredPosition.y, 474.0f);
  gc.boost.SpeedUp();
  gc.boost.SpeedUp();
  EXPECT_EQ(t.state, 1);
  EXPECT_EQ(t.tapNum, 2);
  gc.boost.SpeedUp();
  EXPECT_EQ(t.state, 2);
  EXPECT_EQ(t.tapNum, 0);
  EXPECT_FALSE(t.canTap);
  EXPECT_EQ(t.RibbonText(), "Tap faster");
  gc.boost.SpeedUp();
  EXPECT_EQ(t.tapNum, 0) << "the pause after the ribbon change counts no tap";
  tapRound(g);
  EXPECT_EQ(t.state, 3);
  EXPECT_TRUE(shown(gc.MaxSpeedButton));
  EXPECT_TRUE(shown(gc.TimeTravelButton));
  EXPECT_TRUE(bonus(g).enabled);
  // Pickups drop when this timer reaches 20, so starting it at 10 brings the lesson's pickup after
  // ten seconds.
  EXPECT_FLOAT_EQ(bonus(g).time, 10.0f);
  EXPECT_FALSE(shown(t.Finger1));
  EXPECT_FALSE(shown(t.Lenta));
}

TEST(Tutorial, TheFingersMarkerShowsOncePerCycleAndCountsNothing) {
  MainGame g;
  g.frames(1);
  g.gc().shop.Buy(0);
  seconds(g, 3.0f);
  // Taken as the pause runs out, so that the quarter second below falls in the second half (0.2 to
  // 0.4 s) of the finger's first cycle.
  const int before = shownMarkers(g);
  const float speed = g.gc().speed;
  // A step-1 cycle lasts 0.4 s; the marker shows in its second half.
  seconds(g, 0.25f);
  EXPECT_EQ(shownMarkers(g), before + 1);
  EXPECT_EQ(lessons(g).tapNum, 0);
  // The finger's marker is only a picture of a tap: speed may decay in this time but must not
  // rise.
  EXPECT_LE(g.gc().speed, speed);
  const rc::Object& marker = g.gc().Taps->child(g.gc().Taps->childCount() - 1);
  EXPECT_EQ(marker.get<rc::RectTransform>()->anchoredPosition, glm::vec2(299.8f, 507.8f));
}

TEST(Tutorial, APickupTakenInTheFirstHalfSecondLeavesTheEndToTheSixSecondTimer) {
  MainGame g;
  toPickupLesson(g);
  // 594 frames on from a timer at 10 leave it just short of 20; the next 0.2 s carries it over.
  seconds(g, 9.9f);
  EXPECT_EQ(pickup(g), nullptr);
  seconds(g, 0.2f);
  ASSERT_NE(pickup(g), nullptr);
  EXPECT_TRUE(lessons(g).booster);
  // Taken before waitingBooster is set, so the step does not advance here and state stays 3.
  pickup(g)->Get(true);
  g.frames(1);
  ASSERT_TRUE(g.gc().tutorial);
  EXPECT_EQ(lessons(g).state, 3);
  seconds(g, 0.5f);
  EXPECT_TRUE(lessons(g).waitingBooster);
  // Counted from the drop this comes to about 5.8 s, still inside the timer; the 0.3 s after it
  // passes six.
  seconds(g, 5.2f);
  EXPECT_TRUE(g.gc().sv.tutorial);
  seconds(g, 0.3f);
  EXPECT_FALSE(g.gc().tutorial);
  EXPECT_FALSE(g.gc().sv.tutorial);
  // The end must reach the stored save as well as memory, or a restart would bring the lessons
  // back.
  EXPECT_NE(g.stored().find(R"("tutorial":false)"), std::string::npos);
}

TEST(Tutorial, TakingThePickupTheFingerPointsAtEndsTheTutorialAtOnce) {
  MainGame g;
  toPickupLesson(g);
  seconds(g, 10.1f);
  ASSERT_NE(pickup(g), nullptr);
  // Passes the half second after which the finger appears and taking the pickup counts as the
  // lesson's answer.
  seconds(g, 0.55f);
  Tutorial& t = lessons(g);
  ASSERT_TRUE(t.waitingBooster);
  ASSERT_TRUE(shown(t.Finger1));
  EXPECT_EQ(t.Finger1->anchoredPosition, t.boosterPos + glm::vec2(60.0f, -10.0f));
  pickup(g)->Get(true);
  // No frame runs between the take and this check: the step advances inside the call.
  EXPECT_EQ(t.state, 4);
  EXPECT_TRUE(shown(g.gc().BonusMoneyPanel));
  EXPECT_GT(g.gc().bonusMoney, 0) << "the money pickup's panel offers its bonus";
  EXPECT_FALSE(g.gc().sv.tutorial);
  EXPECT_NE(g.stored().find(R"("tutorial":false)"), std::string::npos);
  // A second advance before the object goes ends it the same way.
  t.NextState();
  EXPECT_EQ(t.state, 5);
  EXPECT_FALSE(g.gc().sv.tutorial);
  // The tutorial object goes in this frame, so the reference t must not be used after it.
  g.frames(1);
  EXPECT_FALSE(g.gc().tutorial);
  EXPECT_TRUE(bonus(g).enabled);
}

TEST(Tutorial, ARestartAfterTheFirstPurchaseSkipsTapToBuy) {
  std::string text = ridecity::test::newGameText;
  // The count is the length of the text searched for, 22 characters. If the save's wording
  // changes, find returns npos and replace throws out_of_range.
  text.replace(text.find(R"("tutorialBought":false)"), 22, R"("tutorialBought":true)");
  // Car 0 gets level 1 to agree with the flag above, as after a real purchase.
  text.replace(text.find(R"("items":[0)"), 10, R"("items":[1)");
  MainGame g(ridecity::test::withStored(text));
  g.frames(1);
  ASSERT_TRUE(g.gc().tutorial);
  EXPECT_EQ(lessons(g).state, 1);
  EXPECT_NE(g.row(0).ButtonMoneyText->text, "BUY");
  seconds(g, 3.05f);
  EXPECT_EQ(lessons(g).RibbonText(), "Tap to boost");
}

TEST(Tutorial, AGameAfterTheTutorialMakesNoTutorialAndDropsPickups) {
  std::string text = ridecity::test::newGameText;
  // The closing quote in the pattern keeps it from matching "tutorialBought".
  text.replace(text.find(R"("tutorial":true)"), 15, R"("tutorial":false)");
  MainGame g(ridecity::test::withStored(text));
  g.frames(1);
  EXPECT_FALSE(g.gc().tutorial);
  EXPECT_TRUE(bonus(g).enabled);
  EXPECT_TRUE(shown(g.gc().MaxSpeedButton));
  seconds(g, 20.1f);
  EXPECT_NE(pickup(g), nullptr);
}

namespace {

// Phones and desktop windows of both shapes.
const glm::ivec2 windowShapes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1440, 2560},
                                   {1080, 2400}, {1280, 720}, {1920, 1080}};

// The hand's tip in screen pixels, where the finger picture draws it (at 0.2 across and 0.82 up of its square),
// turned with the finger about its pivot.
glm::vec2 fingertip(MainGame& g) {
  const rc::RectTransform& finger = *lessons(g).Finger1;
  const rc::Rect r = finger.canvasRect();
  const glm::vec2 pivot = r.min + r.size() * finger.pivot;
  // The tip as an offset from the pivot: in a 100-unit square with a centred pivot it is (-30,
  // 32).
  const glm::vec2 tip = r.min + r.size() * glm::vec2(0.2f, 0.82f) - pivot;
  const float angle = glm::radians(glm::degrees(glm::eulerAngles(finger.transform().localRotation)).z);
  // A counter-clockwise turn about the pivot; at 90 degrees the offset (-30, 32) becomes (-32,
  // -30).
  const glm::vec2 turned{std::cos(angle) * tip.x - std::sin(angle) * tip.y,
                         std::sin(angle) * tip.x + std::cos(angle) * tip.y};
  // From canvas units to pixels, which is what onTarget receives.
  return (pivot + turned) / rc::Canvas::unitsPerPixel(g.game->context().screenSize);
}

// Over one whole cycle of the finger's tilt, its tip stays on a target.
template <class OnTarget>
void expectTipOnTargetThroughACycle(MainGame& g, OnTarget onTarget, const std::string& what) {
  // Thirty frames are half a second. The check comes before the step, so the pose at the call is
  // tested too.
  for (int frame = 0; frame < 30; ++frame) {
    const glm::vec2 tip = fingertip(g);
    EXPECT_TRUE(onTarget(tip)) << what << ": the fingertip at " << tip.x << ", " << tip.y << " px, frame " << frame;
    g.frames(1);
  }
}

}  // namespace

TEST(Tutorial, AtEveryWindowShapeTheFingerPointsAtTheBuyButtonAndAtThePickup) {
  for (glm::ivec2 screen : windowShapes) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    MainGame g(ridecity::test::withScreen(screen));
    g.frames(1);
    // The row exposes only its price label; the button is that label's parent, which the assertion
    // below confirms.
    const rc::Object& buy = *g.row(0).ButtonMoneyText->object().parent();
    ASSERT_NE(buy.get<rc::Button>(), nullptr);
    expectTipOnTargetThroughACycle(
        g,
        [&](glm::vec2 tip) {
          const rc::Rect r = buy.get<rc::RectTransform>()->canvasRect();
          // The button's rectangle is in canvas units, so the pixel tip is scaled back before the
          // test.
          return r.contains(tip * rc::Canvas::unitsPerPixel(screen));
        },
        "BUY");

    g.gc().shop.Buy(0);
    tapRound(g);
    tapRound(g);
    ASSERT_EQ(lessons(g).state, 3);
    seconds(g, 10.1f);
    ASSERT_NE(pickup(g), nullptr) << "the pickup lesson's pickup drops";
    seconds(g, 0.55f);
    ASSERT_TRUE(shown(lessons(g).Finger1));
    // A press where the finger points collects the pickup: its ray meets the pickup's collider.
    const rc::Camera& camera = *g.gc().get<rc::Camera>();
    expectTipOnTargetThroughACycle(
        g,
        [&](glm::vec2 tip) {
          // Looks through every hit within 500 units, so a collider in front of the pickup does
          // not hide it.
          for (const rc::RayHit& hit : rc::raycastAll(g.game->scene(), camera.screenPointToRay(tip, screen), 500.0f))
            if (hit.tag == "money") return true;
          return false;
        },
        "pickup");
  }
}

TEST(Tutorial, AfterTheLessonsPickupsDropAtEveryWindowShape) {
  for (glm::ivec2 screen : windowShapes) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    auto options = ridecity::test::withStored(ridecity::test::pastTutorial);
    options.screen = screen;
    MainGame g(options);
    g.frames(1);
    BonusController& bc = bonus(g);
    // Fully zoomed out, as a game past the lessons starts, every drop meets the ground, as on a phone.
    for (int drop = 0; drop < 20; ++drop) {
      // One frame adds about 0.0167 s, taking the timer from 19.99 past 20 without playing out the
      // whole interval.
      bc.time = 19.99f;
      g.frames(2);
      // The got flag rules out the previous round's pickup still standing in the scene in place of
      // a new drop.
      ASSERT_TRUE(pickup(g) && !pickup(g)->got) << "drop " << drop << " at " << bc.pos.x << ", " << bc.pos.y;
      pickup(g)->Get(false);
      // 2.5 s for the taken pickup to go, since pickup() returns the first one it finds.
      g.frames(150);
    }
  }
}

TEST(Tutorial, TheFingerAndTheRibbonHideUnderAPanelOrTheQuitQuestionAndComeBackAfter) {
  MainGame g;
  g.frames(1);
  Tutorial& t = lessons(g);
  auto drawn = [&] {
    // Reads the pictures' enabled flags, not the objects' active ones, and requires finger, ribbon
    // and ribbon text to agree.
    const bool finger = t.Finger1->get<rc::Image>()->enabled;
    EXPECT_EQ(t.Lenta->get<rc::Image>()->enabled, finger);
    EXPECT_EQ(t.Lenta->object().child(0).get<rc::Label>()->enabled, finger);
    return finger;
  };
  EXPECT_TRUE(drawn());
  rc::Object& quit = *g.game->scene().find("QuitPanel");
  quit.setActive(true);
  // The hiding is worked out during a frame, so each change of panel needs one before it can be
  // seen.
  g.frames(1);
  EXPECT_FALSE(drawn());
  quit.setActive(false);
  g.frames(1);
  EXPECT_TRUE(drawn());
  g.gc().panels.OpenMaxSpeed();
  g.frames(1);
  EXPECT_FALSE(drawn());
  g.gc().panels.CloseMaxSpeedPanel();
  g.frames(1);
  EXPECT_TRUE(drawn());
  // The steps' own showing and hiding is left alone.
  EXPECT_TRUE(shown(t.Finger1));
  EXPECT_TRUE(shown(t.Lenta));
}
