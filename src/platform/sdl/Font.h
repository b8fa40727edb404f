#pragma once
// The interface font: DejaVu Sans regular and bold, rasterised per pixel size into the atlas on first use.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/render/Artwork.h"
#include "platform/sdl/Atlas.h"

namespace rc {

class Bitmap;

// One rasterised glyph at one pixel size.
struct Glyph {
  AtlasRegion region;
  glm::ivec2 offset{0};  // from the pen on the baseline to the bitmap's top-left, y down
  float advance = 0.0f;
};

// Vertical measures of a face at one pixel size.
struct FontMetrics {
  float ascent = 0.0f;
  float descent = 0.0f;  // negative
  float lineHeight = 0.0f;
};

class Font : public TextPainter {
public:
  static constexpr const char* regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit Font(Atlas& atlas);
  ~Font();

  // Reads both faces; returns an error text, empty on success.
  std::string load(const std::string& regular = regularPath, const std::string& bold = boldPath);
  bool loaded() const { return faces_[0] != nullptr; }

  FontMetrics metrics(bool bold, int pixelSize) const;
  // The glyph in the atlas; rasterised on first use at this size.
  const Glyph& glyph(bool bold, int pixelSize, uint32_t codepoint);
  // The extra advance between two characters, in pixels.
  float kerning(bool bold, int pixelSize, uint32_t left, uint32_t right);
  // Width of one line of codepoints, in pixels.
  float lineWidth(bool bold, int pixelSize, const std::vector<uint32_t>& line);
  // Paints a line of text into a sprite picture, centred on a point (pixels, y down).
  void paintLine(Bitmap& target, const std::string& text, bool bold, int pixelSize, glm::vec2 center,
                 glm::vec4 color) override;

private:
  struct Face;
  static std::unique_ptr<Face> readFace(const std::string& path, std::string& error);
  Face& face(bool bold) const { return *faces_[bold && faces_[1] ? 1 : 0]; }

  Atlas& atlas_;
  std::unique_ptr<Face> faces_[2];
};

// Splits UTF-8 text into lines of codepoints at '\n'; bad bytes become U+FFFD.
std::vector<std::vector<uint32_t>> splitLines(const std::string& text);

}  // namespace rc
