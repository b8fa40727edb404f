/*
 * Works out where an interface rectangle lies on the canvas. frame climbs to the canvas and comes
 * back down, each level placing itself by its parent's origin, scale and unscaled size. Nothing is
 * cached, so a changed anchor or scale shows at the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace rc {

void RectTransform::fillParent(float inset) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  // An inset of 10 in a 450 x 800 parent leaves 430 x 780; the margins are even only with a
  // centred pivot, which is not set here.
  sizeDelta = glm::vec2(-2.0f * inset);
}

RectTransform::Frame RectTransform::frame() const {
  Frame parentFrame{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f)};
  if (const Canvas* canvas = get<Canvas>()) {
    // The canvas itself spans the whole screen.
    return Frame{glm::vec2(0.0f), glm::vec2(1.0f), canvas->size()};
  }
  const Object* parent = object().parent();
  const RectTransform* parentRect = parent ? parent->get<RectTransform>() : nullptr;
  if (parentRect)
    parentFrame = parentRect->frame();
  else if (const Canvas* canvas = parent ? parent->get<Canvas>() : nullptr)
    parentFrame.size = canvas->size();  // a canvas spans the screen with or without its own rectangle
  // Only direct children of the canvas are moved into the column; deeper rectangles inherit it
  // through their parent's frame.
  if (const Canvas* canvas = parent ? parent->get<Canvas>() : nullptr; canvas && !overWholeScreen) {
    const Rect column = canvas->columnRect();
    parentFrame.origin = column.min;
    parentFrame.size = column.size();
  }
  const glm::vec2 anchorLo = anchorMin * parentFrame.size;
  const glm::vec2 anchorHi = anchorMax * parentFrame.size;
  const glm::vec2 mySize = (anchorHi - anchorLo) + sizeDelta;
  const glm::vec2 pivotLocal = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
  const glm::vec2 ownScale = glm::vec2(transform().localScale);
  // Scale about the pivot: origin of own space sits pivot*size below the pivot.
  const glm::vec2 pivotCanvas = parentFrame.origin + parentFrame.scale * pivotLocal;
  const glm::vec2 scale = parentFrame.scale * ownScale;
  // Width 100, scale 2 and pivot 0.5 with the pivot at 225 put the left edge at 225 - 2 * 50 =
  // 125.
  return Frame{pivotCanvas - scale * (pivot * mySize), scale, mySize};
}

Rect RectTransform::canvasRect() const {
  const Frame f = frame();
  Rect r{f.origin, f.origin + f.scale * f.size};
  // A negative scale swaps the corners, and contains needs min below max.
  if (r.min.x > r.max.x) std::swap(r.min.x, r.max.x);
  if (r.min.y > r.max.y) std::swap(r.min.y, r.max.y);
  return r;
}

glm::vec2 RectTransform::canvasScale() const { return frame().scale; }

}  // namespace rc
