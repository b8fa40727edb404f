#include "rewards/PickupPlace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"

namespace {

// A pickup this far from a lot's edge does not overhang it.
constexpr float footRadius = 1.0f;
constexpr float ringStep = 0.75f;
constexpr float farthestRing = 40.0f;
constexpr int pointsPerRing = 24;
// The spacing, in viewport units, of the points tried across the window when nothing near the drop shows.
constexpr float viewStep = 0.05f;

// The ground under a point from straight above, if it is the map's and no building's: where the pickup stands.
std::optional<glm::vec3> clearGround(const rc::Scene& scene, glm::vec2 at) {
  const rc::Ray down{{at.x, 200.0f, at.y}, {0.0f, -1.0f, 0.0f}};
  std::optional<glm::vec3> ground;
  for (const rc::RayHit& hit : rc::raycastAll(scene, down, 400.0f)) {
    // A building anywhere along the ray rules the point out, even after a map hit, so the loop
    // runs through all hits.
    if (hit.tag == buildingTag) return std::nullopt;
    if (hit.tag == "map" && !ground) ground = hit.point;
  }
  return ground;
}

// Open at the point and a foot's reach around it.
bool openFoot(const PickupGround& ground, glm::vec2 at) {
  if (!ground.openAt(at)) return false;
  for (glm::vec2 side : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
    if (!ground.openAt(at + side * footRadius)) return false;
  return true;
}

}  // namespace

std::optional<glm::vec3> clearOfBuildings(const rc::Scene& scene, const PickupGround& ground, glm::vec3 point,
                                          const std::function<bool(glm::vec2)>& seen) {
  const glm::vec2 at(point.x, point.z);
  if (openFoot(ground, at) && seen(at)) return point;
  for (float radius = ringStep; radius <= farthestRing; radius += ringStep)
    for (int i = 0; i < pointsPerRing; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / pointsPerRing;
      const glm::vec2 spot = at + radius * glm::vec2(std::cos(angle), std::sin(angle));
      if (openFoot(ground, spot) && seen(spot)) return clearGround(scene, spot);
    }
  return std::nullopt;
}

std::optional<glm::vec3> openInView(const PickupGround& ground, const rc::Camera& camera, glm::ivec2 screen,
                                    glm::vec2 near, glm::vec2 roomMin, glm::vec2 roomMax,
                                    const std::function<bool(glm::vec2)>& seen) {
  std::vector<glm::vec2> points;
  for (float y = roomMin.y + viewStep / 2.0f; y < roomMax.y; y += viewStep)
    for (float x = roomMin.x + viewStep / 2.0f; x < roomMax.x; x += viewStep) points.push_back({x, y});
  std::stable_sort(points.begin(), points.end(),
                   [&](glm::vec2 a, glm::vec2 b) { return glm::distance(a, near) < glm::distance(b, near); });
  for (glm::vec2 point : points) {
    const rc::Ray ray = camera.viewportPointToRay(point, screen);
    if (ray.direction.y > -1e-3f) continue;
    // Where the ray meets the ground's top; the ground test then says whether it is the map's.
    const glm::vec3 at = ray.at(-ray.origin.y / ray.direction.y);
    if (openFoot(ground, {at.x, at.z}) && seen({at.x, at.z})) return at;
  }
  return std::nullopt;
}

float PickupSize::scaleFor(float pixelsPerUnit, float screenHeight) const {
  const float pixels = width * pixelsPerUnit;
  if (pixels <= 0.0f) return 1.0f;
  const float lo = minScreenShare * screenHeight, hi = maxScreenShare * screenHeight;
  // If the lower limit is 80 pixels, a pickup 50 pixels wide gets scale 1.6; one within the limits
  // gets 1.
  return std::clamp(pixels, lo, hi) / pixels;
}

void PickupSize::fit() {
  const rc::Object* cameraObject = scene().mainCamera();
  const rc::Camera* camera = cameraObject ? cameraObject->get<rc::Camera>() : nullptr;
  if (!camera) return;
  const glm::vec3 eye = cameraObject->transform.position();
  const float depth = glm::dot(transform().position() - eye, cameraObject->transform.forward());
  // Behind the camera or before its near plane the projection has no meaning, so the scale stays
  // as it was.
  if (depth <= camera->nearPlane) return;
  const float screenHeight = static_cast<float>(app().screenSize.y);
  // Pixels per world unit at depth one: a 1000-pixel screen with a 60 degree view gives about 866,
  // so 86.6 at depth 10.
  const float focal = screenHeight / (2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
  transform().localScale = glm::vec3(scaleFor(focal / depth, screenHeight));
}
