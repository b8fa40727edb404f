// Screenshots of the city from views the camera rig takes: the fog over a locked level hides everything on it, and
// no lamp post or parking lot shows on a road.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "camera/MapController.h"
#include "city/Assets.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;
using ridecity::test::pastTutorial;

// A position of the rig: level (0 suburb, 0.5 center, 1 metropolis), zoom (0 nearest) and pan (0..1 each).
struct View {
  float level, zoom, panX, panZ;
};

// Views over one level: the nearest zoom at the pan range's corners and centre, halfway out, fully out.
std::vector<View> viewsOver(float level) {
  std::vector<View> views;
  for (glm::vec2 pan : {glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(1.0f), glm::vec2(0.5f)})
    views.push_back({level, 0.0f, pan.x, pan.y});
  views.push_back({level, 0.5f, 0.5f, 0.5f});
  views.push_back({level, 1.0f, -1.0f, -1.0f});  // fully out the rig centres the pan itself
  return views;
}

nlohmann::json levelFile(int level) {
  return nlohmann::json::parse(ridecity::test::readFile(assetsDir() + "/levels/level" + std::to_string(level) + ".json"));
}

class CityShot {
public:
  // The cars and the first passenger stay out of the shots: where a tyre meets the road, which of the two shows
  // may flip when other objects come and go, which would read as a change the test did not make.
  CityShot() : g(ridecity::test::withStored(pastTutorial)) {
    g.frames(1);
    for (int n = 0; n < 22; ++n) setShown("Car[" + std::to_string(n) + "]", false);
    setShown("FirstHuman", false);
  }

  MapController& rig() { return *g.game->scene().findComponent<MapController>(); }
  const Camera& camera() { return *g.game->scene().mainCamera()->get<Camera>(); }
  glm::ivec2 screen() { return g.game->context().screenSize; }

  void look(View v) {
    MapController& mc = rig();
    mc.camChangeBool = mc.inertAnimBool = mc.levelChangeAnimBool = false;
    mc.levelChangeAnimFloat = v.level;
    mc.Recalculate();
    mc.mapY = v.zoom;
    mc.mapX = v.zoom >= 1.0f ? mc.centerX : v.panX;
    mc.mapZ = v.zoom >= 1.0f ? mc.centerZ : v.panZ;
    mc.UpdateCamPos();
  }

  // Shows or hides every object of that name, wherever it is.
  void setShown(const std::string& name, bool shown) {
    for (const auto& o : g.game->scene().objects())
      if (o->name == name) o->setActive(shown);
  }

  RgbaImage shot(const std::string& tag) { return shootApp(*g.game, tag); }

  MainGame g;
};

// The pixels where two shots of one view differ.
std::vector<glm::ivec2> differences(const RgbaImage& a, const RgbaImage& b) {
  std::vector<glm::ivec2> out;
  for (int y = 0; y < a.size.y; ++y)
    for (int x = 0; x < a.size.x; ++x)
      if (a.at(x, y) != b.at(x, y)) out.push_back({x, y});
  return out;
}

std::string describe(View v) {
  return "level " + std::to_string(v.level) + " zoom " + std::to_string(v.zoom) + " pan " + std::to_string(v.panX) +
         ", " + std::to_string(v.panZ);
}

TEST(CityScreenshot, FogHidesEverythingOnALockedLevelFromEveryView) {
  CityShot s;
  // A new game: both the center and the metropolis lie under their fog.
  ASSERT_TRUE(s.g.gc().Tuman2->activeInHierarchy());
  ASSERT_TRUE(s.g.gc().Tuman3->activeInHierarchy());
  std::vector<View> views = viewsOver(0.5f);
  for (const View& v : viewsOver(1.0f)) views.push_back(v);
  views.push_back({0.0f, 1.0f, -1.0f, -1.0f});
  for (const View& v : views) {
    s.look(v);
    const RgbaImage covered = s.shot("covered");
    // Taking the whole city of both locked levels away must change no pixel.
    s.setShown("Scenery[1]", false);
    s.setShown("Scenery[2]", false);
    const RgbaImage empty = s.shot("empty");
    s.setShown("Scenery[1]", true);
    s.setShown("Scenery[2]", true);
    EXPECT_EQ(differences(covered, empty).size(), 0u) << describe(v);
  }
}

TEST(CityScreenshot, ATallTowerOfTheMetropolisIsHiddenByItsFog) {
  CityShot s;
  // The tallest tower that some view at the nearest zoom shows on the map above the shop, and that view.
  std::vector<nlohmann::json> towers;
  const nlohmann::json metropolis = levelFile(2);
  for (const auto& lot : metropolis["lots"])
    if (lot["kind"] == "tower") towers.push_back(lot);
  std::sort(towers.begin(), towers.end(), [](const auto& a, const auto& b) { return a["height"] > b["height"]; });
  // The middle of the map, clear of the meter on the left, the buttons on the right and the header.
  const glm::vec2 map(s.screen().x * 0.45f, s.screen().y * 0.65f);
  auto topOf = [](const nlohmann::json& lot) {
    const glm::vec2 centre = (glm::vec2(lot["min"][0], lot["min"][1]) + glm::vec2(lot["max"][0], lot["max"][1])) * 0.5f;
    return glm::vec3(centre.x, lot["height"].get<float>() * 0.95f, centre.y);
  };
  std::optional<glm::vec3> top;
  View near{1.0f, 0.0f, 0.5f, 0.5f};
  for (size_t i = 0; i < towers.size() && !top; ++i)
    for (float x = 0.0f; x <= 1.0f && !top; x += 0.05f)
      for (float z = 0.0f; z <= 1.0f && !top; z += 0.05f) {
        s.look({1.0f, 0.0f, x, z});
        const glm::vec3 p = s.camera().worldToScreenPoint(topOf(towers[i]), s.screen());
        if (p.z > 0.0f && std::abs(p.x - map.x) < s.screen().x * 0.28f && std::abs(p.y - map.y) < s.screen().y * 0.18f)
          top = topOf(towers[i]), near = {1.0f, 0.0f, x, z};
      }
  ASSERT_TRUE(top);
  EXPECT_GT(top->y, 15.0f);
  for (const View& view : {near, View{1.0f, 1.0f, -1.0f, -1.0f}}) {
    s.look(view);
    const glm::ivec2 pixel(s.camera().worldToScreenPoint(*top, s.screen()));
    ASSERT_TRUE(pixel.x >= 0 && pixel.y >= 0 && pixel.x < s.screen().x && pixel.y < s.screen().y) << describe(view);
    // Without its fog the tower shows at that pixel ...
    s.setShown("Tuman3", false);
    const RgbaImage open = s.shot("open");
    s.setShown("Scenery[2]", false);
    const RgbaImage openEmpty = s.shot("openEmpty");
    EXPECT_NE(open.at(pixel.x, pixel.y), openEmpty.at(pixel.x, pixel.y)) << describe(view);
    // ... and under it nothing of the level does.
    s.setShown("Tuman3", true);
    const RgbaImage fogged = s.shot("fogged");
    s.setShown("Scenery[2]", true);
    EXPECT_EQ(fogged.at(pixel.x, pixel.y), s.shot("foggedFull").at(pixel.x, pixel.y)) << describe(view);
  }
}

// The screen quad of a road strip's top.
std::array<glm::vec2, 4> roadQuad(const Camera& camera, glm::ivec2 screen, const nlohmann::json& road, bool& inFront) {
  const glm::vec2 a(road["a"][0], road["a"][1]), b(road["b"][0], road["b"][1]);
  const glm::vec2 along = glm::normalize(b - a);
  const glm::vec2 side = glm::vec2(-along.y, along.x) * (road["width"].get<float>() / 2.0f);
  std::array<glm::vec2, 4> quad;
  const glm::vec2 corners[4] = {a + side, b + side, b - side, a - side};
  inFront = true;
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 p = camera.worldToScreenPoint({corners[i].x, 0.024f, corners[i].y}, screen);
    inFront = inFront && p.z > 0.0f;
    quad[i] = glm::vec2(p);
  }
  return quad;
}

bool insideQuad(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 e = q[(i + 1) % 4] - q[i], r = p - q[i];
    const float cross = e.x * r.y - e.y * r.x;
    const int s = cross > 0.0f ? 1 : (cross < 0.0f ? -1 : 0);
    if (s != 0 && sign != 0 && s != sign) return false;
    if (s != 0) sign = s;
  }
  return true;
}

// The strips between two parallel roads that run closer than their two sidewalks need (0.7 each), inset a little
// from the roads' edges: asphalt too, as the city paves them.
std::vector<nlohmann::json> squeezedGaps(const std::vector<nlohmann::json>& roads) {
  std::vector<nlohmann::json> gaps;
  for (size_t i = 0; i < roads.size(); ++i)
    for (size_t j = i + 1; j < roads.size(); ++j) {
      const glm::vec2 a(roads[i]["a"][0], roads[i]["a"][1]), b(roads[i]["b"][0], roads[i]["b"][1]);
      const glm::vec2 c(roads[j]["a"][0], roads[j]["a"][1]), d(roads[j]["b"][0], roads[j]["b"][1]);
      const float length = glm::distance(a, b);
      if (length < 1e-4f || glm::distance(c, d) < 1e-4f) continue;
      const glm::vec2 along = (b - a) / length, across(-along.y, along.x), e = glm::normalize(d - c);
      if (std::abs(along.x * e.y - along.y * e.x) > 1e-3f) continue;
      const float offset = glm::dot(c - a, across);
      const float gap = std::abs(offset) - 1.8f;
      if (gap <= 0.0f || gap >= 1.4f) continue;
      const float t1 = glm::dot(c - a, along), t2 = glm::dot(d - a, along);
      const float lo = std::max(0.0f, std::min(t1, t2)), hi = std::min(length, std::max(t1, t2));
      if (hi - lo < 0.2f) continue;
      const glm::vec2 mid = a + across * ((offset > 0.0f ? 1.0f : -1.0f) * (0.9f + gap / 2.0f));
      const glm::vec2 from = mid + along * (lo + 0.1f), to = mid + along * (hi - 0.1f);
      gaps.push_back({{"a", {from.x, from.y}}, {"b", {to.x, to.y}}, {"width", gap - 0.1f}});
    }
  return gaps;
}

// From every view over every level (all of them open), the pixels of the named objects, which are those that change
// when the objects are hidden, must not fall inside the projection of any road. Returns how many there were in all.
size_t pixelsOnRoads(const std::vector<std::string>& names, const std::string& what, bool withGaps = false) {
  CityShot s;
  s.setShown("Tuman2", false);
  s.setShown("Tuman3", false);
  std::vector<nlohmann::json> roads;
  for (int level = 0; level < 3; ++level) {
    const nlohmann::json file = levelFile(level);
    std::vector<nlohmann::json> own;
    for (const auto& road : file["roads"]) own.push_back(road);
    if (withGaps)
      for (const auto& gap : squeezedGaps(own)) roads.push_back(gap);
    // A sidewalk runs along a road's edge: the road is taken a little narrower, so the shared edge counts for neither.
    for (auto road : own) {
      if (withGaps) road["width"] = road["width"].get<float>() - 0.1f;
      roads.push_back(road);
    }
  }
  size_t seen = 0;
  for (float level : {0.0f, 0.5f, 1.0f})
    for (const View& v : viewsOver(level)) {
      s.look(v);
      const RgbaImage with = s.shot(what);
      for (const auto& name : names) s.setShown(name, false);
      const RgbaImage without = s.shot("no-" + what);
      for (const auto& name : names) s.setShown(name, true);
      const std::vector<glm::ivec2> pixels = differences(with, without);
      seen += pixels.size();
      std::vector<std::array<glm::vec2, 4>> quads;
      for (const auto& road : roads) {
        bool inFront = false;
        const auto quad = roadQuad(s.camera(), s.screen(), road, inFront);
        if (inFront) quads.push_back(quad);
      }
      int onRoad = 0;
      for (const glm::ivec2 pixel : pixels)
        for (const auto& quad : quads)
          if (insideQuad(quad, glm::vec2(pixel) + 0.5f)) {
            ++onRoad;
            break;
          }
      EXPECT_EQ(onRoad, 0) << describe(v) << ": " << onRoad << " of " << pixels.size() << " " << what << " pixels";
    }
  return seen;
}

TEST(CityScreenshot, NoLampPixelFallsInsideARoad) {
  // The lamps were in view, or the check proves nothing.
  EXPECT_GT(pixelsOnRoads({"Lamp", "LampLight"}, "lamp"), 500u);
}

TEST(CityScreenshot, NoSidewalkPixelFallsOnTheAsphalt) {
  // Neither on a road nor on the strip between two roads too close for a sidewalk each.
  EXPECT_GT(pixelsOnRoads({"Sidewalk"}, "sidewalk", true), 20000u);
}

TEST(CityScreenshot, NoParkingLotPixelFallsInsideARoad) {
  // The paving and its painted bays; the driveways cross the road in front by design.
  EXPECT_GT(pixelsOnRoads({"Lane", "BayLine"}, "lot"), 5000u);
}

}  // namespace
}  // namespace rc::test
