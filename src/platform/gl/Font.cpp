/*
 * Rasterises glyphs into the atlas and measures lines with them. glyph keeps one cache per face
 * and drops its glyphs once the atlas generation has moved on. lineWidth goes through glyph, so
 * merely measuring text can rasterise and even empty the atlas. paintLine uses neither atlas nor
 * caches and draws straight into a bitmap.
 */
#include "platform/gl/Font.h"

#include <cmath>

#include "platform/render/Bitmap.h"

#include <stb_truetype.h>

namespace rc {

namespace {

uint64_t glyphKey(int pixelSize, uint32_t codepoint) { return (uint64_t(pixelSize) << 32) | codepoint; }

}  // namespace

Font::Font(Atlas& atlas) : atlas_(atlas) {}
Font::~Font() = default;

std::string Font::load(const std::string& regular, const std::string& bold) { return faces_.load(regular, bold); }

// The reference points into the cache and lasts only until its glyphs are cleared, which a later
// call can do once the atlas has been emptied.
const Glyph& Font::glyph(bool bold, int pixelSize, uint32_t codepoint) {
  Cache& f = caches_[bold ? 1 : 0];
  const stbtt_fontinfo& info = faces_.info(bold);
  if (f.generation != atlas_.generation()) {
    f.glyphs.clear();
    f.generation = atlas_.generation();
  }
  const uint64_t key = glyphKey(pixelSize, codepoint);
  if (auto it = f.glyphs.find(key); it != f.glyphs.end()) return it->second;
  const float s = faces_.scale(bold, pixelSize);
  int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointHMetrics(&info, static_cast<int>(codepoint), &advance, &bearing);
  stbtt_GetCodepointBitmapBox(&info, static_cast<int>(codepoint), s, s, &x0, &y0, &x1, &y1);
  // A glyph without ink, such as a space, gets an empty region but keeps its advance.
  const glm::ivec2 size(std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  std::vector<unsigned char> coverage(size_t(size.x) * size.y);
  if (size.x > 0 && size.y > 0)
    stbtt_MakeCodepointBitmap(&info, coverage.data(), size.x, size.y, size.x, s, s, static_cast<int>(codepoint));
  std::vector<uint8_t> rgba(coverage.size() * 4);
  // Four equal bytes are premultiplied white at that coverage, so the quad's colour can tint the
  // glyph.
  for (size_t i = 0; i < coverage.size(); ++i) std::fill_n(&rgba[i * 4], 4, coverage[i]);
  Glyph g;
  g.region = atlas_.add(size, rgba.data());
  // The atlas may have been emptied just now; the new glyph belongs to the new generation.
  if (f.generation != atlas_.generation()) {
    // Otherwise the next call would meet the old generation and drop the new glyph along with the
    // stale ones.
    f.glyphs.clear();
    f.generation = atlas_.generation();
  }
  g.offset = {x0, y0};
  g.advance = advance * s;
  return f.glyphs[key] = g;
}

// Pairs are cached in unscaled font units, so one entry serves every pixel size and outlives an
// emptied atlas.
float Font::kerning(bool bold, int pixelSize, uint32_t left, uint32_t right) {
  Cache& f = caches_[bold ? 1 : 0];
  const uint64_t key = (uint64_t(left) << 32) | right;
  auto it = f.kerns.find(key);
  if (it == f.kerns.end())
    it = f.kerns
             .emplace(key, stbtt_GetCodepointKernAdvance(&faces_.info(bold), static_cast<int>(left),
                                                         static_cast<int>(right)))
             .first;
  return it->second * faces_.scale(bold, pixelSize);
}

float Font::lineWidth(bool bold, int pixelSize, const std::vector<uint32_t>& line) {
  float width = 0.0f;
  for (size_t i = 0; i < line.size(); ++i) {
    width += glyph(bold, pixelSize, line[i]).advance;
    if (i + 1 < line.size()) width += kerning(bold, pixelSize, line[i], line[i + 1]);
  }
  return width;
}

void Font::paintLine(Bitmap& target, const std::string& text, bool bold, int pixelSize, glm::vec2 center,
                     glm::vec4 color) {
  if (!loaded()) return;
  const stbtt_fontinfo& info = faces_.info(bold);
  const float s = faces_.scale(bold, pixelSize);
  const auto lines = splitLines(text);
  if (lines.empty()) return;
  // Text after the first line break is not painted.
  const std::vector<uint32_t>& line = lines[0];
  float width = 0.0f;
  for (uint32_t c : line) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
    width += advance * s;
  }
  // Centres the caps height (about 0.73 em) on the point.
  float pen = center.x - width * 0.5f;
  // With y downward, at 20 pixels the baseline lies 7.3 below the centre.
  const float baseline = center.y + 0.73f * pixelSize * 0.5f;
  for (uint32_t c : line) {
    int w = 0, h = 0, xo = 0, yo = 0;
    // The pen's fraction shifts the rasterising and its whole part places the bitmap: pen 12.3
    // renders at 0.3 and blends from column 12 + xo.
    unsigned char* bits = stbtt_GetCodepointBitmapSubpixel(&info, s, s, pen - std::floor(pen), 0.0f,
                                                           static_cast<int>(c), &w, &h, &xo, &yo);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        target.blend(static_cast<int>(std::floor(pen)) + xo + x, static_cast<int>(std::lround(baseline)) + yo + y,
                     color, bits[y * w + x] / 255.0f);
    stbtt_FreeBitmap(bits, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
    pen += advance * s;
  }
}

}  // namespace rc
