// Screenshots of a new game when the lessons ask for the first car and a few seconds after it is bought: the car
// stands in the city's part of the window, and its passenger walks to it there, uncovered by the interface.
#include <string>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "camera/MapController.h"
#include "city/Car.h"
#include "city/Human.h"
#include "tutorial/Tutorial.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;

// How many pixels change in a box around a screen point when the object is hidden: the object shows there.
int shownPixels(MainGame& g, Object& object, glm::ivec2 screen, glm::vec3 world, const RgbaImage& with) {
  const Camera& camera = *g.game->scene().mainCamera()->get<Camera>();
  const glm::ivec2 at = glm::ivec2(glm::vec2(camera.worldToScreenPoint(world, screen)));
  const int reach = screen.y / 20;
  object.setActive(false);
  const RgbaImage without = renderApp(*g.game);
  object.setActive(true);
  int changed = 0;
  for (int y = std::max(at.y - reach, 0); y < std::min(at.y + reach, screen.y); ++y)
    for (int x = std::max(at.x - reach, 0); x < std::min(at.x + reach, screen.x); ++x)
      changed += with.at(x, y) != without.at(x, y) ? 1 : 0;
  return changed;
}

TEST(FirstPurchaseScreenshot, TheFirstCarAndItsPassengerShowInTheCity) {
  for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
    const std::string size = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    SCOPED_TRACE(size);
    MainGame g(ridecity::test::withScreen(screen));
    const MapController& rig = *g.gc().mc;
    for (int frame = 0; frame < 60 * 5 && !rig.canZoom; ++frame) g.frames(1);
    ASSERT_EQ(g.gc().tutorial->state, 0);

    // The car shows once bought; until then its bay stands empty.
    shootApp(*g.game, size + "-ask");
    g.gc().shop.Buy(0);
    g.frames(60 * 3);
    Object& car = g.gc().cars[0]->object();
    Object& passenger = g.gc().FirstHuman->object();
    ASSERT_TRUE(passenger.activeInHierarchy());
    const RgbaImage walk = shootApp(*g.game, size + "-walk");
    EXPECT_GT(shownPixels(g, car, screen, car.transform.position(), walk), 40);
    EXPECT_GT(shownPixels(g, passenger, screen, passenger.transform.position(), walk), 10);
  }
}

TEST(FirstPurchaseScreenshot, TheFingerStaysInsideTheWindowThroughItsTilt) {
  for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    MainGame g(ridecity::test::withScreen(screen));
    for (int frame = 0; frame < 60 * 5 && !g.gc().mc->canZoom; ++frame) g.frames(1);
    Tutorial& lessons = *g.gc().tutorial;
    ASSERT_EQ(lessons.state, 0);
    Object& finger = lessons.Finger1->object();
    for (int step = 0; step < 4; ++step) {
      g.frames(7);  // through the tilt's swing, which takes 0.4 s each way
      const RgbaImage with = step == 0 ? shootApp(*g.game, "finger") : renderApp(*g.game);
      finger.setActive(false);
      const RgbaImage without = renderApp(*g.game);
      finger.setActive(true);
      int shown = 0, atEdge = 0;
      for (int y = 0; y < screen.y; ++y)
        for (int x = 0; x < screen.x; ++x) {
          if (with.at(x, y) == without.at(x, y)) continue;
          ++shown;
          atEdge += x == 0 || y == 0 || x == screen.x - 1 || y == screen.y - 1;
        }
      EXPECT_GT(shown, 500) << "step " << step;
      EXPECT_EQ(atEdge, 0) << "step " << step << ": the window's edge cuts the finger";
    }
  }
}

}  // namespace
}  // namespace rc::test
