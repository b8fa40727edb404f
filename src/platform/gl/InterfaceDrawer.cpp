/*
 * Turns requests for images and text into quads for the shared batch. An image becomes either a
 * picture, painted once per name and size step and then reused from the atlas, or a plain shape
 * with rounded corners and perhaps a rim. Text is split into lines, centred as a block and added
 * glyph by glyph, any outline first. The free functions measure by the same size rules the drawing
 * uses, so the two must change together.
 */
#include "platform/gl/InterfaceDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Bitmap.h"

namespace rc {

namespace {

// Rounds up in steps of 4 up to 64, of 8 up to 256 and of 32 beyond, never past 1024: 61 gives 64,
// 65 gives 72 and 300 gives 320. Taking off 0.01 first keeps float noise such as 64.004 from
// reaching the next step.
int bucket(float pixels) {
  const int n = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
  const int step = n <= 64 ? 4 : n <= 256 ? 8 : 32;
  return std::min(((n + step - 1) / step) * step, 1024);
}

// A quad over min..max in the style's colour, fill and turn; painted or plain is for the caller.
Quad styledQuad(const ImageStyle& style, glm::vec2 min, glm::vec2 max, float depth) {
  Quad q;
  q.min = min;
  q.max = max;
  q.depth = depth;
  q.color = style.color;
  q.fillMethod = style.fillMethod;
  q.fill = style.fill;
  q.grey = style.grey;
  q.angle = style.angle;
  q.pivot = style.pivot;
  return q;
}

}  // namespace

glm::ivec2 spriteBucket(glm::vec2 pixels) { return {bucket(pixels.x), bucket(pixels.y)}; }

float textBlockWidth(Font& font, const std::string& text, bool bold, float pixelSize) {
  if (!font.loaded() || pixelSize < 1.0f) return 0.0f;
  // Sizes round to the whole size that is rasterised, so 24.4 measures as 24; only above
  // maxGlyphPixels does a scale make up the rest. InterfaceDrawer::text picks its size the same
  // way.
  const int pixels = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, InterfaceDrawer::maxGlyphPixels);
  const float scale = pixelSize > InterfaceDrawer::maxGlyphPixels ? pixelSize / InterfaceDrawer::maxGlyphPixels : 1.0f;
  float width = 0.0f;
  for (const auto& line : splitLines(text)) width = std::max(width, font.lineWidth(bold, pixels, line) * scale);
  return width;
}

float fittedPixelSize(Font& font, const std::string& text, bool bold, float pixelSize, float smallest, float width) {
  const float natural = textBlockWidth(font, text, bold, pixelSize);
  // Past this test the text is too wide, so the guess below shrinks it: 40 px text that is 500
  // wide starts at 24 for a width of 300.
  if (natural <= width || pixelSize <= smallest) return pixelSize;
  // Glyphs are rasterised at whole sizes, so step down whole sizes from the proportional guess.
  float size = std::max(smallest, std::floor(pixelSize * width / natural));
  while (size - 1.0f >= smallest && textBlockWidth(font, text, bold, size) > width) size -= 1.0f;
  // The text can still be too wide here, since no step goes below smallest.
  return size;
}

void InterfaceDrawer::setArtwork(const Artwork* artwork) {
  // Pictures painted by another game's artwork must not be reused.
  if (artwork != artwork_) sprites_.clear();
  artwork_ = artwork;
}

AtlasRegion InterfaceDrawer::spriteRegion(const std::string& name, glm::ivec2 pixels) {
  if (spritesGeneration_ != atlas_.generation()) {
    sprites_.clear();
    spritesGeneration_ = atlas_.generation();
  }
  const auto key = std::make_tuple(name, pixels.x, pixels.y);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  Bitmap picture(pixels.x, pixels.y);
  artwork_->paint(name, picture, font_);
  const std::vector<uint8_t> bytes = picture.bytes();
  const AtlasRegion region = atlas_.add(pixels, bytes.data());
  // The generation can also move on while painting or adding. The older regions are then dropped,
  // and the new one is stored after the clear so that it survives.
  if (spritesGeneration_ != atlas_.generation()) {
    sprites_.clear();
    spritesGeneration_ = atlas_.generation();
  }
  return sprites_[key] = region;
}

void InterfaceDrawer::paintedImage(const ImageStyle& style, glm::vec2 min, glm::vec2 max, float depth) {
  const AtlasRegion region = spriteRegion(style.sprite, spriteBucket(max - min));
  Quad q = styledQuad(style, min, max, depth);
  q.textured = true;
  // Half a texel in, so linear filtering never reads the neighbours.
  q.uvTop = Atlas::uv(region.origin) + glm::vec2(0.5f / Atlas::side);
  q.uvBottom = Atlas::uv(region.origin + region.size) - glm::vec2(0.5f / Atlas::side);
  batch_.add(q);
}

void InterfaceDrawer::image(const ImageStyle& style, glm::vec2 min, glm::vec2 max, float depth) {
  if (style.color.a <= 0.0f || max.x - min.x < 0.5f || max.y - min.y < 0.5f) return;
  static const Artwork none;
  const Artwork& art = artwork_ ? *artwork_ : none;
  if (art.isPainted(style.sprite)) return paintedImage(style, min, max, depth);
  const PlainShape shape = art.shape(style.sprite);
  Quad q = styledQuad(style, min, max, depth);
  if (shape.circle) {
    const glm::vec2 center = (min + max) * 0.5f;
    const float half = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    q.min = center - half;
    q.max = center + half;
  }
  const float shorter = std::min(q.max.x - q.min.x, q.max.y - q.min.y);
  // A named sprite's radius follows its shorter side up to a limit in canvas units: a side of 80
  // at a fraction of 0.25 gives 20, but a maxRadius of 8 at 2 pixels per unit holds it to 16.
  q.cornerRadius = style.sprite.empty()
                       ? style.cornerRadius
                       : std::min(shorter * shape.cornerFraction, shape.maxRadius * style.pixelsPerUnit);
  if (shape.edge > 0.0f && shape.edgeColor.a > 0.0f) {
    // The rim lies under the face, as much wider as it is thick, and fades with it.
    Quad rim = q;
    const float width = std::max(1.0f, shape.edge * style.pixelsPerUnit);
    rim.min -= width;
    rim.max += width;
    rim.cornerRadius = q.cornerRadius + width;
    // The rim stays whole even where the face is only partly filled.
    rim.fillMethod = Image::Fill::Full;
    rim.color = glm::vec4(glm::vec3(shape.edgeColor), shape.edgeColor.a * style.color.a);
    batch_.add(rim);
  }
  batch_.add(q);
}

// The glyph drawn shifted round a circle in the rim colour, under the glyph itself.
void InterfaceDrawer::outlineGlyph(Quad q, const TextStyle& style) {
  constexpr int steps = 12;
  const Quad glyph = q;
  q.color = style.outline;
  for (int i = 0; i < steps; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / steps;
    const glm::vec2 shift = glm::vec2(std::cos(angle), std::sin(angle)) * style.outlineWidth;
    q.min = glyph.min + shift;
    q.max = glyph.max + shift;
    batch_.add(q);
  }
}

void InterfaceDrawer::text(const std::string& text, const TextStyle& style, glm::vec2 min, glm::vec2 max, float depth) {
  if (!font_.loaded() || text.empty() || style.color.a <= 0.0f || style.pixelSize < 1.0f) return;
  const int pixels = std::clamp(static_cast<int>(std::lround(style.pixelSize)), 1, maxGlyphPixels);
  const float scale = style.pixelSize > maxGlyphPixels ? style.pixelSize / maxGlyphPixels : 1.0f;
  const FontMetrics m = font_.metrics(style.bold, pixels);
  const auto lines = splitLines(text);
  const float lineHeight = m.lineHeight * scale;
  // Two lines with line height 30, ascent 22 and descent -6 make a block of 58. In a rectangle
  // from 0 to 100 its top is at 79 and the baselines fall at 57 and 27.
  const float blockHeight = lineHeight * (lines.size() - 1) + (m.ascent - m.descent) * scale;
  const float top = (min.y + max.y) * 0.5f + blockHeight * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    const float width = font_.lineWidth(style.bold, pixels, line) * scale;
    float pen = style.align == Label::Align::Left    ? min.x
                : style.align == Label::Align::Right ? max.x - width
                                                     : (min.x + max.x - width) * 0.5f;
    // Whole pixels keep unscaled glyphs crisp.
    const float baseline = std::round(top - m.ascent * scale - lineHeight * i);
    pen = std::round(pen);
    for (size_t k = 0; k < line.size(); ++k) {
      const Glyph& g = font_.glyph(style.bold, pixels, line[k]);
      if (g.region.size.x > 0 && g.region.size.y > 0) {
        Quad q;
        // The glyph's offset runs down from the baseline while the screen's y runs up: an offset
        // of -20 with a height of 24 puts the quad from 4 below the baseline to 20 above it.
        q.min = {std::round(pen + g.offset.x * scale), baseline - (g.offset.y + g.region.size.y) * scale};
        q.max = q.min + glm::vec2(g.region.size) * scale;
        q.depth = depth;
        q.textured = true;
        q.uvTop = Atlas::uv(g.region.origin);
        q.uvBottom = Atlas::uv(g.region.origin + g.region.size);
        if (style.outline.a > 0.0f && style.outlineWidth > 0.0f) outlineGlyph(q, style);
        q.color = style.color;
        batch_.add(q);
      }
      pen += g.advance * scale;
      if (k + 1 < line.size()) pen += font_.kerning(style.bold, pixels, line[k], line[k + 1]) * scale;
    }
  }
}

}  // namespace rc
