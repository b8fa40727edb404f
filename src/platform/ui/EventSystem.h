#pragma once
// Routes pointer input on the canvas: down, up, click, begin-drag, drag, end-drag and wheel, to the topmost target.
#include <glm/glm.hpp>
#include <map>
#include <set>
#include "platform/core/Component.h"
#include "platform/ui/PinchGesture.h"
#include "platform/ui/PointerTarget.h"

namespace rc {

class Canvas;

// One piece of pointer input in screen pixels, origin lower-left, as the platforms hand it to the app.
struct PointerInput {
  enum class Phase { Down, Move, Up, Wheel };
  Phase phase = Phase::Down;
  // The pointer's id: the mouse is 0, fingers 1 and up; unused by the wheel.
  int id = 0;
  glm::vec2 position{0.0f};
  // Wheel notches, positive away from the user; only for the wheel.
  float notches = 0.0f;
};

class EventSystem : public Component {
public:
  // Pixels the pointer must move from its press before a drag begins.
  float dragThreshold = 10.0f;

  // Screen pixels, origin lower-left.
  void pointerDown(int id, glm::vec2 position);
  void pointerMove(int id, glm::vec2 position);
  void pointerUp(int id, glm::vec2 position);
  void wheel(glm::vec2 position, float notches);
  // Routes one event to the matching call above.
  void deliver(const PointerInput& event);

  // The topmost object under a screen point that takes pointer input, or null.
  Object* hitTest(glm::vec2 screenPosition) const;
  bool dragging(int id) const;
  // Where the pointer was last seen, in screen pixels.
  glm::vec2 pointerPosition() const { return pointerPosition_; }

private:
  struct Press {
    glm::vec2 pressPosition;
    glm::vec2 lastPosition;
    Ref<Object> hit;
    Ref<PointerTarget> downTarget;
    Ref<PointerTarget> clickTarget;
    Ref<PointerTarget> dragTarget;
    bool dragging = false;
    // Part of a pinch, so it makes no click.
    bool pinched = false;
  };
  Canvas* canvas() const;
  PointerTarget* handlerFor(Object* from, unsigned kind) const;
  void hitRecursive(Object& object, glm::vec2 point, Object*& best) const;
  // A second press on a target that takes pinches pairs up with the first one there.
  void startPinch(int id, Press& press);
  // One finger of the pinch moved or lifted.
  void movePinch(int id, glm::vec2 position);
  void endPinch(int id);
  // The last shown panel that holds the pointer, in drawing order; null when none is shown.
  Object* holder(Object& object) const;

  std::map<int, Press> presses_;
  // Presses the screen overlay took; their moves and release go to it alone.
  std::set<int> overlayPresses_;
  // The two fingers of the pinch under way, and its target.
  PinchGesture pinch_;
  Ref<PointerTarget> pinchTarget_;
  glm::vec2 pointerPosition_{0.0f};
};

}  // namespace rc
