#pragma once
// The root of the interface: a 450 x 800 reference canvas scaled to the screen.
#include <glm/glm.hpp>
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace rc {

class Canvas : public Component {
public:
  static constexpr float referenceWidth = 450.0f;
  static constexpr float referenceHeight = 800.0f;

  // Canvas units per screen pixel for a screen size: the width rule on screens at least 16:9 tall, else the height rule.
  static float unitsPerPixel(glm::ivec2 screen);

  void setScreenSize(glm::ivec2 screen);
  glm::ivec2 screenSize() const { return screen_; }
  // The canvas size in canvas units (at least the reference size along the ruling axis).
  glm::vec2 size() const;
  float unitsPerPixel() const { return unitsPerPixel(screen_); }
  glm::vec2 screenToCanvas(glm::vec2 pixels) const { return pixels * unitsPerPixel(); }
  glm::vec2 canvasToScreen(glm::vec2 units) const { return units / unitsPerPixel(); }

  // In a window wider than tall, the children stand in a column at the right edge, the world beside it; off, they
  // spread over the whole canvas.
  bool columnAtEdge = false;

  // The column at the right edge in canvas units: a reference-width strip at full height in a window wider than
  // tall, the whole canvas otherwise.
  static Rect edgeColumn(glm::ivec2 screen);
  // The rectangle the canvas's children are laid out in, in canvas units.
  Rect columnRect() const;

  void onCreate() override;
  void onFrame(float dt) override;

private:
  glm::ivec2 screen_{540, 960};
};

}  // namespace rc
