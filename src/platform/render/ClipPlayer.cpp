/*
 * Samples a keyframed clip and writes the result over the object's local pose. Starting a clip
 * applies its first pose at once, without waiting for a frame; each frame then adds its time and
 * samples again. A clip that does not loop keeps writing its last key until it is stopped.
 */
#include "platform/render/ClipPlayer.h"

#include <algorithm>
#include <cmath>
#include "platform/core/Transform.h"

namespace rc {

ClipKey AnimationClip::sample(float t) const {
  if (keys.empty()) return {};
  const float end = length();
  // For a length of 2, a time of 5 wraps to 1; exactly 2 wraps to 0.
  if (loop && end > 0.0f) t = std::fmod(std::max(t, 0.0f), end);
  if (t <= keys.front().time) return keys.front();
  if (t >= end) return keys.back();
  // The returns above leave t strictly between the first and last key times, so both next and the
  // key before it exist.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
  const ClipKey& a = *(next - 1);
  const ClipKey& b = *next;
  const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
  return {t, glm::mix(a.position, b.position, f), glm::mix(a.euler, b.euler, f), glm::mix(a.scale, b.scale, f)};
}

void ClipPlayer::play() {
  time_ = 0.0f;
  playing_ = true;
  apply();
}

void ClipPlayer::onFrame(float dt) {
  if (!playing_) return;
  time_ += dt;
  apply();
}

void ClipPlayer::apply() {
  const ClipKey pose = clip_.sample(time_);
  transform().localPosition = pose.position;
  transform().setLocalEuler(pose.euler);
  transform().localScale = pose.scale;
}

}  // namespace rc
