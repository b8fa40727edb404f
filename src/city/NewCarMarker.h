#pragma once
// Marks a car the player has just bought, so it is found at any zoom: a ring on the ground around it and an arrow
// bobbing over it, held at a readable size on screen, for a few seconds after the purchase.
#include "platform/core/Component.h"

class Car;

class NewCarMarker : public rc::Component {
public:
  // Seconds the mark stays after the purchase.
  static constexpr float showSeconds = 5.0f;
  // The least size of the ring on screen, as a share of the window's height.
  static constexpr float minScreenShare = 0.07f;

  // Seconds left to show the mark; 0 when hidden.
  float left = 0.0f;

  // Takes the car it marks (the parent's) and hides the mark.
  void onStart() override;
  // Shows the mark when the car is opened during play, then pulses, bobs and hides it.
  void onFrame(float dt) override;

private:
  void show(bool shown);

  Car* car_ = nullptr;
  // The car's state at the last frame, so a car owned at launch is not marked.
  bool wasOpened_ = false;
  bool seen_ = false;
};
