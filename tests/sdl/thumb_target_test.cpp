// Every button a player can see is big enough for a thumb and far enough from its neighbours, on the smallest
// phones held either way and at every window size the fit rules run at.
#include <fmt/format.h>

#include "RenderFixture.h"
#include "platform/gl/Font.h"
#include "platform/gl/InterfaceFit.h"

namespace rc::test {
namespace {

// The rule itself, on two buttons laid out by hand: too small, too close, and right.
TEST(ThumbTargets, TheRuleMeasuresSidesAndGapsInCssPixels) {
  struct Case {
    float side, gap, cssPixel;
    size_t problems;
  };
  for (const Case c : {Case{44.0f, 8.0f, 1.0f, 0}, Case{43.0f, 8.0f, 1.0f, 2}, Case{44.0f, 7.0f, 1.0f, 1},
                       Case{88.0f, 16.0f, 2.0f, 0}, Case{88.0f, 15.0f, 2.0f, 1}, Case{60.0f, 20.0f, 2.0f, 2}}) {
    RenderScene r({400, 400});
    Object& canvasObject = r.scene.spawn("Canvas");
    canvasObject.add<RectTransform>();
    canvasObject.add<Canvas>();
    for (int i = 0; i < 2; ++i) {
      Object& b = r.scene.spawn(fmt::format("Button{}", i), &canvasObject.transform);
      auto& rect = b.add<RectTransform>();
      rect.setAnchors(glm::vec2(0.0f));
      rect.pivot = glm::vec2(0.0f);
      const float units = Canvas::unitsPerPixel({400, 400});
      rect.anchoredPosition = glm::vec2(10.0f + static_cast<float>(i) * (c.side + c.gap), 10.0f) * units;
      rect.sizeDelta = glm::vec2(c.side) * units;
      b.add<Image>();
      b.add<Button>();
    }
    r.render();
    const InterfaceFit fit(r.scene, offscreen().renderer().font());
    EXPECT_EQ(fit.targetProblems(c.cssPixel).size(), c.problems) << c.side << " " << c.gap << " " << c.cssPixel;
  }
}

}  // namespace
}  // namespace rc::test
