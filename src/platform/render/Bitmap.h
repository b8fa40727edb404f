#pragma once
// A small RGBA picture painted on the CPU (premultiplied alpha, rows from the top), with shape fills by distance.
#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace rc {

class Bitmap {
public:
  Bitmap(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, glm::vec4(0.0f)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec4 at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

  // Lays a colour over one pixel with a coverage 0..1.
  void blend(int x, int y, glm::vec4 color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    const float a = color.a * std::min(coverage, 1.0f);
    glm::vec4& p = pixels_[size_t(y) * width_ + x];
    p = glm::vec4(glm::vec3(color) * a, a) + p * (1.0f - a);
  }

  // Fills the shape whose signed distance (pixels, negative inside) the function gives at pixel centres.
  template <class Distance>
  void fill(Distance distance, glm::vec4 color) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        blend(x, y, color, std::clamp(0.5f - distance(glm::vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f));
  }

  // Bytes in RGBA order, premultiplied, rows from the top.
  std::vector<uint8_t> bytes() const;

private:
  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;
};

// Signed distances used to paint sprites, in pixels.
namespace sdf {
float roundRect(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius);
float circle(glm::vec2 p, glm::vec2 center, float radius);
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A convex polygon given in either winding.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& corners);
}  // namespace sdf

}  // namespace rc
