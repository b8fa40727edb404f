/*
 * Keeps the latest position of both fingers and measures their distance against the one begin
 * stored, so threshold and spread share the same starting point.
 */
#include "platform/ui/PinchGesture.h"

#include <algorithm>
#include <cmath>

namespace rc {

void PinchGesture::begin(int first, glm::vec2 firstAt, int second, glm::vec2 secondAt, float threshold) {
  active_ = true;
  counting_ = false;
  ids_[0] = first;
  ids_[1] = second;
  at_[0] = firstAt;
  at_[1] = secondAt;
  // Fingers that touch down on the same spot still spread from somewhere.
  startDistance_ = std::max(glm::length(secondAt - firstAt), 1.0f);
  threshold_ = threshold;
}

bool PinchGesture::move(int id, glm::vec2 at) {
  if (!has(id)) return false;
  at_[id == ids_[0] ? 0 : 1] = at;
  if (!counting_ && std::abs(glm::length(at_[1] - at_[0]) - startDistance_) >= threshold_) counting_ = true;
  return counting_;
}

// Fingers 100 pixels apart at the start and 150 now give 1.5; the floor of 1 keeps the ratio above
// zero when they meet.
float PinchGesture::spread() const { return std::max(glm::length(at_[1] - at_[0]), 1.0f) / startDistance_; }

}  // namespace rc
