// The speed boost and taps: tap speed, its drain, the 60-second boost, the meter and the tap markers.
#include "boost/Boost.h"

#include <algorithm>

#include "boost/ShkalaAnim.h"
#include "boost/TapImage.h"
#include "boost/TapRules.h"
#include "platform/core/Component.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shown.h"
#include "sound/SoundCues.h"

namespace {

constexpr float trailSecondsAtFullSpeed = 0.8f;
constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 restingText{6.0f / 255.0f, 82.0f / 255.0f, 107.0f / 255.0f, 1.0f};
constexpr glm::vec3 slowBurst{215.0f / 255.0f, 46.0f / 255.0f, 170.0f / 255.0f};
constexpr glm::vec3 fastBurst{255.0f / 255.0f, 170.0f / 255.0f, 35.0f / 255.0f};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// Keeps references to all four arguments and copies none, so each must outlive this object;
// changes to the state made elsewhere are seen at once.
Boost::Boost(rc::Component& owner, BoostState& state, MeterView& view, BoostHost& host)
    : owner_(owner), state_(state), view_(view), host_(host) {}

TrafficPace Boost::trafficPace() const { return {state_.speed, host_.meterTop()}; }

float Boost::boostSecondsLeft() const { return state_.boostSpeedAnimBool ? state_.boostSpeedAnimFloat : 0.0f; }

// A scene without the meter (a bare test scene) simply shows nothing.
void Boost::UpdateShkala() {
  if (view_.ShkalaProgress) view_.ShkalaProgress->fill = state_.speed;
  // At speed 0 this reads 1.0, at speed 1 the meter's top: with a top of 3 and speed 0.5 it is 1 +
  // 0.5 * 2 = 2.0.
  if (view_.ShkalaText)
    view_.ShkalaText->text = rc::fixed1(1.0f + clamp01(state_.speed) * (host_.meterTop() - 1.0f));
}

void Boost::UpdateBoostLimit() { rc::setText(view_.ShkalaLimitText, rc::fixed1(host_.meterTop())); }

void Boost::RefreshBoostLabels() {
  UpdateShkala();
  UpdateBoostLimit();
}

void Boost::ShowResting() {
  state_.speed = 0.0f;
  // Written directly because UpdateShkala would show 1.0 for a speed of zero.
  if (view_.ShkalaText) view_.ShkalaText->text = "0.0";
  UpdateBoostLimit();
}

void Boost::SpeedUp() {
  // A tap let through here would set speedAnimBool and start draining the speed that the boost
  // holds at full.
  if (state_.boostSpeedAnimBool) return;
  view_.ShkalaText->color = white;
  // Read before the speed changes, so tapping on at a full meter does not repeat the MeterFull
  // cue.
  const bool belowTop = state_.speed < 1.0f;
  state_.speed = rules::speedAfterTap(state_.speed);
  state_.speedAnimBool = true;
  UpdateShkala();
  const float level = clamp01(state_.speed);
  // The tap rises with the meter; the top of the meter is heard once on the way up.
  playCue(owner_.app(), Cue::Tap, 1.0f + 0.5f * level);
  if (belowTop && state_.speed >= 1.0f) playCue(owner_.app(), Cue::MeterFull);
  rc::Object& burst = owner_.scene().instantiate(ShkalaAnimPrefab, view_.ShkalaProgress->object().transform.parent());
  // Follows the meter's level: y runs from -109.5 when empty to 108 when full, and is -0.75 at
  // half.
  burst.get<rc::RectTransform>()->anchoredPosition = {0.0f, -109.5f + 217.5f * level};
  burst.get<ShkalaAnim>()->col = glm::vec4(glm::mix(slowBurst, fastBurst, level), 1.0f);
  Tap(host_.PointerPixels(), false);
  host_.speedTapped();
}

void Boost::Tap(glm::vec2 pos, bool tutor) {
  rc::Object& marker = view_.Taps->child(0);
  marker.setActive(true);
  if (!tutor) pos *= host_.unitsPerPixel();
  marker.get<rc::RectTransform>()->anchoredPosition = pos;
  marker.get<TapImage>()->Anim();
  // Rotates the markers, so the next tap's child(0) is the one unused for longest.
  marker.transform.setAsLastSibling();
}

void Boost::BoostSpeed(float seconds) {
  playCue(owner_.app(), Cue::BoostStart);
  state_.boostSpeedAnimBool = true;
  state_.speedAnimBool = false;
  state_.speed = 1.0f;
  view_.ShkalaText->color = white;
  UpdateShkala();
  // Adds to what is left: 60 seconds bought with 20 remaining gives 80, which also becomes the new
  // total, so both bars restart full.
  state_.boostSpeedAnimFloat += seconds;
  state_.boostSpeedAnimFloat1 = state_.boostSpeedAnimFloat;
  view_.MaxSpeedProgress->fill = 1.0f;
  view_.MaxSpeedProgress1->fill = 1.0f;
}

void Boost::frame(float dt) {
  // Runs before the countdown, so a boost that ends this frame starts draining only on the next.
  SpeedAnim(dt);
  BoostSpeedAnim(dt);
}

void Boost::SpeedAnim(float dt) {
  if (!state_.speedAnimBool) return;
  if (state_.speed > 0.0f) {
    state_.speed = rules::speedAfterDrain(state_.speed, dt);
    host_.showTrails(state_.speed * trailSecondsAtFullSpeed);
  } else {
    // Reached the frame after the drain hits zero; it settles the meter once and stops further
    // drain work.
    host_.showTrails(0.0f);
    state_.speedAnimBool = false;
    state_.speed = 0.0f;
    view_.ShkalaText->color = restingText;
  }
  UpdateShkala();
}

void Boost::BoostSpeedAnim(float dt) {
  if (!state_.boostSpeedAnimBool) return;
  state_.boostSpeedAnimFloat -= dt;
  if (state_.boostSpeedAnimFloat <= 0.0f) {
    // Drops the overshoot, so the bars end at exactly zero and the next boost loses no time.
    state_.boostSpeedAnimFloat = 0.0f;
    state_.boostSpeedAnimBool = false;
    state_.speedAnimBool = true;
    playCue(owner_.app(), Cue::BoostEnd);
  }
  // The share of the total set by BoostSpeed: 45 of 60 seconds fills 0.75.
  view_.MaxSpeedProgress->fill = state_.boostSpeedAnimFloat / state_.boostSpeedAnimFloat1;
  view_.MaxSpeedProgress1->fill = state_.boostSpeedAnimFloat / state_.boostSpeedAnimFloat1;
}
