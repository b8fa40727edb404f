#pragma once
// The interface font's two faces, DejaVu Sans regular and bold, read from disk: advances, kerning and vertical
// measures, so a run without a window lays text out as the window draws it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace rc {

// Vertical measures of a face at one pixel size.
struct FontMetrics {
  float ascent = 0.0f;
  float descent = 0.0f;  // negative
  float lineHeight = 0.0f;
};

class FontFaces {
public:
  static constexpr const char* regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // The largest size glyphs are measured and rasterised at; larger text is scaled up from it.
  static constexpr int maxGlyphPixels = 160;

  FontFaces();
  ~FontFaces();

  // Reads both faces; returns an error text, empty on success. Without the bold face, bold uses the regular one.
  std::string load(const std::string& regular = regularPath, const std::string& bold = boldPath);
  bool loaded() const { return faces_[0] != nullptr; }

  // The face's own data for rasterising; only valid while loaded.
  const stbtt_fontinfo& info(bool bold) const;
  // The em scale of a face at a pixel size.
  float scale(bool bold, int pixelSize) const;
  FontMetrics metrics(bool bold, int pixelSize) const;
  // How far the pen moves after a character, in pixels.
  float advance(bool bold, int pixelSize, uint32_t codepoint) const;
  // The extra advance between two characters, in pixels.
  float kerning(bool bold, int pixelSize, uint32_t left, uint32_t right) const;
  // Width of the first line of a text in canvas units at a font size, measured as the window's renderer does;
  // zero for an empty text, and an estimate when no face is loaded.
  float textWidth(const std::string& text, float fontSize, bool bold) const;

private:
  struct Face;
  static std::unique_ptr<Face> readFace(const std::string& path, std::string& error);
  const Face& face(bool bold) const { return *faces_[bold && faces_[1] ? 1 : 0]; }

  std::unique_ptr<Face> faces_[2];
};

// Splits UTF-8 text into lines of codepoints at '\n'; bad bytes become U+FFFD.
std::vector<std::vector<uint32_t>> splitLines(const std::string& text);

}  // namespace rc
