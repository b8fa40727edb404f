#pragma once
// Ray casts against the box colliders of a scene.
#include <optional>
#include <string>
#include <vector>
#include "platform/physics/Camera.h"

namespace rc {

class Scene;
class Object;
class BoxCollider;

struct RayHit {
  Object* object = nullptr;
  std::string tag;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
};

// Where the ray enters the box within maxDistance, given the box's world matrix and its inverse: the one test
// every cast makes, for callers that keep the matrices of colliders that stand still.
std::optional<glm::vec3> rayEntersBox(const BoxCollider& box, const glm::mat4& toWorld, const glm::mat4& toLocal,
                                      const Ray& ray, float maxDistance);

// Every active collider hit within maxDistance, nearest first.
std::vector<RayHit> raycastAll(const Scene& scene, const Ray& ray, float maxDistance);

}  // namespace rc
