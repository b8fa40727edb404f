/*
 * Open arms the animation and sets the first scale; onFrame then steps it by elapsed seconds and
 * disarms it in the last phase.
 */
#include "effects/Popup.h"

#include <algorithm>
#include "platform/core/Object.h"

void Popup::Open() {
  openAnimFloat = 0.0f;
  openaAnimBool = true;
  transform().localScale = {0.9f, 0.9f, 1.0f};
}

void Popup::onFrame(float dt) {
  if (!openaAnimBool) return;
  openAnimFloat += dt;
  const float f = openAnimFloat;
  if (f < 0.1f) {
    // Ends at x 0.95 and z 1.05, exactly where the next phase begins.
    x = 0.9f + 0.5f * f;
    z = 0.9f + 1.5f * f;
  } else if (f < 0.2f) {
    x = 0.95f + (f - 0.1f);
    z = 1.05f - (f - 0.1f);
  } else if (f < 0.3f) {
    x = 1.05f - (f - 0.2f) / 2.0f;
    z = 0.95f + (f - 0.2f) / 2.0f;
  } else {
    x = 1.0f;
    z = 1.0f;
    openaAnimBool = false;
    openAnimFloat = 0.0f;
  }
  transform().localScale = {std::clamp(x, 0.9f, 1.05f), std::clamp(z, 0.9f, 1.05f), 1.0f};
}
