/*
 * Plain arithmetic on the speed: from rest, five quick taps reach the 1.1 cap.
 */
#include "boost/TapRules.h"

#include <algorithm>

namespace rules {

float speedAfterTap(float speed) { return std::clamp(speed + tapGain, 0.0f, tapCap); }

float speedAfterDrain(float speed, float dt) { return std::max(speed - tapDrainPerSecond * dt, 0.0f); }

}  // namespace rules
