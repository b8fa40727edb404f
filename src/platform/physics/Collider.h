#pragma once
// A box that ray casts can hit; the hit reports the object's tag.
#include <glm/glm.hpp>
#include "platform/core/Component.h"

namespace rc {

class BoxCollider : public Component {
public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

}  // namespace rc
