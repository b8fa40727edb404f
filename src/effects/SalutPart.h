#pragma once
// One firework particle: flies a parabola to one side, spins, grows, fades and is gone after 6 s.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

class SalutPart : public rc::Component {
public:
  // Its own image and rectangle.
  rc::Image* image = nullptr;
  rc::RectTransform* rt = nullptr;
  // Flies to the right of the emitter when true, to the left otherwise.
  bool isLeft = true;
  // The confetti pictures it may show, set by the template; the one shown follows its drawn reach, so the choice
  // takes no draw of its own.
  std::vector<std::string> ConfettiSprites;
  // Spin speed in degrees per second, reach, height and the two time warps, drawn at start-up.
  float randomRot = 0.0f;
  float maxX = 0.0f;
  float maxY = 0.0f;
  float timeScale = 0.0f;
  float timeScale2 = 0.0f;
  // Age in seconds, and the warped age that drives the flight.
  float timer = 0.0f;
  float timer1 = 0.0f;

  // Draws the flight and starts invisible.
  void onStart() override;
  // Moves, spins, grows and fades the particle.
  void onFrame(float dt) override;
};
