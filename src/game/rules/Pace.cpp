/*
 * Turns frame time, shop levels and the tapped-up speed into steps for cars and walkers.
 */
#include "game/rules/Pace.h"

#include <algorithm>

namespace rules {

float carProgress(float dt, int level, float speed, float boostLimit) {
  const float l = static_cast<float>(level);
  const float s = std::clamp(speed, 0.0f, 1.0f);
  // At full speed the last factor equals boostLimit x 1.5: a limit of 2 triples the pace.
  return dt * 0.33f * (1.0f + 5.0f * l / 2600.0f) * (1.0f + s * (boostLimit * 1.5f - 1.0f));
}

float walkStep(float dt, bool run, int walkLevel, float speed, float boostLimit) {
  const float r = run ? 1.5f : 1.0f;
  const float upgrade = static_cast<float>(walkLevel);
  const float s = std::clamp(speed, 0.0f, 1.0f);
  // Here full speed multiplies by boostLimit itself.
  return dt * r * (0.5f + 0.1f * upgrade) * (1.0f + s * (boostLimit - 1.0f));
}

}  // namespace rules
