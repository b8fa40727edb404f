#include "effects/RewardFlight.h"

#include <algorithm>
#include <cmath>
#include "effects/HalfSmooth.h"
#include "platform/core/Scene.h"

namespace {

constexpr int iconCount = 10;
// Each icon leaves this long after the one before it and flies this long.
constexpr float stagger = 0.05f;
constexpr float flight = 0.6f;
// The icons start in a ring this wide around the starting point, and bow this far out of the straight line.
constexpr float spread = 36.0f;
constexpr float bow = 60.0f;
// The golden angle sets the icons round the ring without any random draw.
constexpr float goldenAngle = 2.39996323f;

}  // namespace

void RewardFlight::onStart() {
  for (int i = 0; i < iconCount; ++i) {
    rc::Object& icon = scene().instantiate(IconPrefab, &transform());
    icons_.push_back(icon.get<rc::RectTransform>());
    const float angle = goldenAngle * static_cast<float>(i);
    const float reach = spread * std::sqrt((static_cast<float>(i) + 0.5f) / iconCount);
    starts_.push_back(from + reach * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  onFrame(0.0f);
}

void RewardFlight::onFrame(float dt) {
  time += dt;
  if (time >= stagger * (iconCount - 1) + flight) {
    scene().destroy(object());
    return;
  }
  for (size_t i = 0; i < icons_.size(); ++i) {
    if (!icons_[i]) continue;
    const float t = std::clamp((time - stagger * static_cast<float>(i)) / flight, 0.0f, 1.0f);
    const float along = HalfSmooth(0.0f, 1.0f, t);
    const glm::vec2 line = to - starts_[i];
    const glm::vec2 side = glm::length(line) > 1e-3f ? glm::vec2(-line.y, line.x) / glm::length(line) : glm::vec2(0.0f);
    icons_[i]->anchoredPosition = starts_[i] + line * along + side * (bow * std::sin(3.14159265f * along));
    // Each shrinks toward the counter and is gone once it lands.
    const float scale = 1.0f - 0.4f * along;
    icons_[i]->transform().localScale = glm::vec3(scale, scale, 1.0f);
    icons_[i]->object().setActive(t < 1.0f);
  }
}
