/*
 * Turns drags and wheel notches into a shift of the content's anchored y, kept between 0 and
 * maxScroll. Both inputs end in scrollBy, which takes canvas units and divides them by the
 * viewport's scale.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rc {

RectTransform* ScrollList::viewport() const {
  return object().childCount() > 0 ? object().child(0).get<RectTransform>() : nullptr;
}

RectTransform* ScrollList::content() const {
  if (object().childCount() == 0 || object().child(0).childCount() == 0) return nullptr;
  return object().child(0).child(0).get<RectTransform>();
}

// Canvas units per unit of the viewport's own space; lists inside scaled panels differ from 1.
static float viewportScale(const RectTransform& viewport) {
  const float scale = viewport.canvasScale().y;
  return std::abs(scale) > 1e-6f ? scale : 1.0f;
}

float ScrollList::maxScroll() const {
  const RectTransform* v = viewport();
  const RectTransform* c = content();
  if (!v || !c) return 0.0f;
  const float scale = viewportScale(*v);
  // On a viewport scaled by 0.5, canvas heights of 600 and 400 give 1200 - 800 = 400 units of
  // travel. Content shorter than the viewport gives 0, which pins it.
  return std::max(0.0f, c->canvasRect().size().y / scale - v->canvasRect().size().y / scale);
}

void ScrollList::scrollBy(float canvasUnits) {
  RectTransform* c = content();
  if (!c) return;
  const float local = canvasUnits / viewportScale(*viewport());
  c->anchoredPosition.y = std::clamp(c->anchoredPosition.y + local, 0.0f, maxScroll());
}

void ScrollList::onDrag(const PointerEvent& e) {
  const Canvas* canvas = scene().findComponent<Canvas>();
  const float perPixel = canvas ? canvas->unitsPerPixel() : 1.0f;
  scrollBy(e.delta.y * perPixel);
}

// A positive wheel value lowers y, back towards the list's start.
void ScrollList::onWheel(const PointerEvent& e) { scrollBy(-e.wheel * wheelStep); }

}  // namespace rc
