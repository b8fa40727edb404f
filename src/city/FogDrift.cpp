#include "city/FogDrift.h"

#include <cmath>

#include "platform/core/Object.h"

void FogDrift::onStart() {
  for (size_t i = 0; i < object().childCount(); ++i) places_.push_back(object().child(i).transform.localPosition);
}

void FogDrift::onFrame(float dt) {
  time_ += dt;
  // A share of the puffs moves each frame, in turn: a bank holds a thousand and more, and each one's step is far
  // too small to show. The cover (child 0) stays put; it is what keeps the level hidden.
  turn_ = (turn_ + 1) % puffsInTurn;
  for (size_t i = 1 + turn_; i < object().childCount() && i < places_.size(); i += puffsInTurn) {
    const float n = static_cast<float>(i);
    const float speed = 6.2831853f / slowestLoop * (1.0f + 0.6f * std::fmod(n * 0.618034f, 1.0f));
    const float phase = n * 2.399963f;
    const glm::vec3 stray(std::sin(time_ * speed + phase), 0.4f * std::sin(time_ * speed * 0.7f + phase * 1.3f),
                          std::cos(time_ * speed * 0.9f + phase));
    object().child(i).transform.localPosition = places_[i] + stray * reach;
  }
}
