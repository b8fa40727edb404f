// Screenshots of a city in full traffic from near and middle zooms of every level, in a portrait and a landscape
// window: cars in their lanes, passengers on the sidewalks, the streets' paint and the fog's edge.
#include <string>
#include <vector>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "camera/MapController.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;

const glm::ivec2 windows[] = {{540, 960}, {1280, 720}};

// Every car owned and every level open, past the lessons.
const std::string everyCar =
    R"({"firstTime":false,"tutorial":false,"tutorialBought":true,"money":50,"gems":0,)"
    R"("items":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],"itemsU":[0,0,0,0,0],"DPS":0,)"
    R"("upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":2})";

class StreetShot {
public:
  StreetShot(glm::ivec2 screen, const std::string& stored) : g(options(screen, stored)) { g.frames(1); }

  MapController& rig() { return *g.gc().mc; }

  // The rig over level 0, 0.5 or 1 at a zoom and pan; fully out (zoom 1) the rig centres the pan itself.
  void look(float level, float zoom, glm::vec2 pan = glm::vec2(0.5f)) {
    MapController& mc = rig();
    mc.camChangeBool = mc.inertAnimBool = mc.levelChangeAnimBool = false;
    mc.levelChangeAnimFloat = level;
    mc.Recalculate();
    mc.mapY = zoom;
    mc.mapX = zoom >= 1.0f ? mc.centerX : pan.x;
    mc.mapZ = zoom >= 1.0f ? mc.centerZ : pan.y;
    mc.FrameView();
    mc.UpdateCamPos();
  }
  RgbaImage shot(const std::string& tag) { return shootApp(*g.game, tag); }

  MainGame g;

private:
  static ridecity::test::MainGameOptions options(glm::ivec2 screen, const std::string& stored) {
    auto o = ridecity::test::withStored(stored);
    o.screen = screen;
    return o;
  }
};

std::string sizeTag(glm::ivec2 screen) { return std::to_string(screen.x) + "x" + std::to_string(screen.y); }

TEST(StreetLifeScreenshot, FullTrafficFromNearAndMiddleZooms) {
  for (const glm::ivec2 screen : windows) {
    StreetShot s(screen, everyCar);
    // Long enough for every car to be out on a trip or parked with its passenger on the way.
    s.g.frames(60 * 40);
    int shots = 0;
    for (float level : {0.0f, 0.5f, 1.0f})
      for (float zoom : {0.0f, 0.4f}) {
        for (int step = 0; step < 2; ++step) {
          s.look(level, zoom);
          const std::string tag = sizeTag(screen) + ".level" + std::to_string(static_cast<int>(level * 2.0f)) +
                                  ".zoom" + std::to_string(static_cast<int>(zoom * 10.0f)) + "." + std::to_string(step);
          const RgbaImage image = s.shot(tag);
          ++shots;
          EXPECT_EQ(image.size, screen);
          s.g.frames(90);
        }
      }
    EXPECT_EQ(shots, 12);
  }
}

}  // namespace
}  // namespace rc::test
