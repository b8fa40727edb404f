#pragma once
// Draws images and text into screen rectangles through the quad batch: sprites by name, panels, glyph runs.
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <tuple>
#include "platform/render/Artwork.h"
#include "platform/gl/Atlas.h"
#include "platform/gl/Font.h"
#include "platform/gl/QuadBatch.h"
#include "platform/ui/Widgets.h"

namespace rc {

// How one image is drawn.
struct ImageStyle {
  std::string sprite;
  glm::vec4 color{1.0f};
  Image::Fill fillMethod = Image::Fill::Full;
  float fill = 1.0f;
  float cornerRadius = 0.0f;   // pixels, for plain panels
  float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit, for the shape rules of named sprites
  float grey = 0.0f;
  float angle = 0.0f;     // radians counter-clockwise about the pivot
  glm::vec2 pivot{0.0f};  // pixels
};

// How one block of text is drawn.
struct TextStyle {
  float pixelSize = 24.0f;
  bool bold = false;
  Label::Align align = Label::Align::Center;
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  // A rim of this colour and width in pixels around every glyph; alpha 0 draws none.
  glm::vec4 outline{0.0f};
  float outlineWidth = 0.0f;
};

class InterfaceDrawer {
public:
  // Largest glyph size rasterised; bigger text is scaled up from it.
  static constexpr int maxGlyphPixels = FontFaces::maxGlyphPixels;

  InterfaceDrawer(QuadBatch& batch, Atlas& atlas, Font& font) : batch_(batch), atlas_(atlas), font_(font) {}

  // The sprites drawn by name from now on; none: every sprite is a plain shape.
  void setArtwork(const Artwork* artwork);
  Font& font() { return font_; }

  void image(const ImageStyle& style, glm::vec2 min, glm::vec2 max, float depth = 0.0f);
  // Lines split at '\n', centred as a block in the rectangle, aligned left, centre or right.
  void text(const std::string& text, const TextStyle& style, glm::vec2 min, glm::vec2 max, float depth = 0.0f);

private:
  void outlineGlyph(Quad q, const TextStyle& style);
  void paintedImage(const ImageStyle& style, glm::vec2 min, glm::vec2 max, float depth);
  AtlasRegion spriteRegion(const std::string& name, glm::ivec2 pixels);

  QuadBatch& batch_;
  Atlas& atlas_;
  Font& font_;
  const Artwork* artwork_ = nullptr;
  std::map<std::tuple<std::string, int, int>, AtlasRegion> sprites_;
  uint64_t spritesGeneration_ = 0;
};

// Width in pixels of the widest line of a text drawn at a pixel size, as InterfaceDrawer::text lays it out.
float textBlockWidth(Font& font, const std::string& text, bool bold, float pixelSize);
// The pixel size at which a text fits a width: its own size when it fits, otherwise the largest whole size
// that does, but never below the smallest size allowed.
float fittedPixelSize(Font& font, const std::string& text, bool bold, float pixelSize, float smallest, float width);

// The painted size of a sprite drawn at a pixel size: rounded up to steps so small size changes reuse a picture.
glm::ivec2 spriteBucket(glm::vec2 pixels);

}  // namespace rc
