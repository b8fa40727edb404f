#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace rc {

std::optional<glm::vec3> rayEntersBox(const BoxCollider& box, const glm::mat4& toWorld, const glm::mat4& toLocal,
                                      const Ray& worldRay, float maxDistance) {
  // Slab test in the collider's own space.
  const glm::vec3 o = glm::vec3(toLocal * glm::vec4(worldRay.origin, 1.0f));
  const glm::vec3 d = glm::vec3(toLocal * glm::vec4(worldRay.direction, 0.0f));
  const glm::vec3 lo = box.center - box.size * 0.5f;
  const glm::vec3 hi = box.center + box.size * 0.5f;
  float tMin = 0.0f;
  float tMax = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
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
  if (glm::length(point - worldRay.origin) > maxDistance) return std::nullopt;
  return point;
}

// Whether the ray surely passes the box by: it misses, with room to spare, a ball round the box, or meets it only
// beyond maxDistance. A squashed box (scale near nothing) is never ruled out here, and goes to the full test.
static bool passesWellClear(const BoxCollider& box, const glm::mat4& toWorld, const Ray& ray, float maxDistance) {
  const glm::mat3 axes(toWorld);
  if (std::abs(glm::determinant(axes)) < 1e-6f) return false;
  const glm::vec3 half = box.size * 0.5f;
  const float radius = std::abs(half.x) * glm::length(axes[0]) + std::abs(half.y) * glm::length(axes[1]) +
                       std::abs(half.z) * glm::length(axes[2]);
  const float margin = radius * 1e-3f + 1e-3f;
  const glm::vec3 toCentre = glm::vec3(toWorld * glm::vec4(box.center, 1.0f)) - ray.origin;
  const float along = std::max(glm::dot(toCentre, ray.direction) / glm::dot(ray.direction, ray.direction), 0.0f);
  if (glm::length(toCentre - ray.direction * along) > radius + margin) return true;
  return glm::length(toCentre) - radius > maxDistance + margin;
}

std::vector<RayHit> raycastAll(const Scene& scene, const Ray& ray, float maxDistance) {
  std::vector<RayHit> hits;
  for (Component* c : scene.componentsOf<BoxCollider>()) {
    const auto* box = static_cast<const BoxCollider*>(c);
    if (!box->isActive()) continue;
    const glm::mat4 toWorld = box->transform().worldMatrix();
    // Most of the level's boxes lie far off the ray: ruled out before the matrix is inverted.
    if (passesWellClear(*box, toWorld, ray, maxDistance)) continue;
    if (auto point = rayEntersBox(*box, toWorld, glm::inverse(toWorld), ray, maxDistance))
      hits.push_back(RayHit{&box->object(), box->object().tag, *point, glm::length(*point - ray.origin)});
  }
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace rc
