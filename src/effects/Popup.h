#pragma once
// The squash-and-stretch opening of a panel.
#include "platform/core/Component.h"

class Popup : public rc::Component {
public:
  // The opening runs.
  bool openaAnimBool = false;
  // Seconds since the opening started.
  float openAnimFloat = 0.0f;
  // Horizontal and vertical scale of the panel.
  float x = 1.0f;
  float z = 1.0f;

  // Starts (or restarts) the opening from a slightly shrunk panel.
  void Open();
  // Steps the opening: wider and shorter, then the other way, then settled at 0.3 s.
  void onFrame(float dt) override;
};
