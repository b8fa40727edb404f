#pragma once
// A perspective camera on its object's transform, with rays through screen and viewport points.
#include <glm/glm.hpp>
#include "platform/core/Component.h"

namespace rc {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 at(float t) const { return origin + direction * t; }
};

class Camera : public Component {
public:
  // Vertical field of view in degrees.
  float fieldOfView = 40.0f;
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  // Slides the picture across the screen without turning the camera, in halves of the screen: (1, 0) moves it
  // right by half the screen's width.
  glm::vec2 lensShift{0.0f};
  glm::vec4 clearColor{0.55f, 0.78f, 0.85f, 1.0f};
  // The screen rectangle, in pixels from the lower-left, that viewport coordinates span: the whole screen while
  // it is empty. The picture still fills the screen; this only says which pixels a viewport point names.
  glm::vec2 viewportMin{0.0f};
  glm::vec2 viewportMax{0.0f};

  glm::mat4 view() const;
  glm::mat4 projection(glm::ivec2 screen) const;
  // Screen pixels with the origin at the lower-left corner.
  Ray screenPointToRay(glm::vec2 pixel, glm::ivec2 screen) const;
  // Viewport coordinates 0..1 of the viewport rectangle, with the origin at its lower-left corner.
  Ray viewportPointToRay(glm::vec2 viewport, glm::ivec2 screen) const;
  // The screen pixel a viewport point names.
  glm::vec2 viewportToScreenPoint(glm::vec2 viewport, glm::ivec2 screen) const;
  // Pixels from the lower-left, and the distance in front of the camera (negative behind it).
  glm::vec3 worldToScreenPoint(glm::vec3 world, glm::ivec2 screen) const;
};

}  // namespace rc
