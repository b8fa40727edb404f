/*
 * Converts the float picture to bytes and supplies the signed distances that Bitmap::fill turns
 * into coverage, with a soft edge one pixel wide around distance zero.
 */
#include "platform/render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace rc {

// Values are clamped first so that they fit a byte, then rounded: 0.5 becomes 128.
std::vector<uint8_t> Bitmap::bytes() const {
  std::vector<uint8_t> out(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i)
    for (int c = 0; c < 4; ++c)
      out[i * 4 + c] = static_cast<uint8_t>(std::lround(std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255.0f));
  return out;
}

namespace sdf {

float roundRect(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius) {
  radius = std::min(radius, std::min(half.x, half.y));
  // Measures from a rectangle shrunk by the radius, then takes the radius off again, which rounds
  // the corners. At the centre of half size (10, 5) with radius 2, q is (-8, -3) and the result
  // -5.
  const glm::vec2 q = glm::abs(p - center) - half + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float circle(glm::vec2 p, glm::vec2 center, float radius) { return glm::length(p - center) - radius; }

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 pa = p - a, ba = b - a;
  // The clamp gives the line round ends, and the lower limit on the divisor turns a segment of no
  // length into a circle.
  const float t = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * t) - radius;
}

float polygon(glm::vec2 p, const std::vector<glm::vec2>& corners) {
  float area = 0.0f;
  for (size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign of the area tells the winding, so the edge normals point outwards either way.
  const float side = area >= 0.0f ? 1.0f : -1.0f;
  float d = -1e9f;
  for (size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    const glm::vec2 edge = glm::normalize(b - a);
    const glm::vec2 outward = side * glm::vec2(edge.y, -edge.x);
    d = std::max(d, glm::dot(p - a, outward));
  }
  return d;
}

}  // namespace sdf

}  // namespace rc
