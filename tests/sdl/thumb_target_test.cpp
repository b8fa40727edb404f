// Every button a player can see is big enough for a thumb and far enough from its neighbours, on the smallest
// phones held either way and at every window size the fit rules run at.
#include <fmt/format.h>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "game/GameController.h"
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

// The main screen's buttons in each of the shop's tabs, on phones held upright and in landscape windows from
// 1280 x 720 up; a phone's window counts 2.625 of its pixels to a CSS pixel.
TEST(ThumbTargets, EveryTabsButtonsTakeAThumbUprightAndInWideWindows) {
  struct Screen {
    glm::ivec2 size;
    float cssPixel;
  };
  for (const Screen screen : {Screen{{540, 960}, 1.0f}, Screen{{720, 1280}, 1.0f}, Screen{{1440, 2560}, 1.0f},
                              Screen{{1082, 2402}, 2.625f}, Screen{{1280, 720}, 1.0f}, Screen{{1920, 1080}, 1.0f}}) {
    ridecity::test::MainGame g(ridecity::test::withScreen(screen.size));
    g.endTutorial();
    for (int tab = 0; tab < 4; ++tab) {
      g.gc().shop.Tab(tab);
      g.frames(30);
      const InterfaceFit fit(g.game->scene(), offscreen().renderer().font());
      EXPECT_EQ(fit.targetProblems(screen.cssPixel), std::vector<std::string>())
          << screen.size.x << "x" << screen.size.y << " tab " << tab;
    }
  }
}

}  // namespace
}  // namespace rc::test
