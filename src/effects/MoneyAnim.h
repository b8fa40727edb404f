#pragma once
// A burst of eight money icons that fly out from a purchase point, spin and fade in 0.4 s.
#include <glm/glm.hpp>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

class MoneyAnim : public rc::Component {
public:
  // Template of one money icon, an interface image.
  std::string BucksPrefab;
  // Seconds since the burst was made.
  float time = 0.0f;
  // The icons' rectangles, images, flight directions and spins in degrees, by icon.
  std::vector<rc::RectTransform*> buckses;
  std::vector<rc::Image*> images;
  std::vector<glm::vec2> dist;
  std::vector<float> rot;

  // Makes the icons and draws their directions and spins.
  void onStart() override;
  // Moves, turns and fades the icons; removes the burst at 0.4 s.
  void onFrame(float dt) override;
};
