#pragma once
// Interface components that react to the pointer; the event system routes each notice to the nearest handler.
#include <glm/glm.hpp>
#include "platform/core/Component.h"

namespace rc {

// One pointer notice: positions in screen pixels (origin lower-left).
struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};
  float wheel = 0.0f;
};

// Two fingers on one target: the point between them and their distance against the one at the pinch's start.
struct PinchEvent {
  glm::vec2 centre{0.0f};
  float spread = 1.0f;
};

class PointerTarget : public Component {
public:
  enum Kind : unsigned {
    Down = 1,
    Up = 2,
    Click = 4,
    BeginDrag = 8,
    Drag = 16,
    EndDrag = 32,
    Wheel = 64,
    Pinch = 128,
  };
  // Which notices this component takes; others pass on to its parents.
  virtual unsigned handles() const = 0;
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
  virtual void onWheel(const PointerEvent&) {}
  // A second finger on a target that takes pinches turns the two into a pinch: its drags end, and the pair's
  // moves come here once their distance has changed past the drag threshold.
  virtual void onBeginPinch(const PinchEvent&) {}
  virtual void onPinch(const PinchEvent&) {}
  virtual void onEndPinch(const PinchEvent&) {}
};

}  // namespace rc
