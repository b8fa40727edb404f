#pragma once
// A read-back frame: RGBA bytes with rows from the bottom (the screen's own origin), and its PNG file.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rc {

struct RgbaImage {
  glm::ivec2 size{0};
  std::vector<uint8_t> pixels;

  // The pixel at screen coordinates, origin lower-left.
  glm::u8vec4 at(int x, int y) const {
    const size_t i = (size_t(y) * size.x + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
};

// Writes the picture as a PNG, top row first; returns an error text, empty on success.
std::string writePng(const RgbaImage& image, const std::string& file);

}  // namespace rc
