/*
 * Rasterises glyph outlines with stb_truetype along two paths. glyph() puts them into the shared
 * atlas and caches them per face, size and codepoint, and lineWidth() sums their advances plus
 * kerning. paintLine() bypasses atlas and cache and blends straight into a Bitmap. The regular
 * face must be loaded first, because face() dereferences it; only paintLine() checks for that
 * itself.
 */
#include "platform/sdl/Font.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/render/Bitmap.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace rc {

struct Font::Face {
  std::vector<unsigned char> data;
  // Points into data, so data must stay unchanged for as long as info is used.
  stbtt_fontinfo info{};
  std::unordered_map<uint64_t, Glyph> glyphs;
  // Unscaled font units, so one entry per pair serves every pixel size and survives an atlas
  // reset.
  std::unordered_map<uint64_t, int> kerns;
  // The atlas generation that the regions in glyphs belong to.
  uint64_t generation = 0;

  float scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize)); }
};

namespace {

// The size fills the upper 32 bits, so size 16 with 'A' (65) gives (16 << 32) + 65 and cannot
// collide with another size.
uint64_t glyphKey(int pixelSize, uint32_t codepoint) { return (uint64_t(pixelSize) << 32) | codepoint; }

}  // namespace

Font::Font(Atlas& atlas) : atlas_(atlas) {}
// Defined here because unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

std::unique_ptr<Font::Face> Font::readFace(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the font " + path;
    return nullptr;
  }
  auto face = std::make_unique<Font::Face>();
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
    error = "not a usable font: " + path;
    return nullptr;
  }
  return face;
}

// A missing regular face stops the load; a missing bold one also returns an error text, yet
// loaded() is then true.
std::string Font::load(const std::string& regular, const std::string& bold) {
  std::string error;
  faces_[0] = readFace(regular, error);
  if (!faces_[0]) return error;
  // Without the bold face, bold text falls back to the regular one.
  faces_[1] = readFace(bold, error);
  return faces_[1] ? std::string() : error;
}

FontMetrics Font::metrics(bool bold, int pixelSize) const {
  const Face& f = face(bold);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
  const float s = f.scale(pixelSize);
  // Descent is negative, so subtracting it adds: 1900, -480 and a gap of 0 give a line of 2380
  // units before scaling.
  return {ascent * s, descent * s, (ascent - descent + gap) * s};
}

// The returned reference stays valid until a later call on this face finds a new atlas generation
// and clears the map.
const Glyph& Font::glyph(bool bold, int pixelSize, uint32_t codepoint) {
  Face& f = face(bold);
  if (f.generation != atlas_.generation()) {
    f.glyphs.clear();
    f.generation = atlas_.generation();
  }
  const uint64_t key = glyphKey(pixelSize, codepoint);
  if (auto it = f.glyphs.find(key); it != f.glyphs.end()) return it->second;
  const float s = f.scale(pixelSize);
  int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(codepoint), &advance, &bearing);
  stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(codepoint), s, s, &x0, &y0, &x1, &y1);
  const glm::ivec2 size(std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  std::vector<unsigned char> coverage(size_t(size.x) * size.y);
  if (size.x > 0 && size.y > 0)
    stbtt_MakeCodepointBitmap(&f.info, coverage.data(), size.x, size.y, size.x, s, s, static_cast<int>(codepoint));
  std::vector<uint8_t> rgba(coverage.size() * 4);
  // Coverage goes into all four channels, which is white with premultiplied alpha: 128 becomes
  // 128, 128, 128, 128.
  for (size_t i = 0; i < coverage.size(); ++i) std::fill_n(&rgba[i * 4], 4, coverage[i]);
  Glyph g;
  g.region = atlas_.add(size, rgba.data());
  // The atlas may have been emptied just now; the new glyph belongs to the new generation.
  if (f.generation != atlas_.generation()) {
    f.glyphs.clear();
    f.generation = atlas_.generation();
  }
  g.offset = {x0, y0};
  g.advance = advance * s;
  return f.glyphs[key] = g;
}

float Font::kerning(bool bold, int pixelSize, uint32_t left, uint32_t right) {
  Face& f = face(bold);
  const uint64_t key = (uint64_t(left) << 32) | right;
  auto it = f.kerns.find(key);
  if (it == f.kerns.end())
    it = f.kerns.emplace(key, stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(left), static_cast<int>(right)))
             .first;
  return it->second * f.scale(pixelSize);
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
  const Face& f = face(bold);
  const float s = f.scale(pixelSize);
  const auto lines = splitLines(text);
  if (lines.empty()) return;
  const std::vector<uint32_t>& line = lines[0];
  float width = 0.0f;
  for (uint32_t c : line) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(c), &advance, &bearing);
    width += advance * s;
  }
  // Centres the caps height (about 0.73 em) on the point.
  float pen = center.x - width * 0.5f;
  // With y down the baseline lies below the centre, by 36.5 pixels at size 100.
  const float baseline = center.y + 0.73f * pixelSize * 0.5f;
  for (uint32_t c : line) {
    int w = 0, h = 0, xo = 0, yo = 0;
    // The pen's fraction shifts the outline and its whole part places the bitmap: a pen of 10.25
    // rasterises at 0.25 and blends from column 10.
    unsigned char* bits = stbtt_GetCodepointBitmapSubpixel(&f.info, s, s, pen - std::floor(pen), 0.0f,
                                                           static_cast<int>(c), &w, &h, &xo, &yo);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        target.blend(static_cast<int>(std::floor(pen)) + xo + x, static_cast<int>(std::lround(baseline)) + yo + y,
                     color, bits[y * w + x] / 255.0f);
    stbtt_FreeBitmap(bits, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(c), &advance, &bearing);
    pen += advance * s;
  }
}

std::vector<std::vector<uint32_t>> splitLines(const std::string& text) {
  // Starting with one line makes empty text yield one empty line, and a trailing '\n' yield an
  // empty last line.
  std::vector<std::vector<uint32_t>> lines(1);
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes. For C3 A9, C3 >> 5 is 6, so
    // one follows, and (3 << 6) | 0x29 is 0xE9.
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
    uint32_t cp = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
    bool ok = extra >= 0 && i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next >> 6) == 2;
      cp = (cp << 6) | (next & 0x3F);
    }
    // A bad sequence consumes just its first byte, so a valid character right after it is still
    // decoded.
    i += ok ? extra + 1 : 1;
    if (!ok) cp = 0xFFFD;
    if (cp == '\n') {
      lines.emplace_back();
    } else if (cp != '\r') {
      lines.back().push_back(cp);
    }
  }
  return lines;
}

}  // namespace rc
