/*
 * Loads a regular and a bold TrueType face and measures text with them, scaling font units to
 * pixels. Text is decoded from UTF-8 into lines of code points before it is measured. The
 * stb_truetype implementation is compiled here, so no other source file of the program may define
 * its implementation macro.
 */
#include "platform/render/FontFaces.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace rc {

// The font info points into data, so the bytes must stay in place for as long as the info is used.
struct FontFaces::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

// Constructor and destructor are defined here because destroying a Face needs its full definition.
FontFaces::FontFaces() = default;
FontFaces::~FontFaces() = default;

std::unique_ptr<FontFaces::Face> FontFaces::readFace(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The file is opened at its end, so the position is its size. A missing file gives -1, and an
  // empty one is refused with it.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size <= 0) {
    error = "cannot read the font " + path;
    return nullptr;
  }
  // Read in one block: every start of the game and every headless run reads both faces.
  auto face = std::make_unique<Face>();
  face->data.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(face->data.data()), size)) {
    error = "cannot read the font " + path;
    return nullptr;
  }
  // Index 0 takes the first font when the file is a collection.
  if (!stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
    error = "not a usable font: " + path;
    return nullptr;
  }
  return face;
}

// Returns an error text, empty on success. The bold face is read only once the regular one has
// loaded.
std::string FontFaces::load(const std::string& regular, const std::string& bold) {
  std::string error;
  faces_[0] = readFace(regular, error);
  if (!faces_[0]) return error;
  faces_[1] = readFace(bold, error);
  return faces_[1] ? std::string() : error;
}

const stbtt_fontinfo& FontFaces::info(bool bold) const { return face(bold).info; }

// The pixel size is that of the em square, not the height from ascent to descent.
float FontFaces::scale(bool bold, int pixelSize) const {
  return stbtt_ScaleForMappingEmToPixels(&face(bold).info, static_cast<float>(pixelSize));
}

FontMetrics FontFaces::metrics(bool bold, int pixelSize) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face(bold).info, &ascent, &descent, &gap);
  const float s = scale(bold, pixelSize);
  // The descent is normally negative, so subtracting it adds to the line height: 800, -200 and a
  // gap of 90 make 1090 font units.
  return {ascent * s, descent * s, (ascent - descent + gap) * s};
}

float FontFaces::advance(bool bold, int pixelSize, uint32_t codepoint) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face(bold).info, static_cast<int>(codepoint), &advance, &bearing);
  return advance * scale(bold, pixelSize);
}

float FontFaces::kerning(bool bold, int pixelSize, uint32_t left, uint32_t right) const {
  const int kern =
      stbtt_GetCodepointKernAdvance(&face(bold).info, static_cast<int>(left), static_cast<int>(right));
  return kern * scale(bold, pixelSize);
}

float FontFaces::textWidth(const std::string& text, float fontSize, bool bold) const {
  const auto lines = splitLines(text);
  // Only the first line is measured; it exists even for empty text.
  const std::vector<uint32_t>& line = lines[0];
  // Measured at the font size in whole pixels, one canvas unit per pixel, as glyphs are rasterised.
  const int pixels = std::clamp(static_cast<int>(std::lround(fontSize)), 1, maxGlyphPixels);
  // Makes up for the rounding: a size of 20.4 is measured at 20 pixels and multiplied by 1.02.
  const float scaleToSize = fontSize / static_cast<float>(pixels);
  // Without a face, an average advance of the interface face.
  if (!loaded()) return static_cast<float>(line.size()) * fontSize * 0.55f;
  float width = 0.0f;
  for (size_t i = 0; i < line.size(); ++i) {
    width += advance(bold, pixels, line[i]);
    if (i + 1 < line.size()) width += kerning(bold, pixels, line[i], line[i + 1]);
  }
  return width * scaleToSize;
}

// Returns one line more than there are line feeds, so a text ending in one has an empty last line.
// Carriage returns are dropped.
std::vector<std::vector<uint32_t>> splitLines(const std::string& text) {
  std::vector<std::vector<uint32_t>> lines(1);
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, or -1 if it cannot start a character. Bytes C3 A9
    // give one extra byte and 3, then 3 * 64 + 41 = 233, which is é.
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
    uint32_t cp = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
    bool ok = extra >= 0 && i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next >> 6) == 2;
      cp = (cp << 6) | (next & 0x3F);
    }
    // After a bad or cut-off sequence only one byte is skipped, so a valid character right after
    // it is still read; the bad byte becomes the replacement character U+FFFD.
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
