/*
 * Ages a trail's points, dropping expired ones from the front where the oldest stand, and switches
 * an animator's state, restarting its time only when the state changes.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/Object.h"

namespace rc {

void Trail::onFrame(float dt) {
  clock_ += dt;
  while (!points_.empty() && ageOf(points_.front()) > time) points_.pop_front();
  if (!emitting || time <= 0.0f) return;
  const glm::vec3 here = transform().position();
  if (points_.empty() || glm::length(points_.back().position - here) > 0.05f) points_.push_back(Point{here, clock_});
}

void Animator::play(const std::string& state) {
  if (state == state_) return;
  state_ = state;
  time_ = 0.0f;
}

}  // namespace rc
