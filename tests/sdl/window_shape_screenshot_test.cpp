// Screenshots of the first lessons in a phone's window and a landscape one: the interface column at the right
// edge at full height with the city beside it, and the finger drawn on the buy button and on the pickup.
#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "rewards/BonusBucks.h"
#include "tutorial/Tutorial.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;

const glm::ivec2 windows[] = {{540, 960}, {1280, 720}};

std::string named(glm::ivec2 screen) { return std::to_string(screen.x) + "x" + std::to_string(screen.y); }

// The pixels of an object's rectangle.
Rect pixelsOf(MainGame& g, const Object& o) {
  const Rect r = o.get<RectTransform>()->canvasRect();
  const float perUnit = 1.0f / Canvas::unitsPerPixel(g.game->context().screenSize);
  return {r.min * perUnit, r.max * perUnit};
}

TEST(WindowShapeScreenshot, TheLessonsShowTheColumnAtTheRightEdgeAndTheFingerOnItsTargets) {
  for (glm::ivec2 screen : windows) {
    SCOPED_TRACE(named(screen));
    MainGame g(ridecity::test::withScreen(screen));
    g.frames(2);
    GameController& gc = g.gc();
    const Rect shop = pixelsOf(g, *gc.CanvasTransform->find("Shop"));
    const Rect top = pixelsOf(g, *gc.CanvasTransform->find("TopBar"));
    if (screen.x > screen.y) {
      // The column's width at the right edge, from the bottom edge to the top.
      EXPECT_NEAR(shop.max.x, screen.x, 1.0f);
      EXPECT_NEAR(shop.size().x, 450.0f * screen.y / 800.0f, 1.0f);
      EXPECT_NEAR(shop.min.y, 0.0f, 1.0f);
      EXPECT_GT(top.max.y, screen.y - 20.0f);
      EXPECT_GE(top.min.x, shop.min.x - 1.0f);
    }
    const RgbaImage buy = shootApp(*g.game, named(screen) + ".buy");
    // Left of the shop the city shows, not the sky: most of the room is ground, roofs and streets.
    const glm::vec4 clear = gc.cam->clearColor;
    const glm::u8vec4 sky(glm::round(glm::vec4(clear.r, clear.g, clear.b, 1.0f) * 255.0f));
    const glm::ivec2 roomHi(static_cast<int>(shop.min.x), screen.y);
    if (screen.x > screen.y) {
      const int open = countPixels(buy, {0, 0}, roomHi, [&](glm::u8vec4 p) { return p == sky; });
      EXPECT_LT(open, roomHi.x * roomHi.y / 2);
    }

    gc.shop.Buy(0);
    for (int round = 0; round < 2; ++round) {
      g.frames(185);
      for (int i = 0; i < 3; ++i) gc.boost.SpeedUp();
    }
    g.frames(60 * 10 + 40);
    ASSERT_NE(g.game->scene().findComponent<BonusBucks>(), nullptr);
    ASSERT_TRUE(gc.tutorial->waitingBooster);
    const RgbaImage pickup = shootApp(*g.game, named(screen) + ".pickup");
    // The finger stands beside the pickup, inside the part of the window that shows the city.
    const Rect finger = pixelsOf(g, *gc.tutorial->Finger1->object().parent()->find("Finger1"));
    EXPECT_GE(finger.min.x, 0.0f);
    EXPECT_LE(finger.max.x, screen.x > screen.y ? shop.min.x + 1.0f : static_cast<float>(screen.x));
    EXPECT_GT(countPixels(pickup, glm::ivec2(finger.min), glm::ivec2(finger.max),
                          [](glm::u8vec4 p) { return p.r > 240 && p.g > 240 && p.b > 240; }),
              200)
        << "the finger's white shows";
  }
}

}  // namespace
}  // namespace rc::test
