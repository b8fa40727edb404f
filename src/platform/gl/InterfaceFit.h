#pragma once
// The interface's fit on the screen it is drawn on, measured with the font as drawn: every shown text fits its
// rectangle across and stays on screen, runs neither into another text, a button it is not part of nor an icon
// beside it, every shown button lies on screen, and every text reads: high enough and in contrast with what is
// drawn behind it. The desktop's tests and the page's test hook run the same rules.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/gl/RgbaImage.h"
#include "platform/ui/Widgets.h"

namespace rc {

class Canvas;
class Font;
class Object;
class Scene;

// Screen pixels from the lower left: lo inclusive, hi exclusive.
struct ScreenBox {
  glm::vec2 lo{0.0f}, hi{0.0f};
  bool empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
  ScreenBox cut(const ScreenBox& o) const { return {glm::max(lo, o.lo), glm::min(hi, o.hi)}; }
  glm::vec2 size() const { return hi - lo; }
};

// The contrast of two sRGB colours (channels 0..1), from 1 (the same) to 21 (black and white).
double contrastRatio(glm::dvec3 a, glm::dvec3 b);

// How easily a text must read.
struct ReadingRules {
  // The least text height in pixels on a window of this width, scaled with the canvas to any other window.
  float minHeight = 14.0f;
  float atWindowWidth = 540.0f;
  // The least contrast of the ink with what lies behind it, and the lower one a text this high (same pixels)
  // may keep.
  double contrast = 4.5;
  double largeContrast = 3.0;
  float largeHeight = 24.0f;
};

// How big a button must be under a thumb, in CSS pixels (the page's; a desktop window's pixels count as such).
struct TargetRules {
  // The least width and height of a button, and the least room between two of them.
  float minSide = 44.0f;
  float minGap = 8.0f;
};

// A text drawn now, as measured: a label's, or one piece of a label with links.
struct ShownText {
  const Object* object = nullptr;
  std::string text;
  bool bold = false;
  glm::vec4 color{0.0f}, outline{0.0f};
  ScreenBox rect;   // the label's rectangle
  ScreenBox box;    // where the text lands
  ScreenBox shown;  // the part of it its masks let through
  float pixelSize = 0.0f;     // the size it is drawn at, shrunk to fit when it may
  float ownPixelSize = 0.0f;  // the size it asks for
  float height = 0.0f;        // its drawn size in pixels of the rules' window width
};

class InterfaceFit {
public:
  // Measures the scene's canvas; a scene without one has nothing to measure.
  InterfaceFit(const Scene& scene, Font& font, ReadingRules rules = {});

  // The texts drawn now under root (the whole canvas when null), in drawing order, leaving out those hidden by
  // their masks or under an opaque picture drawn after them.
  std::vector<ShownText> shownTexts(const Object* root = nullptr) const;
  // What does not fit, one line each: texts too wide, off the screen, over one another, under a button they are
  // not part of or into an icon beside them, and buttons not wholly on the screen.
  std::vector<std::string> fitProblems(const Object* root = nullptr) const;
  // What does not read, one line each: texts too small, or with too little contrast with the same frame drawn
  // without any text.
  std::vector<std::string> readingProblems(const RgbaImage& withoutText, const Object* root = nullptr) const;
  // The contrast of a text's ink with its rim, or with the pixels under it where it has none, leaving out the
  // worst fiftieth (the anti-aliased edge of a card reaching into the text's box); 21 with nothing under it.
  double worstContrast(const ShownText& text, const RgbaImage& withoutText) const;
  // What a thumb misses, one line each: shown buttons narrower or lower than the rules' least side, and
  // neighbours closer than their least gap; cssPixel is the screen pixels of one CSS pixel.
  std::vector<std::string> targetProblems(float cssPixel, TargetRules rules = {}, const Object* root = nullptr) const;

  // Where a label's text lands, as the interface drawer places and shrinks it.
  ScreenBox textBox(const Label& label) const;
  // An interface object's rectangle, and the part of it its masks let through.
  ScreenBox rectOf(const Object& object) const;
  ScreenBox visiblePart(const Object& object) const;
  bool measurable() const { return canvas_ != nullptr; }

  // The frame a draw gives with every label of the scene, with links or without, hidden: what each text lies on.
  static RgbaImage drawnWithoutText(const Scene& scene, const std::function<RgbaImage()>& draw);

private:
  float pixelSizeOf(const Label& label, bool fitted) const;
  ScreenBox placed(const ScreenBox& rect, const std::string& text, bool bold, float pixelSize,
                   Label::Align align) const;
  void addTexts(const Object& object, std::vector<ShownText>& texts) const;
  std::vector<const Object*> drawOrder() const;
  bool covered(const ScreenBox& box, const std::vector<const Object*>& order, size_t after) const;
  std::string nameOf(const ShownText& text) const;

  Font& font_;
  ReadingRules rules_;
  const Canvas* canvas_ = nullptr;
};

}  // namespace rc
