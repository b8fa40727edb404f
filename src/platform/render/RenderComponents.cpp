#include "platform/render/RenderComponents.h"

#include "platform/core/Object.h"

namespace rc {

void Trail::onFrame(float dt) {
  for (auto& p : points_) p.age += dt;
  while (!points_.empty() && points_.front().age > time) points_.pop_front();
  if (!emitting || time <= 0.0f) return;
  const glm::vec3 here = transform().position();
  if (points_.empty() || glm::length(points_.back().position - here) > 0.05f) points_.push_back(Point{here, 0.0f});
}

void Animator::play(const std::string& state) {
  if (state == state_) return;
  state_ = state;
  time_ = 0.0f;
}

}  // namespace rc
