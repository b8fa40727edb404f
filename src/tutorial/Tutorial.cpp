/*
 * Leads a new player through the lessons with a tilting finger and a ribbon, then destroys its own
 * object. NextState decides whether the current step is done and moves state on; NextStep sets up
 * the new step and starts the routine that later brings the finger back. Each frame tilts the
 * finger and hides the drawing under whatever covers the screen. While canTap is false, NextState
 * ignores its calls.
 */
#include "tutorial/Tutorial.h"

#include "platform/core/Scene.h"
#include "platform/ui/Shown.h"
#include "platform/ui/ScreenOverlay.h"
#include "platform/ui/Widgets.h"
#include "rewards/BonusController.h"

namespace {

// Where the finger points at the map during the two tap lessons, and where its tap marker shows.
constexpr glm::vec2 tapFingerPos{357.4004f, 474.0f};
constexpr glm::vec2 tapMarkerPos{299.8f, 507.8f};
// The finger stands beside the pickup, right of it and a little lower.
constexpr glm::vec2 pickupFingerOffset{60.0f, -10.0f};
// Seconds a tap lesson waits before its finger and ribbon appear.
constexpr float ribbonPause = 3.0f;
constexpr float fingerDelay = 0.5f;
constexpr float pickupLessonSeconds = 6.0f;
// The first pickup comes 10 seconds after the pickup lesson begins.
constexpr float firstPickupTime = 10.0f;
constexpr int tapsPerStep = 3;

// The finger's tilt cycle: 9 to 41 degrees and back over 0.4 of phase.
constexpr float tiltFrom = 9.0f;
constexpr float tiltSpan = 32.0f;
constexpr float halfCycle = 0.2f;

// Phase gained per second; a full swing is 0.4 of phase, so it takes 0.8 s at rate 0.5, 0.4 s at 1
// and about 0.27 s at 1.5.
float fingerRate(int state) {
  switch (static_cast<TutorialStep>(state)) {
    case TutorialStep::firstPurchase: return 0.5f;
    case TutorialStep::firstTaps: return 1.0f;
    case TutorialStep::fasterTaps: return 1.5f;
    default: return 0.8f;
  }
}

using rc::setShown;

}  // namespace

void Tutorial::onStart() {
  canTap = true;
  gc = scene().mainCamera()->get<TutorialHost>();
  fingerAnimBool = true;
  SetRibbonText("Tap to buy");
  // A purchase made before this start skips the first lesson; canTap must already be true, or
  // NextState would ignore the call.
  if (gc && gc->tutorialBought()) NextState();
}

bool Tutorial::TapLesson() const { return at(TutorialStep::firstTaps) || at(TutorialStep::fasterTaps); }

void Tutorial::NextState() {
  if (!canTap) return;
  if (TapLesson()) {
    tapNum += 1;
    // The first two taps of a lesson stop here and the third moves on; NextStep then counts from
    // zero again.
    if (tapNum < tapsPerStep) return;
  }
  state += 1;
  NextStep();
}

void Tutorial::NextStep() {
  tapNum = 0;
  switch (static_cast<TutorialStep>(state)) {
    case TutorialStep::firstTaps:
    case TutorialStep::fasterTaps:
      fingerAnimBool = false;
      startRoutine(wait());
      if (gc) gc->showMultiplier();
      SetRibbonText(at(TutorialStep::firstTaps) ? "Tap to boost" : "Tap faster");
      setShown(Finger1, false);
      setShown(Lenta, false);
      return;
    case TutorialStep::pickup:
      fingerAnimBool = false;
      setShown(Finger1, false);
      setShown(Lenta, false);
      if (gc) gc->showBoostButtons();
      if (auto* bonus = scene().mainCamera()->get<BonusController>()) {
        bonus->enabled = true;
        bonus->time = firstPickupTime;
      }
      startRoutine(waitBooster());
      return;
    default:
      // The host records the end before the tutorial's object goes.
      if (gc) gc->finishTutorial();
      scene().destroy(object());
      return;
  }
}

// Taps made during the pause are dropped, not saved for later. The phase and the marker flag start
// afresh, so the finger begins its swing at 9 degrees.
rc::Routine Tutorial::wait() {
  canTap = false;
  co_await rc::seconds(ribbonPause);
  canTap = true;
  fingerAnimBool = true;
  fingerAnimBool1 = false;
  fingerAnimFloat = 0.0f;
  if (Finger1) Finger1->anchoredPosition = tapFingerPos;
  setShown(Finger1, true);
  setShown(Lenta, true);
}

rc::Routine Tutorial::waitBooster() {
  fingerAnimBool = false;
  setShown(Lenta, false);
  while (!booster) co_await rc::nextFrame();
  // The lesson's six seconds run from the pickup's arrival, so the finger's half-second delay
  // comes out of them.
  startRoutine(waitEnd());
  co_await rc::seconds(fingerDelay);
  if (Finger1) Finger1->anchoredPosition = boosterPos + pickupFingerOffset;
  setShown(Finger1, true);
  waitingBooster = true;
  fingerAnimBool = true;
  fingerAnimBool1 = false;
  fingerAnimFloat = 0.0f;
}

// Time alone ends the lesson, whether or not the pickup was tapped.
rc::Routine Tutorial::waitEnd() {
  co_await rc::seconds(pickupLessonSeconds);
  NextState();
}

void Tutorial::onFrame(float dt) {
  // Comes before the early return, so covering and uncovering also work while the finger is at
  // rest.
  SetDrawn(!Covered());
  if (!fingerAnimBool) return;
  fingerAnimFloat += dt * fingerRate(state);
  if (fingerAnimFloat < halfCycle) {
    // Phase 0.1 is halfway up, 9 + 16 = 25 degrees; phase 0.3 passes 25 again on the way down from
    // 41.
    SetFingerAngle(tiltFrom + tiltSpan * (fingerAnimFloat / halfCycle));
  } else if (fingerAnimFloat < 2.0f * halfCycle) {
    SetFingerAngle(tiltFrom + tiltSpan - tiltSpan * ((fingerAnimFloat - halfCycle) / halfCycle));
    // The marker shows once a cycle, on the first frame past the top of the swing; the flag holds
    // it back until the phase wraps.
    if (TapLesson() && !fingerAnimBool1) {
      // Only a picture: the marker raises no speed and counts no tap. The lesson's points are the interface
      // column's; the markers' holder spans the screen.
      if (gc) gc->showTapMarker(tapMarkerPos + ColumnOrigin());
      fingerAnimBool1 = true;
    }
  } else {
    fingerAnimFloat = 0.0f;
    SetFingerAngle(tiltFrom);
    fingerAnimBool1 = false;
  }
}

bool Tutorial::Covered() const {
  if (gc && gc->panelOpen()) return true;
  if (const rc::ScreenOverlay* overlay = app().overlay; overlay && overlay->coversScreen()) return true;
  // A backdrop over the whole screen, such as the quit question's dim.
  const rc::Object* canvas = object().parent();
  if (!canvas) return false;
  for (const rc::Transform* child : canvas->transform.children()) {
    const rc::Object& o = child->object();
    const auto* rect = o.get<rc::RectTransform>();
    const auto* image = o.get<rc::Image>();
    // Looks at the tutorial's siblings, leaving itself out. A fully transparent image does not
    // count as cover.
    if (&o != &object() && o.activeSelf() && rect && rect->overWholeScreen && image && image->enabled &&
        image->color.a > 0.0f)
      return true;
  }
  return false;
}

// Reaches the images of the finger and the ribbon and the labels on their direct children; a label
// nested deeper would stay drawn.
void Tutorial::SetDrawn(bool drawn) {
  for (rc::RectTransform* rect : {Finger1, Lenta}) {
    if (!rect) continue;
    if (auto* image = rect->get<rc::Image>()) image->enabled = drawn;
    for (const rc::Transform* child : rect->object().transform.children())
      if (auto* label = child->object().get<rc::Label>()) label->enabled = drawn;
  }
}

// With the column's corner at (50, 0), the marker point (299.8, 507.8) becomes (349.8, 507.8) on
// the canvas. Without a rect nothing is added.
glm::vec2 Tutorial::ColumnOrigin() const {
  const auto* rect = get<rc::RectTransform>();
  return rect ? rect->canvasRect().min : glm::vec2(0.0f);
}

void Tutorial::SetFingerAngle(float degrees) {
  if (Finger1) Finger1->transform().setLocalEuler({0.0f, 0.0f, degrees});
}

void Tutorial::SetRibbonText(const std::string& text) { rc::setText(LentaText, text); }

std::string Tutorial::RibbonText() const { return LentaText ? LentaText->text : std::string(); }
