#include "platform/physics/Physics.h"

#include <algorithm>
#include <limits>
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace rc {

// Slab test in the collider's own space; returns the entry distance along the local ray.
static bool hitBox(const BoxCollider& box, const Ray& worldRay, float maxDistance, RayHit& out) {
  const glm::mat4 toWorld = box.transform().worldMatrix();
  const glm::mat4 toLocal = glm::inverse(toWorld);
  const glm::vec3 o = glm::vec3(toLocal * glm::vec4(worldRay.origin, 1.0f));
  const glm::vec3 d = glm::vec3(toLocal * glm::vec4(worldRay.direction, 0.0f));
  const glm::vec3 lo = box.center - box.size * 0.5f;
  const glm::vec3 hi = box.center + box.size * 0.5f;
  float tMin = 0.0f;
  float tMax = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-9f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis];
    float t2 = (hi[axis] - o[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  const glm::vec3 point = glm::vec3(toWorld * glm::vec4(o + d * tMin, 1.0f));
  const float distance = glm::length(point - worldRay.origin);
  if (distance > maxDistance) return false;
  out = RayHit{&box.object(), box.object().tag, point, distance};
  return true;
}

std::vector<RayHit> raycastAll(const Scene& scene, const Ray& ray, float maxDistance) {
  std::vector<RayHit> hits;
  for (Component* c : scene.componentsOf<BoxCollider>()) {
    const auto* box = static_cast<const BoxCollider*>(c);
    if (!box->isActive()) continue;
    RayHit hit;
    if (hitBox(*box, ray, maxDistance, hit)) hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace rc
