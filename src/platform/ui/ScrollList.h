#pragma once
// A vertical scrolling list: the first child is the clipping viewport, its first child the content.
#include "platform/ui/PointerTarget.h"

namespace rc {

class RectTransform;

class ScrollList : public PointerTarget {
public:
  // Canvas units scrolled per wheel notch.
  float wheelStep = 60.0f;

  RectTransform* viewport() const;
  RectTransform* content() const;
  // How far the content can move up, in the viewport's own units (those of its anchored position).
  float maxScroll() const;
  // Moves the content by a distance on the canvas, clamped so that neither end comes loose.
  void scrollBy(float canvasUnits);

  unsigned handles() const override { return BeginDrag | Drag | EndDrag | Wheel; }
  void onDrag(const PointerEvent& e) override;
  void onWheel(const PointerEvent& e) override;
};

}  // namespace rc
