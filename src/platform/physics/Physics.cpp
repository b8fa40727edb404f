/*
 * Finds where rays enter box colliders. raycastAll gives each active box's matrices to
 * rayEntersBox, which tests in the box's own space, where its sides line up with the axes, and
 * returns a world point.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <limits>
#include <optional>
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace rc {

std::optional<glm::vec3> rayEntersBox(const BoxCollider& box, const glm::mat4& toWorld, const glm::mat4& toLocal,
                                      const Ray& worldRay, float maxDistance) {
  // Slab test in the collider's own space.
  const glm::vec3 o = glm::vec3(toLocal * glm::vec4(worldRay.origin, 1.0f));
  // The 0 keeps translation out of the direction. It is not normalised, so t means the same along
  // the local and the world ray.
  const glm::vec3 d = glm::vec3(toLocal * glm::vec4(worldRay.direction, 0.0f));
  const glm::vec3 lo = box.center - box.size * 0.5f;
  const glm::vec3 hi = box.center + box.size * 0.5f;
  // Starting at 0 drops boxes behind the ray and makes a ray that starts inside hit at its own
  // origin.
  float tMin = 0.0f;
  float tMax = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of sides hits only if it starts between them; dividing would
    // blow up.
    if (std::abs(d[axis]) < 1e-9f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis];
    float t2 = (hi[axis] - o[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  const glm::vec3 point = glm::vec3(toWorld * glm::vec4(o + d * tMin, 1.0f));
  // Measured in world space, since the box's scale would distort a local length.
  if (glm::length(point - worldRay.origin) > maxDistance) return std::nullopt;
  return point;
}

std::vector<RayHit> raycastAll(const Scene& scene, const Ray& ray, float maxDistance) {
  std::vector<RayHit> hits;
  for (Component* c : scene.componentsOf<BoxCollider>()) {
    const auto* box = static_cast<const BoxCollider*>(c);
    if (!box->isActive()) continue;
    const glm::mat4 toWorld = box->transform().worldMatrix();
    if (auto point = rayEntersBox(*box, toWorld, glm::inverse(toWorld), ray, maxDistance))
      hits.push_back(RayHit{&box->object(), box->object().tag, *point, glm::length(*point - ray.origin)});
  }
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace rc
