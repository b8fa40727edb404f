#pragma once
// The floating "+ amount" label that rises over a paying car and fades.
#include <glm/glm.hpp>
#include "platform/core/Component.h"
#include "platform/render/RenderComponents.h"

class Bucks : public rc::Component {
public:
  // The coin icon on child 0.
  rc::SpriteRenderer* sr = nullptr;
  // The text on child 1.
  rc::TextMesh* tm = nullptr;
  // The paying car's world x and z.
  glm::vec2 pos{0.0f};
  // Seconds since rising began; a negative start delays the label.
  float time = 0.0f;

  // Finds the icon and the text and puts the label over the paying car.
  void onStart() override;
  // Rises and fades for one second, then removes itself.
  void onFrame(float dt) override;
};
