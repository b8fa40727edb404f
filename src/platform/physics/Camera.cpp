/*
 * Converts between world points, screen pixels and viewport points with matrices computed afresh
 * from the object's transform on each call. Both directions use the same view and projection, so a
 * lens shift affects rays and projected points alike.
 */
#include "platform/physics/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include "platform/core/Object.h"

namespace rc {

// Left-handed: the camera looks along its local +Z with local +Y up. Scale is not used.
glm::mat4 Camera::view() const {
  const glm::vec3 eye = transform().position();
  const glm::quat rot = transform().rotation();
  return glm::lookAtLH(eye, eye + rot * glm::vec3(0, 0, 1), rot * glm::vec3(0, 1, 0));
}

glm::mat4 Camera::projection(glm::ivec2 screen) const {
  // At least one pixel each way, so a screen of zero size does not divide by zero.
  const float aspect = static_cast<float>(std::max(screen.x, 1)) / static_cast<float>(std::max(screen.y, 1));
  const glm::mat4 lens = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
  if (lensShift == glm::vec2(0.0f)) return lens;
  // Multiplied on the left, the shift is scaled by w and the later division cancels that, so near
  // and far points move equally.
  return glm::translate(glm::mat4(1.0f), glm::vec3(lensShift, 0.0f)) * lens;
}

glm::vec2 Camera::viewportToScreenPoint(glm::vec2 viewport, glm::ivec2 screen) const {
  // With a rectangle from (100, 0) to (300, 200), viewport (0.5, 0.5) names pixel (200, 100).
  if (viewportMax.x <= viewportMin.x || viewportMax.y <= viewportMin.y) return viewport * glm::vec2(screen);
  return viewportMin + viewport * (viewportMax - viewportMin);
}

Ray Camera::viewportPointToRay(glm::vec2 viewport, glm::ivec2 screen) const {
  return screenPointToRay(viewportToScreenPoint(viewport, screen), screen);
}

Ray Camera::screenPointToRay(glm::vec2 pixel, glm::ivec2 screen) const {
  const glm::mat4 inverse = glm::inverse(projection(screen) * view());
  const glm::vec2 ndc = pixel / glm::vec2(std::max(screen.x, 1), std::max(screen.y, 1)) * 2.0f - 1.0f;
  // Depths -1 and 1 are the near and far planes in this projection, so the ray starts on the near
  // plane, not at the eye.
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, glm::ivec2 screen) const {
  const glm::vec4 viewPos = view() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projection(screen) * viewPos;
  // A point level with the camera has w near 0, which must not be divided by. Behind the camera x
  // and y come out mirrored, so callers need to check the sign of z.
  if (std::abs(clip.w) < 1e-6f) clip.w = 1e-6f;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return glm::vec3((ndc * 0.5f + 0.5f) * glm::vec2(screen), viewPos.z);
}

}  // namespace rc
