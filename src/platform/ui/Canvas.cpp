/*
 * Turns the window's pixel size, read at creation and again each frame, into one scale factor from
 * which the canvas size and the column for its children follow.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace rc {

float Canvas::unitsPerPixel(glm::ivec2 screen) {
  // The floor of 1 avoids dividing by a zero size.
  const float w = static_cast<float>(std::max(screen.x, 1));
  const float h = static_cast<float>(std::max(screen.y, 1));
  // A 1080 x 2400 screen gives 450 / 1080, a canvas of 450 x 1000; 1920 x 1080 gives 800 / 1080,
  // about 1422 x 800.
  if (h / w >= 1.7777778f) return referenceWidth / w;
  return referenceHeight / h;
}

Rect Canvas::edgeColumn(glm::ivec2 screen) {
  const glm::vec2 size = glm::vec2(screen) * unitsPerPixel(screen);
  if (screen.x <= screen.y) return Rect{glm::vec2(0.0f), size};
  const float left = std::max(size.x - referenceWidth, 0.0f);
  return Rect{{left, 0.0f}, size};
}

Rect Canvas::columnRect() const { return columnAtEdge ? edgeColumn(screen_) : Rect{glm::vec2(0.0f), size()}; }

void Canvas::setScreenSize(glm::ivec2 screen) { screen_ = screen; }

glm::vec2 Canvas::size() const { return glm::vec2(screen_) * unitsPerPixel(); }

void Canvas::onCreate() { screen_ = app().screenSize; }

// Follows window resizes.
void Canvas::onFrame(float) { screen_ = app().screenSize; }

}  // namespace rc
