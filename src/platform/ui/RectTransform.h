#pragma once
// The interface rectangle of an object: anchors in its parent's rectangle, pivot, anchored position and size.
#include <glm/glm.hpp>
#include "platform/core/Component.h"

namespace rc {

// An axis-aligned rectangle in canvas units (origin lower-left).
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  // With equal anchors this is the size; with spread anchors it is added to the anchored span.
  glm::vec2 sizeDelta{100.0f};
  // A child of the canvas laid out over the whole screen (a backdrop, the touch surface) instead of the
  // interface column.
  bool overWholeScreen = false;

  // Stretches to fill the parent, inset by the margins.
  void fillParent(float inset = 0.0f);
  void setAnchors(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }

  // The rectangle on the canvas, with the scale of this object and its parents applied about their pivots.
  Rect canvasRect() const;
  glm::vec2 size() const { return canvasRect().size(); }
  // Combined scale of this object and its interface parents.
  glm::vec2 canvasScale() const;

private:
  struct Frame {
    glm::vec2 origin;  // canvas position of local (0,0) of the rectangle's own space
    glm::vec2 scale;   // canvas units per local unit
    glm::vec2 size;    // unscaled size
  };
  Frame frame() const;
  friend class Canvas;
};

}  // namespace rc
