#pragma once
// The meter burst: five coloured sparks that fly out from the bar's level and fade in 0.4 s.
#include <glm/glm.hpp>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

class ShkalaAnim : public rc::Component {
public:
  // Template of one spark, a small image.
  std::string ShalaPrefab;
  // Seconds since the burst began.
  float time = 0.0f;
  // The sparks' rectangles, flight directions (unit length) and images.
  std::vector<rc::RectTransform*> sparks;
  std::vector<glm::vec2> dist;
  std::vector<rc::Image*> images;
  // The sparks' colour, set by the maker before the first frame.
  glm::vec4 col{1.0f};

  // Makes the sparks in col and draws their directions.
  void onStart() override;
  // Moves and fades the sparks; removes the burst at 0.4 s.
  void onFrame(float dt) override;
};
