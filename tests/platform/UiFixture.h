#pragma once
// A 540 x 960 screen with a canvas (450 x 800 units, 1.2 pixels a unit) and helpers to lay out panels.
#include "SceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Widgets.h"

namespace rc::test {

class UiFixture : public SceneFixture {
public:
  static constexpr float pixelsPerUnit = 960.0f / 800.0f;

  UiFixture() {
    canvasObject.add<RectTransform>();
    canvas = &canvasObject.add<Canvas>();
    events = &canvasObject.add<EventSystem>();
  }
  Object& canvasObject = scene.spawn("Canvas");
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;

  // A panel with an image, anchored at one point of its parent, pivot at its centre.
  Object& panel(const std::string& name, Object* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Object& o = scene.spawn(name, &(parent ? parent : &canvasObject)->transform);
    auto& rect = o.add<RectTransform>();
    rect.setAnchors(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    o.add<Image>();
    return o;
  }
  Object& button(const std::string& name, Object* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 int* clicks) {
    Object& o = panel(name, parent, anchor, position, size);
    o.add<Button>().addListener([clicks] { ++*clicks; });
    return o;
  }
  // Screen pixels of a point in canvas units.
  static glm::vec2 px(glm::vec2 units) { return units * pixelsPerUnit; }
  glm::vec2 centreOf(const Object& o) const { return px(o.get<RectTransform>()->canvasRect().center()); }
  void click(glm::vec2 pixel) {
    events->pointerDown(0, pixel);
    events->pointerUp(0, pixel);
  }
  void drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
    events->pointerDown(0, from);
    for (int i = 1; i <= steps; ++i) events->pointerMove(0, from + (to - from) * (float(i) / float(steps)));
    events->pointerUp(0, to);
  }
};

}  // namespace rc::test
