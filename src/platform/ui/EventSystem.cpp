/*
 * Turns pointer input in screen pixels into calls on the PointerTarget components under the
 * canvas. A press goes to the screen overlay first; if that declines, a hit test finds the topmost
 * object, and the targets for down, click and drag are looked up from it once and kept under the
 * finger's id until release. Moves then turn a press into a drag, or two presses on one target
 * into a pinch. A release ends whichever is running, and counts as a click only if neither took
 * place.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/ScreenOverlay.h"
#include "platform/ui/Widgets.h"

namespace rc {

Canvas* EventSystem::canvas() const {
  if (Canvas* own = get<Canvas>()) return own;
  return scene().findComponent<Canvas>();
}

static bool takesPointer(const Object& o) {
  if (const Image* img = o.get<Image>(); img && img->raycastTarget && img->enabled) return true;
  if (const Label* label = o.get<Label>(); label && label->raycastTarget && label->enabled) return true;
  if (const RichLabel* rich = o.get<RichLabel>(); rich && rich->raycastTarget && rich->enabled) return true;
  return false;
}

// Parents are tested before children and earlier siblings before later ones, and the last match
// wins, so best ends as the deepest, latest object. Children are searched even when the point is
// outside their parent, unless that parent has a Mask.
void EventSystem::hitRecursive(Object& object, glm::vec2 point, Object*& best) const {
  if (!object.activeSelf()) return;
  const RectTransform* rect = object.get<RectTransform>();
  if (rect && takesPointer(object) && rect->canvasRect().contains(point)) best = &object;
  if (rect && object.get<Mask>() && !rect->canvasRect().contains(point)) return;
  for (Transform* child : object.transform.children()) hitRecursive(child->object(), point, best);
}

// Walks in the same order as hitRecursive, so of several active holders the last one reached wins,
// an inner one over the one around it.
Object* EventSystem::holder(Object& object) const {
  if (!object.activeSelf()) return nullptr;
  Object* last = object.get<HoldsInput>() ? &object : nullptr;
  for (Transform* child : object.transform.children())
    if (Object* inner = holder(child->object())) last = inner;
  return last;
}

Object* EventSystem::hitTest(glm::vec2 screenPosition) const {
  Canvas* c = canvas();
  if (!c || !c->object().activeInHierarchy()) return nullptr;
  Object* best = nullptr;
  const glm::vec2 point = c->screenToCanvas(screenPosition);
  if (Object* panel = holder(c->object())) {
    // Outside the panel the press lands on the panel itself, which has no handler of its own.
    hitRecursive(*panel, point, best);
    return best ? best : panel;
  }
  for (Transform* child : c->object().transform.children()) hitRecursive(child->object(), point, best);
  return best;
}

// Climbs from the hit object to the nearest enabled target that handles at least one bit of kind,
// so a press on a label inside a button reaches the button. A null start gives null.
PointerTarget* EventSystem::handlerFor(Object* from, unsigned kind) const {
  for (Object* o = from; o; o = o->parent()) {
    if (!o->activeInHierarchy()) return nullptr;
    for (auto& c : o->components())
      if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && t->enabled && (t->handles() & kind)) return t;
  }
  return nullptr;
}

bool EventSystem::dragging(int id) const {
  auto it = presses_.find(id);
  return it != presses_.end() && it->second.dragging;
}

void EventSystem::pointerDown(int id, glm::vec2 position) {
  pointerPosition_ = position;
  if (ScreenOverlay* overlay = app().overlay; overlay && overlay->pointerDown(position, app().screenSize)) {
    // Remembering the id keeps this finger's later moves and its release away from the canvas.
    overlayPresses_.insert(id);
    return;
  }
  Object* hit = hitTest(position);
  Press press;
  press.pressPosition = press.lastPosition = position;
  press.hit.reset(hit);
  press.downTarget.reset(handlerFor(hit, PointerTarget::Down));
  press.clickTarget.reset(handlerFor(hit, PointerTarget::Click));
  press.dragTarget.reset(handlerFor(hit, PointerTarget::BeginDrag | PointerTarget::Drag));
  // Stored even when nothing was hit. startPinch gets the stored entry, not the local copy,
  // because it sets pinched on it.
  Press& stored = presses_[id] = press;
  PointerEvent e{id, position, position, glm::vec2(0.0f), 0.0f};
  if (auto* t = press.downTarget.get()) t->onPointerDown(e);
  startPinch(id, stored);
}

// Starts a pinch when another finger already holds the same drag target and that target handles
// Pinch. One pinch runs at a time.
void EventSystem::startPinch(int id, Press& press) {
  PointerTarget* target = press.dragTarget.get();
  if (pinch_.active() || !target || !(target->handles() & PointerTarget::Pinch)) return;
  for (auto& [otherId, other] : presses_) {
    if (otherId == id || other.dragTarget.get() != target) continue;
    // The first finger's drag is over: from now on the two fingers pinch.
    if (other.dragging) {
      // Cleared so that this finger's release does not send a second onEndDrag.
      other.dragging = false;
      target->onEndDrag({otherId, other.lastPosition, other.pressPosition, glm::vec2(0.0f), 0.0f});
    }
    // Stays set for the rest of both presses, so neither can end as a click.
    other.pinched = press.pinched = true;
    pinch_.begin(otherId, other.lastPosition, id, press.lastPosition, dragThreshold);
    pinchTarget_.reset(target);
    return;
  }
}

void EventSystem::movePinch(int id, glm::vec2 position) {
  // Read before move, to tell the move that starts the counting from later ones: onBeginPinch goes
  // out only then, just ahead of the first onPinch.
  const bool wasCounting = pinch_.counting();
  if (!pinch_.move(id, position)) return;
  PointerTarget* target = pinchTarget_.get();
  if (!target) return;
  const PinchEvent e{pinch_.centre(), pinch_.spread()};
  if (!wasCounting) target->onBeginPinch(e);
  target->onPinch(e);
}

// Must run while the press is still in presses_ and before pinch_.end(), as it still asks the
// pinch for its other finger and its last values. A pinch that never began counting sends no
// onEndPinch.
void EventSystem::endPinch(int id) {
  if (PointerTarget* target = pinchTarget_.get(); target && pinch_.counting())
    target->onEndPinch({pinch_.centre(), pinch_.spread()});
  // The finger left on the screen may drag again, from where it is.
  if (auto it = presses_.find(pinch_.other(id)); it != presses_.end())
    it->second.pressPosition = it->second.lastPosition;
  pinch_.end();
  pinchTarget_.reset(nullptr);
}

void EventSystem::pointerMove(int id, glm::vec2 position) {
  pointerPosition_ = position;
  if (overlayPresses_.count(id)) return;
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& press = it->second;
  if (pinch_.has(id)) {
    press.lastPosition = position;
    return movePinch(id, position);
  }
  // A third finger on a pinched target waits for the pinch to end.
  if (pinch_.active() && press.dragTarget.get() == pinchTarget_.get()) {
    press.lastPosition = position;
    return;
  }
  PointerEvent e{id, position, press.pressPosition, position - press.lastPosition, 0.0f};
  // Measured from where the press began, not from the last move, so many small steps add up to a
  // drag. The move that crosses the threshold sends both onBeginDrag and onDrag.
  if (!press.dragging && glm::length(position - press.pressPosition) >= dragThreshold && press.dragTarget) {
    press.dragging = true;
    press.dragTarget->onBeginDrag(e);
  }
  if (press.dragging) {
    if (auto* t = press.dragTarget.get()) t->onDrag(e);
  }
  press.lastPosition = position;
}

void EventSystem::pointerUp(int id, glm::vec2 position) {
  pointerPosition_ = position;
  if (overlayPresses_.erase(id)) {
    if (ScreenOverlay* overlay = app().overlay) overlay->pointerUp(position, app().screenSize);
    return;
  }
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  // A release at a new place is played as a move first. A quick swipe with no move in between can
  // thus still begin its drag, and the event below has a delta of zero.
  if (position != it->second.lastPosition) pointerMove(id, position);
  if (pinch_.has(id)) endPinch(id);
  // Copied and erased before the handlers run, so they find this finger already gone: dragging(id)
  // is false inside onEndDrag.
  Press press = it->second;
  presses_.erase(it);
  PointerEvent e{id, position, press.pressPosition, position - press.lastPosition, 0.0f};
  // Sent wherever the finger is released, so a target can undo its pressed state even when no
  // click follows.
  if (auto* t = press.downTarget.get()) t->onPointerUp(e);
  if (press.dragging) {
    if (auto* t = press.dragTarget.get()) t->onEndDrag(e);
    return;
  }
  // A click needs the release over the same handler that took the press.
  if (press.pinched) return;
  PointerTarget* click = press.clickTarget.get();
  // Handlers are compared, not hit objects: pressing a button's label and releasing on its
  // background still clicks.
  if (click && handlerFor(hitTest(position), PointerTarget::Click) == click) click->onPointerClick(e);
}

void EventSystem::wheel(glm::vec2 position, float notches) {
  // The wheel belongs to no press, so an overlay that covers the screen has to be asked here.
  if (app().overlay && app().overlay->coversScreen()) return;
  PointerEvent e{0, position, position, glm::vec2(0.0f), notches};
  if (auto* t = handlerFor(hitTest(position), PointerTarget::Wheel)) t->onWheel(e);
}

void EventSystem::deliver(const PointerInput& e) {
  switch (e.phase) {
    case PointerInput::Phase::Down: return pointerDown(e.id, e.position);
    case PointerInput::Phase::Move: return pointerMove(e.id, e.position);
    case PointerInput::Phase::Up: return pointerUp(e.id, e.position);
    case PointerInput::Phase::Wheel: return wheel(e.position, e.notches);
  }
}

}  // namespace rc
