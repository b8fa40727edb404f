// The speed boost and taps of the hub: tap speed, its drain, the 60-second boost, the meter and the tap markers.
#include <algorithm>
#include "boost/ShkalaAnim.h"
#include "boost/TapImage.h"
#include "game/GameController.h"
#include "game/rules/Economy.h"
#include "game/rules/Offers.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"
#include "platform/ui/Shown.h"
#include "sound/SoundCues.h"
#include "tutorial/Tutorial.h"

namespace {

// From an empty meter, with no drain between them, five taps fill it: 0.24, 0.48, 0.72, 0.96, then
// 1.2 cut to tapCap.
constexpr float tapGain = 0.24f;
constexpr float tapCap = 1.1f;
// The stretch above 1.0 is a short reserve: from 1.1 the meter takes 0.25 s to fall back to 1.0,
// and 2.75 s to reach zero.
constexpr float drainPerSecond = 0.4f;
constexpr float trailSecondsAtFullSpeed = 0.8f;
constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 restingText{6.0f / 255.0f, 82.0f / 255.0f, 107.0f / 255.0f, 1.0f};
constexpr glm::vec3 slowBurst{215.0f / 255.0f, 46.0f / 255.0f, 170.0f / 255.0f};
constexpr glm::vec3 fastBurst{255.0f / 255.0f, 170.0f / 255.0f, 35.0f / 255.0f};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

TrafficPace GameController::trafficPace() const { return {speed, BoostLimit()}; }
float GameController::boostSecondsLeft() const { return boostSpeedAnimBool ? boostSpeedAnimFloat : 0.0f; }
void GameController::mapTapped() { SpeedUp(); }

float GameController::BoostLimit() const { return rules::boostLimit(sv); }

// A scene without the meter (a bare test scene) simply shows nothing.
void GameController::UpdateShkala() {
  if (ShkalaProgress) ShkalaProgress->fill = speed;
  // The factor runs from 1.0 at rest to the limit at a full meter: with a limit of 3, a speed of
  // 0.5 reads 2.0. The clamp keeps the reserve up to 1.1 from showing more than the limit.
  if (ShkalaText) ShkalaText->text = rc::fixed1(1.0f + clamp01(speed) * (BoostLimit() - 1.0f));
}

void GameController::UpdateBoostLimit() { rc::setText(ShkalaLimitText, rc::fixed1(BoostLimit())); }

void GameController::SpeedUp() {
  // During the boost the speed is held at 1; a tap let through would switch the drain on and end
  // that hold.
  if (boostSpeedAnimBool) return;
  ShkalaText->color = white;
  // Read before the gain is added, so that a tap from 0.96 sounds the cue and a further tap at 1.1
  // does not.
  const bool belowTop = speed < 1.0f;
  speed = std::clamp(speed + tapGain, 0.0f, tapCap);
  speedAnimBool = true;
  UpdateShkala();
  const float level = clamp01(speed);
  // The tap rises with the meter; the top of the meter is heard once on the way up.
  playCue(app(), Cue::Tap, 1.0f + 0.5f * level);
  if (belowTop && speed >= 1.0f) playCue(app(), Cue::MeterFull);
  rc::Object& burst = scene().instantiate(ShkalaAnimPrefab, ShkalaProgress->object().transform.parent());
  burst.get<rc::RectTransform>()->anchoredPosition = {0.0f, -109.5f + 217.5f * level};
  burst.get<ShkalaAnim>()->col = glm::vec4(glm::mix(slowBurst, fastBurst, level), 1.0f);
  Tap(PointerPixels(), false);
  if (sv.tutorial && tutorial && (tutorial->state == 1 || tutorial->state == 2)) tutorial->NextState();
}

void GameController::Tap(glm::vec2 pos, bool tutor) {
  // The first child is used and then moved to the end, so the markers take turns and quick taps do
  // not restart the same one.
  rc::Object& marker = Taps->child(0);
  marker.setActive(true);
  // A tap arrives in screen pixels and needs scaling to canvas units; a lesson's position is
  // already in them.
  if (!tutor) pos *= deltaScreen;
  marker.get<rc::RectTransform>()->anchoredPosition = pos;
  marker.get<TapImage>()->Anim();
  marker.transform.setAsLastSibling();
}

void GameController::BoostSpeed() {
  playCue(app(), Cue::BoostStart);
  boostSpeedAnimBool = true;
  speedAnimBool = false;
  speed = 1.0f;
  ShkalaText->color = white;
  UpdateShkala();
  // Time is added, not replaced: a boost bought with 20 s left lasts those 20 s longer. The new
  // total is then the full length the two bars are measured against.
  boostSpeedAnimFloat += static_cast<float>(rules::offers.maxSpeedSeconds);
  boostSpeedAnimFloat1 = boostSpeedAnimFloat;
  MaxSpeedProgress->fill = 1.0f;
  MaxSpeedProgress1->fill = 1.0f;
}

void GameController::SpeedAnim(float dt) {
  if (!speedAnimBool) return;
  // The frame that reaches zero still takes this branch; the next one takes the other, which stops
  // the drain and gives the text its resting colour.
  if (speed > 0.0f) {
    speed = std::max(speed - drainPerSecond * dt, 0.0f);
    for (rc::Trail* trail : CarSpeedTrails)
      if (trail) trail->time = speed * trailSecondsAtFullSpeed;
  } else {
    for (rc::Trail* trail : CarSpeedTrails)
      if (trail) trail->time = 0.0f;
    speedAnimBool = false;
    speed = 0.0f;
    ShkalaText->color = restingText;
  }
  UpdateShkala();
}

void GameController::BoostSpeedAnim(float dt) {
  if (!boostSpeedAnimBool) return;
  boostSpeedAnimFloat -= dt;
  if (boostSpeedAnimFloat <= 0.0f) {
    boostSpeedAnimFloat = 0.0f;
    boostSpeedAnimBool = false;
    // The speed is still 1 here, so the meter drains from full as it does after taps.
    speedAnimBool = true;
    playCue(app(), Cue::BoostEnd);
  }
  MaxSpeedProgress->fill = boostSpeedAnimFloat / boostSpeedAnimFloat1;
  MaxSpeedProgress1->fill = boostSpeedAnimFloat / boostSpeedAnimFloat1;
}
