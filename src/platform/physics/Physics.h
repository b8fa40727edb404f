#pragma once
// Ray casts against the box colliders of a scene.
#include <string>
#include <vector>
#include "platform/physics/Camera.h"

namespace rc {

class Scene;
class Object;

struct RayHit {
  Object* object = nullptr;
  std::string tag;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
};

// Every active collider hit within maxDistance, nearest first.
std::vector<RayHit> raycastAll(const Scene& scene, const Ray& ray, float maxDistance);

}  // namespace rc
