/*
 * Squashes and stretches a button for about 0.4 seconds, started by Pulse or by the 30-second
 * count, then sets its scale back to exactly 1.
 */
#include "effects/ButtonPop.h"

#include "platform/core/Object.h"

void ButtonPop::Pulse() {
  if (anim) return;
  anim = true;
  time = 0.0f;
  animFloat = 0.0f;
}

void ButtonPop::onFrame(float dt) {
  time += dt;
  if (repeats && time >= 30.0f) {
    anim = true;
    time = 0.0f;
    animFloat = 0.0f;
  }
  if (!anim) return;
  animFloat += dt * 1.5f;
  const float a = animFloat;
  if (a < 0.3f) {
    x = 1.0f - a;
    z = 1.0f + a;
  } else if (a < 0.5f) {
    // Maps 0.3..0.5 onto 0..0.4: at 0.4, b is 0.2, so x is 0.9 and z 1.1.
    const float b = (a - 0.3f) * 0.4f / 0.2f;
    x = 0.7f + b;
    z = 1.3f - b;
  } else if (a < 0.6f) {
    const float b = a - 0.5f;
    x = 1.1f - b;
    z = 0.9f + b;
  } else {
    x = 1.0f;
    z = 1.0f;
    anim = false;
    animFloat = 0.0f;
  }
  transform().localScale = {x, z, 1.0f};
}
