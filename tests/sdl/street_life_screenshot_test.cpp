// Screenshots of a city in full traffic from near and middle zooms of every level, in a portrait and a landscape
// window: cars in their lanes, passengers on the sidewalks, the streets' paint and the fog's edge.
#include <set>
#include <string>
#include <vector>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "camera/MapController.h"
#include "city/Car.h"
#include "city/NewCarMarker.h"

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

  // The rig over level 0, 0.5 or 1 at a zoom and pan.
  void look(float level, float zoom, glm::vec2 pan = glm::vec2(0.5f)) { lookOver(rig(), level, zoom, pan); }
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

// Shows or hides every object of that name.
void setShown(MainGame& g, const std::string& name, bool shown) {
  for (const auto& o : g.game->scene().objects())
    if (o->name == name) o->setActive(shown);
}

TEST(StreetLifeScreenshot, NoBuildingHidesThePointTheCameraLooksAt) {
  for (const glm::ivec2 screen : windows) {
    StreetShot s(screen, everyCar);
    // Drawn plain: a neighbour's shadow over the point is no building in the way.
    s.g.game->context().detailedGraphics = false;
    int looked = 0, faded = 0;
    for (float level : {0.5f, 1.0f})
      for (float zoom : {0.0f, 0.3f})
        for (float x = 0.0f; x <= 1.0f; x += 0.5f)
          for (float z = 0.0f; z <= 1.0f; z += 0.5f) {
            s.look(level, zoom, {x, z});
            // The fade takes a moment.
            s.g.frames(20);
            const Object& cameraObject = *s.g.game->scene().mainCamera();
            const glm::vec3 eye = cameraObject.transform.position(), forward = cameraObject.transform.forward();
            const glm::vec3 target = eye + forward * (-eye.y / forward.y);
            const glm::ivec2 pixel(cameraObject.get<Camera>()->worldToScreenPoint(target, screen));
            const std::string tag = sizeTag(screen) + ".level" + std::to_string(static_cast<int>(level * 2.0f)) +
                                    ".zoom" + std::to_string(static_cast<int>(zoom * 10.0f)) + ".pan" +
                                    std::to_string(static_cast<int>(x * 4.0f)) + std::to_string(static_cast<int>(z * 4.0f));
            for (const auto& o : s.g.game->scene().objects())
              for (const auto& c : o->components())
                if (auto* mesh = dynamic_cast<const MeshRenderer*>(c.get()); mesh && o->parent() && o->parent()->name == "Building")
                  faded += mesh->color.a < 1.0f;
            const RgbaImage with = s.shot(tag);
            setShown(s.g, "Building", false);
            const RgbaImage without = renderApp(*s.g.game);
            setShown(s.g, "Building", true);
            ++looked;
            // What the camera looks at shows through: at most a ghost's tint of a building over it.
            const float change = glm::length(rgb(with.at(pixel.x, pixel.y)) - rgb(without.at(pixel.x, pixel.y)));
            EXPECT_LT(change, 0.2f) << tag;
          }
    EXPECT_EQ(looked, 36);
    // Buildings stood in the way, or the check proved nothing.
    EXPECT_GT(faded, 0);
  }
}

// The pixels where two shots differ.
int differingPixels(const RgbaImage& a, const RgbaImage& b) {
  int n = 0;
  for (int y = 0; y < a.size.y; ++y)
    for (int x = 0; x < a.size.x; ++x) n += a.at(x, y) != b.at(x, y) ? 1 : 0;
  return n;
}

TEST(StreetLifeScreenshot, ANewlyBoughtCarIsMarkedAtEveryZoomForAFewSeconds) {
  for (const glm::ivec2 screen : windows) {
    // Five of the first car unlock the second.
    std::string stored = ridecity::test::pastTutorial;
    stored.replace(stored.find("[1,0,"), 5, "[5,0,");
    stored.replace(stored.find("\"money\":50"), 10, "\"money\":90000");
    StreetShot s(screen, stored);
    s.g.gc().shop.Buy(1);
    s.g.frames(30);
    Object& marker = s.g.gc().cars[1]->object().child(3);
    ASSERT_EQ(marker.name, "NewCarMarker");
    ASSERT_TRUE(s.g.gc().cars[1]->opened);
    ASSERT_GT(marker.get<NewCarMarker>()->left, 0.0f);
    // The car owned since launch carries no mark.
    EXPECT_FALSE(s.g.gc().cars[0]->object().child(3).child(0).activeSelf());
    int looked = 0;
    for (float zoom : {1.0f, 0.5f, 0.0f}) {
      // The view over the car: fully out the rig frames the whole level itself.
      s.look(0.0f, zoom);
      s.g.frames(2);
      const Camera& camera = *s.g.game->scene().mainCamera()->get<Camera>();
      const glm::vec3 at = camera.worldToScreenPoint(s.g.gc().cars[1]->transform().position(), screen);
      if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y) continue;
      const std::string tag = sizeTag(screen) + ".zoom" + std::to_string(static_cast<int>(zoom * 10.0f));
      const RgbaImage marked = s.shot(tag);
      // A car under the interface shows no mark there either: only the city's part of the window counts.
      s.g.gc().CanvasTransform->setActive(false);
      const bool underInterface = renderApp(*s.g.game).at(static_cast<int>(at.x), static_cast<int>(at.y)) !=
                                  marked.at(static_cast<int>(at.x), static_cast<int>(at.y));
      s.g.gc().CanvasTransform->setActive(true);
      if (underInterface) continue;
      ++looked;
      marker.setActive(false);
      const RgbaImage plain = renderApp(*s.g.game);
      marker.setActive(true);
      // A ring and an arrow a player's eye finds: at least a 0.07-of-the-height ring's worth of pixels.
      EXPECT_GT(differingPixels(marked, plain), screen.y * screen.y / 2000) << tag;
    }
    EXPECT_GE(looked, 2) << sizeTag(screen);
    s.g.frames(60 * 6);
    EXPECT_FALSE(marker.child(0).activeSelf());
    EXPECT_FALSE(marker.child(1).activeSelf());
  }
}

TEST(StreetLifeScreenshot, TheFogOverALockedLevelIsSoftAndDrifts) {
  for (const glm::ivec2 screen : windows) {
    // A new city: the center and the metropolis lie under their fog.
    StreetShot s(screen, ridecity::test::pastTutorial);
    for (float zoom : {0.0f, 0.4f, 1.0f}) {
      s.look(0.5f, zoom);
      const std::string tag = sizeTag(screen) + ".zoom" + std::to_string(static_cast<int>(zoom * 10.0f));
      const RgbaImage before = s.shot(tag + ".a");
      s.g.frames(120);
      s.look(0.5f, zoom);
      const RgbaImage after = s.shot(tag + ".b");
      // Puffs of many shades, and two seconds later they have moved.
      std::set<int> shades;
      for (int y = 0; y < screen.y; y += 2)
        for (int x = 0; x < screen.x; x += 2) {
          const glm::u8vec4 p = before.at(x, y);
          if (saturation(p) < 0.06f && luminance(p) > 0.75f) shades.insert(p.r);
        }
      EXPECT_GT(shades.size(), 12u) << tag;
      EXPECT_GT(differingPixels(before, after), screen.x * screen.y / 200) << tag;
    }
  }
}

}  // namespace
}  // namespace rc::test
