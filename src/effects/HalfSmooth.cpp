/*
 * Eases between two values along the upper half of a smoothstep.
 */
#include "effects/HalfSmooth.h"

#include <algorithm>

float HalfSmooth(float val1, float val2, float val) {
  const float t = std::clamp(0.5f * val + 0.5f, 0.0f, 1.0f);
  const float s = 3.0f * t * t - 2.0f * t * t * t;
  // At val 0, s is 0.5 and u is 0.
  const float u = std::clamp(2.0f * (s - 0.5f), 0.0f, 1.0f);
  return val1 + (val2 - val1) * u;
}
