#pragma once
// A pulse a button plays every 30 seconds to draw the eye.
#include "platform/core/Component.h"

class ButtonPop : public rc::Component {
public:
  // Seconds since the last pulse started; the scene may give a start value.
  float time = 0.0f;
  // A pulse runs.
  bool anim = false;
  // Progress of the pulse, 0 to 0.6.
  float animFloat = 0.0f;
  // Horizontal and vertical scale of the button.
  float x = 1.0f;
  float z = 1.0f;
  // Pulses by itself every 30 seconds; a button that pulses only when asked clears it.
  bool repeats = true;

  // Starts a pulse now, unless one runs.
  void Pulse();
  // Counts to the next pulse and steps a running one.
  void onFrame(float dt) override;
};
