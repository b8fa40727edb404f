#pragma once
// The interface font: DejaVu Sans regular and bold, rasterised per pixel size into the atlas on first use; the
// faces and their measures are the ones a run without a window lays text out with.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/render/Artwork.h"
#include "platform/render/FontFaces.h"
#include "platform/gl/Atlas.h"

namespace rc {

class Bitmap;

// One rasterised glyph at one pixel size.
struct Glyph {
  AtlasRegion region;
  glm::ivec2 offset{0};  // from the pen on the baseline to the bitmap's top-left, y down
  float advance = 0.0f;
};

class Font : public TextPainter {
public:
  explicit Font(Atlas& atlas);
  ~Font();

  // Reads both faces; returns an error text, empty on success.
  std::string load(const std::string& regular = FontFaces::regularPath, const std::string& bold = FontFaces::boldPath);
  bool loaded() const { return faces_.loaded(); }
  const FontFaces& faces() const { return faces_; }

  FontMetrics metrics(bool bold, int pixelSize) const { return faces_.metrics(bold, pixelSize); }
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
  // The glyphs and kerning pairs of one face met so far.
  struct Cache {
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::unordered_map<uint64_t, int> kerns;
    uint64_t generation = 0;
  };

  Atlas& atlas_;
  FontFaces faces_;
  Cache caches_[2];
};

}  // namespace rc
