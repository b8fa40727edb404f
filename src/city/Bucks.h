#pragma once
// The floating "+ amount" label that rises over a paying car and fades.
#include <glm/glm.hpp>
#include "platform/core/Component.h"
#include "platform/render/RenderComponents.h"

class Bucks : public rc::Component {
public:
  rc::SpriteRenderer* sr = nullptr;
  rc::TextMesh* tm = nullptr;
  glm::vec2 pos{0.0f};
  float time = 0.0f;

  void onStart() override;
  void onFrame(float dt) override;
};
