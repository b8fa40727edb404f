#pragma once
// The drawable interface elements: images and labels. A small family, so they share a file.
#include <glm/glm.hpp>
#include <string>
#include "platform/core/Component.h"

namespace rc {

// A sprite drawn in a rectangle with a colour and a fill fraction.
class Image : public Component {
public:
  enum class Fill { Full, Horizontal, Vertical, Radial };
  // The name of a sprite the renderer knows (shapes made by code), empty for a plain panel.
  std::string sprite;
  glm::vec4 color{1.0f};
  float fill = 1.0f;
  Fill fillMethod = Fill::Full;
  // Corner radius in canvas units for plain panels.
  float cornerRadius = 0.0f;
  // Takes pointer input.
  bool raycastTarget = true;
};

// A line or lines of text.
class Label : public Component {
public:
  enum class Align { Left, Center, Right };
  std::string text;
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  float fontSize = 24.0f;
  Align align = Align::Center;
  bool bold = false;
  bool raycastTarget = false;
  // Above 0: a text too wide for the rectangle is drawn smaller to fit, but never below this size.
  float minFontSize = 0.0f;
  // A rim of this colour around every glyph, so the text reads over any picture; alpha 0 draws none.
  glm::vec4 outline{0.0f};
};

// Clips the drawing and the pointer hits of its children to its rectangle.
class Mask : public Component {};

// Marks a panel that holds the pointer while it is shown: presses anywhere else reach nothing, so a panel
// without a backdrop lets no tap fall through to the buttons around it. The last one shown in drawing order holds.
class HoldsInput : public Component {};

}  // namespace rc
