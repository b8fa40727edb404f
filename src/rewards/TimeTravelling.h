#pragma once
// The clock that spins for three seconds between paying for a time travel and showing its earnings.
#include "platform/core/Component.h"
#include "rewards/TimeTravelHost.h"

class TimeTravelling : public rc::Component {
public:
  // The three hands of the clock, set in the scene.
  rc::Transform* stick0 = nullptr;
  rc::Transform* stick1 = nullptr;
  rc::Transform* stick2 = nullptr;
  // The game, set in the scene.
  TimeTravelHost* gc = nullptr;
  // The animation is running.
  bool animBool = false;
  // Seconds since the animation started.
  float animFloat = 0.0f;

  // Puts the hands at their start and starts the spin.
  void Animate();
  // Turns the hands; after three seconds resets them and opens the earnings panel.
  void onFrame(float dt) override;

private:
  void SetHands(float z0, float z1, float z2);
};
