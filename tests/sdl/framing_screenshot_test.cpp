// Screenshots of the city in a landscape and a portrait window: fully zoomed out every level's streets show whole in
// the room the interface column leaves, and at the nearest zoom the ground covers that room.
#include <string>
#include <vector>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "camera/MapController.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;
using ridecity::test::pastTutorial;

const glm::ivec2 windows[] = {{1280, 720}, {540, 960}};

// The game in a window of that size with its interface, cars and passengers hidden, so only the city shows.
class FramingShot {
public:
  explicit FramingShot(glm::ivec2 screen) : g(options(screen)) {
    g.frames(1);
    g.gc().CanvasTransform->setActive(false);
    for (const auto& o : g.game->scene().objects())
      if (o->name.rfind("Car[", 0) == 0 || o->name == "FirstHuman") o->setActive(false);
  }

  MapController& rig() { return *g.gc().mc; }

  // The rig over level 0, 0.5 or 1 at a zoom and pan.
  void look(float level, float zoom, glm::vec2 pan = glm::vec2(0.5f)) { lookOver(rig(), level, zoom, pan); }

  // Shows or hides the streets (roads and parking lanes) of one level's scenery.
  void showStreets(int level, bool shown) {
    const Object* scenery = g.game->scene().find("Scenery[" + std::to_string(level) + "]");
    for (const auto& o : g.game->scene().objects())
      if ((o->name == "Road" || o->name == "Lane") && o->transform.parent() == &scenery->transform) o->setActive(shown);
  }
  void showFog(bool shown) {
    g.gc().Tuman2->setActive(shown);
    g.gc().Tuman3->setActive(shown);
  }

  RgbaImage shot(const std::string& tag) { return shootApp(*g.game, tag); }

  MainGame g;

private:
  static ridecity::test::MainGameOptions options(glm::ivec2 screen) {
    auto o = ridecity::test::withStored(pastTutorial);
    o.screen = screen;
    return o;
  }
};

// The box around the pixels where two shots differ, and how many there are.
struct Changed {
  glm::ivec2 min{1 << 30}, max{-1};
  int count = 0;
};
Changed changed(const RgbaImage& a, const RgbaImage& b) {
  Changed c;
  for (int y = 0; y < a.size.y; ++y)
    for (int x = 0; x < a.size.x; ++x)
      if (a.at(x, y) != b.at(x, y)) {
        c.min = glm::min(c.min, glm::ivec2(x, y));
        c.max = glm::max(c.max, glm::ivec2(x, y));
        ++c.count;
      }
  return c;
}

std::string named(glm::ivec2 screen) { return std::to_string(screen.x) + "x" + std::to_string(screen.y); }

TEST(FramingScreenshot, FullyOutEveryLevelsStreetsShowWholeInTheRoomBesideOrAboveTheInterface) {
  for (glm::ivec2 screen : windows) {
    FramingShot s(screen);
    s.showFog(false);
    const ViewLens& lens = s.rig().lens;
    const float unitsPerPixel = Canvas::unitsPerPixel(screen);
    for (int level = 0; level < 3; ++level) {
      SCOPED_TRACE(named(screen) + " level " + std::to_string(level));
      s.look(level * 0.5f, 1.0f);
      // In landscape every level shows left of the column, which stands at the right edge.
      if (screen.x > screen.y) EXPECT_LE(lens.roomMax.x, screen.x - 450.0f / unitsPerPixel + 0.5f);
      const RgbaImage with = s.shot(named(screen) + ".streets" + std::to_string(level));
      s.showStreets(level, false);
      const RgbaImage without = s.shot(named(screen) + ".bare" + std::to_string(level));
      s.showStreets(level, true);
      const Changed streets = changed(with, without);
      ASSERT_GT(streets.count, 2000);
      // Nothing of the streets is cut off by the window's edge ...
      EXPECT_GT(streets.min.x, 0);
      EXPECT_GT(streets.min.y, 0);
      EXPECT_LT(streets.max.x, screen.x - 1);
      EXPECT_LT(streets.max.y, screen.y - 1);
      // ... nor lies where the interface covers it: beside the column in landscape, above the shop in portrait.
      EXPECT_GE(streets.min.x, lens.roomMin.x);
      EXPECT_GE(streets.min.y, lens.roomMin.y);
      EXPECT_LE(streets.max.x, lens.roomMax.x);
      EXPECT_LE(streets.max.y, lens.roomMax.y);
    }
  }
}

// The share of the room's pixels that show open sky or white cloud, at the nearest zoom over the suburb.
struct RoomSky {
  double open = 0, cloud = 0;
};
RoomSky roomSky(FramingShot& s, glm::ivec2 screen, glm::vec2 pan) {
  const ViewLens& lens = s.rig().lens;
  const glm::vec4 clear = s.g.gc().cam->clearColor;
  const glm::u8vec4 sky(glm::round(glm::vec4(clear.r, clear.g, clear.b, 1.0f) * 255.0f));
  s.look(0.0f, 0.0f, pan);
  const RgbaImage image = s.shot(named(screen) + ".ground" + std::to_string(pan.x) + std::to_string(pan.y));
  const glm::ivec2 lo(lens.roomMin), hi(lens.roomMax);
  const double pixels = (hi.x - lo.x) * (hi.y - lo.y);
  EXPECT_GT(pixels, 100000);
  const int open = countPixels(image, lo, hi, [&](glm::u8vec4 p) { return p == sky; });
  const int cloud = countPixels(image, lo, hi, [](glm::u8vec4 p) { return saturation(p) < 0.04f && luminance(p) > 0.8f; });
  return {open / pixels, cloud / pixels};
}

TEST(FramingScreenshot, AtTheNearestZoomTheSuburbsGroundCoversTheRoomBesideOrAboveTheInterface) {
  FramingShot landscape(windows[0]), portrait(windows[1]);
  for (glm::vec2 pan : {glm::vec2(0.5f), glm::vec2(0.25f), glm::vec2(0.75f)}) {
    SCOPED_TRACE("pan " + std::to_string(pan.x) + ", " + std::to_string(pan.y));
    const RoomSky wide = roomSky(landscape, windows[0], pan), tall = roomSky(portrait, windows[1], pan);
    // The level itself, not its fog: most of the room is green, grey or a roof, not white cloud.
    EXPECT_LT(wide.cloud, 0.1);
    if (pan == glm::vec2(0.5f)) {
      // Over the pan range's middle the ground reaches past every edge of the room.
      EXPECT_EQ(wide.open, 0.0);
      EXPECT_EQ(tall.open, 0.0);
    } else {
      // Towards its corners the level's own edge may show in a corner of the room: the room beside the column is
      // wider than the phone's picture, so a little more than above the shop on a phone, never much.
      EXPECT_LE(tall.open, 0.015);
      EXPECT_LE(wide.open, 0.015);
    }
  }
}

}  // namespace
}  // namespace rc::test
