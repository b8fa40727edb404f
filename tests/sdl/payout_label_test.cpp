// The floating payout label over a car reads on the city's ground from the farthest zoom, at every window size.
#include <algorithm>
#include <cmath>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "camera/MapController.h"
#include "city/Bucks.h"
#include "city/Car.h"
#include "city/CityObjects.h"
#include "platform/gl/InterfaceFit.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;
using ridecity::test::withScreen;

const glm::vec3 textTeal = glm::vec3(6, 82, 107) / 255.0f;

bool isText(glm::u8vec4 p) { return glm::length(rgb(p) - textTeal) < 0.12f; }

TEST(PayoutLabel, ReadsOnTheGroundFromTheFarthestZoomAtEveryWindowSize) {
  struct Case {
    glm::ivec2 screen;
    int leastCapHeight;  // 14 px at 540 x 960, scaled with the window's height
  };
  for (const Case c : {Case{{540, 960}, 14}, Case{{1080, 1920}, 28}, Case{{1280, 720}, 10}}) {
    MainGame g(withScreen(c.screen));
    g.frames(1);
    // A new game stands fully zoomed out: the label is as far from the camera as it gets.
    const glm::vec3 car = g.gc().cars[0]->transform().position();
    Object& label = g.game->scene().instantiate(carBucksTemplate);
    label.get<Bucks>()->pos = {car.x, car.z};
    label.child(1).get<TextMesh>()->text = "+302";
    g.frames(1);
    const RgbaImage image = renderApp(*g.game);
    const Camera& camera = *g.game->scene().mainCamera()->get<Camera>();
    const glm::ivec2 at(camera.worldToScreenPoint(label.transform.position(), c.screen));
    const int reach = c.screen.y / 8;
    // Only the map beside or above the shop, whose own texts share the label's colour.
    const Canvas& canvas = *g.game->scene().findComponent<Canvas>();
    const Rect shop = g.game->scene().find("Shop")->get<RectTransform>()->canvasRect();
    const glm::vec2 shopMin = canvas.canvasToScreen(shop.min), shopMax = canvas.canvasToScreen(shop.max);
    const auto overShop = [&](int x, int y) {
      return x >= std::floor(shopMin.x) && x <= std::ceil(shopMax.x) && y <= std::ceil(shopMax.y);
    };

    // The text's own rows give its height; the pixels right around it give the ground it is read against.
    int top = -1, bottom = c.screen.y;
    glm::dvec3 rim(0.0);
    int rimCount = 0, textCount = 0;
    for (int y = std::max(at.y - reach, 0); y < std::min(at.y + reach, c.screen.y); ++y)
      for (int x = std::max(at.x - reach, 0); x < std::min(at.x + reach, c.screen.x); ++x) {
        if (overShop(x, y) || !isText(image.at(x, y))) continue;
        ++textCount;
        top = std::max(top, y);
        bottom = std::min(bottom, y);
        for (glm::ivec2 step : {glm::ivec2(2, 0), glm::ivec2(-2, 0), glm::ivec2(0, 2), glm::ivec2(0, -2)}) {
          const glm::ivec2 n = glm::clamp(glm::ivec2(x, y) + step, glm::ivec2(0), c.screen - 1);
          if (isText(image.at(n.x, n.y))) continue;
          rim += glm::dvec3(rgb(image.at(n.x, n.y)));
          ++rimCount;
        }
      }
    ASSERT_GT(textCount, 20) << c.screen.x << "x" << c.screen.y;
    ASSERT_GT(rimCount, 0);
    // "+302": the digits stand a cap height tall, and the label is a single line.
    const int height = top - bottom + 1;
    EXPECT_GE(height, c.leastCapHeight) << c.screen.x << "x" << c.screen.y;
    EXPECT_LT(height, c.leastCapHeight * 3) << c.screen.x << "x" << c.screen.y;
    const glm::vec3 around(rim / double(rimCount));
    EXPECT_GE(rc::contrastRatio(textTeal, around), 4.5) << c.screen.x << "x" << c.screen.y << " against " << around.r << " "
                                                << around.g << " " << around.b;
  }
}

TEST(PayoutLabel, NoRoadRoofOrTreeOfTheCityCutsIt) {
  for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1280, 720)})
    for (const float zoom : {0.0f, 0.4f, 1.0f}) {
      auto options = ridecity::test::withStored(ridecity::test::pastTutorial);
      options.screen = screen;
      MainGame g(options);
      g.frames(1);
      MapController& mc = *g.gc().mc;
      mc.camChangeBool = mc.inertAnimBool = mc.levelChangeAnimBool = false;
      mc.mapY = zoom;
      for (float& pan : {std::ref(mc.mapX), std::ref(mc.mapZ)}) pan = 0.5f;
      mc.UpdateCamPos();
      // Only the label's teal shows: the interface, whose texts share it, is hidden.
      g.gc().CanvasTransform->setActive(false);
      // At the point the camera looks at, so the label shows whole.
      const Object& eye = *g.game->scene().mainCamera();
      const glm::vec3 forward = eye.transform.forward();
      const glm::vec3 looked = eye.transform.position() + forward * (-eye.transform.position().y / forward.y);
      Object& label = g.game->scene().instantiate(carBucksTemplate);
      label.get<Bucks>()->pos = {looked.x, looked.z};
      label.child(1).get<TextMesh>()->text = "+302";
      // Along its rise from the car's roof, while it is still fully drawn.
      for (int frame : {1, 10, 19}) {
        g.frames(frame == 1 ? 1 : 9);
        const std::string tag = std::to_string(screen.x) + ".zoom" + std::to_string(int(zoom * 10)) + "." +
                                std::to_string(frame);
        auto textPixels = [&](const std::string& what) {
          return countPixels(shootApp(*g.game, what + tag), glm::ivec2(0), screen, isText);
        };
        const int inCity = textPixels("city");
        Object& scenery = *g.game->scene().find("Scenery[0]");
        scenery.setActive(false);
        const int alone = textPixels("alone");
        scenery.setActive(true);
        EXPECT_GT(alone, 20) << tag;
        EXPECT_GE(inCity, alone * 97 / 100) << tag;
      }
    }
}

}  // namespace
}  // namespace rc::test
