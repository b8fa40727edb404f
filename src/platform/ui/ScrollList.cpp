#include "platform/ui/ScrollList.h"

#include <algorithm>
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

float ScrollList::maxScroll() const {
  const RectTransform* v = viewport();
  const RectTransform* c = content();
  if (!v || !c) return 0.0f;
  return std::max(0.0f, c->sizeDelta.y - v->canvasRect().size().y);
}

void ScrollList::scrollBy(float canvasUnits) {
  RectTransform* c = content();
  if (!c) return;
  c->anchoredPosition.y = std::clamp(c->anchoredPosition.y + canvasUnits, 0.0f, maxScroll());
}

void ScrollList::onDrag(const PointerEvent& e) {
  const Canvas* canvas = scene().findComponent<Canvas>();
  const float perPixel = canvas ? canvas->unitsPerPixel() : 1.0f;
  scrollBy(e.delta.y * perPixel);
}

void ScrollList::onWheel(const PointerEvent& e) { scrollBy(-e.wheel * wheelStep); }

}  // namespace rc
