#pragma once
// Draws the interface: every canvas of the scene, depth first in sibling order, with masks as scissor rectangles.
#include <glm/glm.hpp>
#include <optional>
#include "platform/gl/InterfaceDrawer.h"

namespace rc {

class RichLabel;

class Canvas;
class Object;
class Scene;

class CanvasRenderer {
public:
  CanvasRenderer(QuadBatch& batch, InterfaceDrawer& drawer) : batch_(batch), drawer_(drawer) {}

  void draw(const Scene& scene);

  // How a button's state changes the look of its image: pressed darkens, not interactable greys.
  static void applyButtonState(const Object& object, ImageStyle& style);

private:
  using Clip = std::optional<glm::ivec4>;
  void drawObject(const Object& object, const Canvas& canvas, Clip clip);
  void drawImage(const Object& object, const Image& image, glm::vec2 min, glm::vec2 max, float pixelsPerUnit);
  void drawLabel(const Label& label, glm::vec2 min, glm::vec2 max, float pixelSize);
  // Each laid-out piece as text of its own colour; links underlined.
  void drawRichLabel(const RichLabel& label, const Canvas& canvas, float pixelSize);

  QuadBatch& batch_;
  InterfaceDrawer& drawer_;
};

// The pixel rectangle (x, y, width, height) covering a rectangle, cut to an outer clip if there is one.
std::optional<glm::ivec4> intersectClip(std::optional<glm::ivec4> outer, glm::vec2 min, glm::vec2 max);

}  // namespace rc
