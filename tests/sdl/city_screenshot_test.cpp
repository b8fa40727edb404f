// Screenshots of the city from views the camera rig takes: the fog over a locked level hides everything on it, and
// no lamp post or parking lot shows on a road; close over the junctions where avenues meet streets at an angle, the
// sidewalks meet the asphalt edge to edge.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <fmt/format.h>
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
  // Drawn plain: the checks ask where each pixel's centre lies, which smoothed edges and shadows would blur.
  CityShot() : g(ridecity::test::withStored(pastTutorial)) {
    g.frames(1);
    g.game->context().detailedGraphics = false;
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

  // The rig's camera turned as the rig turns it, height units above a ground point that it shows in the middle of
  // the window.
  void lookDownAt(glm::vec2 ground, float height) {
    look({0.5f, 0.0f, 0.5f, 0.5f});
    Transform& t = rig().transform();
    const glm::vec3 target(ground.x, 0.0f, ground.y), forward = t.forward();
    t.localPosition = target - forward * (height / -forward.y);
    const glm::vec2 want = glm::vec2(screen()) * 0.5f;
    // The point's pixel moves with the camera along the ground as a plane map does; two steps settle it.
    for (int step = 0; step < 2; ++step) {
      const glm::vec2 p(camera().worldToScreenPoint(target, screen()));
      const glm::vec2 dx = glm::vec2(camera().worldToScreenPoint(target + glm::vec3(1, 0, 0), screen())) - p;
      const glm::vec2 dz = glm::vec2(camera().worldToScreenPoint(target + glm::vec3(0, 0, 1), screen())) - p;
      const glm::vec2 move = glm::inverse(glm::mat2(dx, dz)) * (p - want);
      t.localPosition += glm::vec3(move.x, 0.0f, move.y);
    }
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

// The roads of every level; withGaps adds the strips paved between roads too close for a sidewalk each and takes
// the roads a little narrower, as a sidewalk runs along a road's edge and the shared edge counts for neither.
std::vector<nlohmann::json> asphalt(bool withGaps) {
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
  return roads;
}

// The pixels of the named objects in the current view: those that change when the objects are hidden.
std::vector<glm::ivec2> pixelsOf(CityShot& s, const std::vector<std::string>& names, const std::string& what) {
  const RgbaImage with = s.shot(what);
  for (const auto& name : names) s.setShown(name, false);
  const RgbaImage without = s.shot("no-" + what);
  for (const auto& name : names) s.setShown(name, true);
  return differences(with, without);
}

// How many of the pixels fall inside the projection of one of the roads.
int onRoads(CityShot& s, const std::vector<glm::ivec2>& pixels, const std::vector<nlohmann::json>& roads) {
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
  return onRoad;
}

// Lifts the fog off both locked levels.
void openCity(CityShot& s) {
  s.setShown("Tuman2", false);
  s.setShown("Tuman3", false);
}

// From every view over every level (all of them open), the pixels of the named objects must not fall inside the
// projection of any road. Returns how many there were in all.
size_t pixelsOnRoads(const std::vector<std::string>& names, const std::string& what, bool withGaps = false) {
  CityShot s;
  openCity(s);
  const std::vector<nlohmann::json> roads = asphalt(withGaps);
  size_t seen = 0;
  for (float level : {0.0f, 0.5f, 1.0f})
    for (const View& v : viewsOver(level)) {
      s.look(v);
      const std::vector<glm::ivec2> pixels = pixelsOf(s, names, what);
      seen += pixels.size();
      const int onRoad = onRoads(s, pixels, roads);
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

// Where a ground pixel's ray meets the ground: within a sidewalk's width beside a road, along its length.
bool besideARoad(const Camera& camera, glm::ivec2 screen, glm::ivec2 pixel, const std::vector<nlohmann::json>& roads) {
  const Ray ray = camera.screenPointToRay(glm::vec2(pixel) + 0.5f, screen);
  if (ray.direction.y > -1e-4f) return false;
  const glm::vec3 hit = ray.at(-ray.origin.y / ray.direction.y);
  const glm::vec2 p(hit.x, hit.z);
  for (const auto& road : roads) {
    const glm::vec2 a(road["a"][0], road["a"][1]), b(road["b"][0], road["b"][1]);
    const float length = glm::distance(a, b);
    const glm::vec2 along = (b - a) / length;
    const float t = glm::dot(p - a, along);
    const float off = std::abs(glm::dot(p - a, glm::vec2(-along.y, along.x))) - road["width"].get<float>() / 2.0f;
    if (t >= 0.0f && t <= length && off > 0.1f && off < 0.55f) return true;
  }
  return false;
}

// The roads that pass within reach of a ground point.
std::vector<nlohmann::json> near(const std::vector<nlohmann::json>& roads, glm::vec2 point, float reach) {
  std::vector<nlohmann::json> out;
  for (const auto& r : roads) {
    const glm::vec2 a(r["a"][0], r["a"][1]), b(r["b"][0], r["b"][1]);
    const float t = glm::clamp(glm::dot(point - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    if (glm::distance(point, a + (b - a) * t) < reach) out.push_back(r);
  }
  return out;
}

TEST(CityScreenshot, AtAngledJunctionsSidewalksMeetTheAsphaltEdgeToEdge) {
  // Close over each end of every avenue of any level, where it meets the streets at an angle: no sidewalk shows on
  // the asphalt, and no bare ground shows where a sidewalk belongs beside a road.
  CityShot s;
  openCity(s);
  s.g.gc().CanvasTransform->setActive(false);
  const std::vector<nlohmann::json> roads = asphalt(true), plain = asphalt(false);
  std::vector<std::pair<int, glm::vec2>> junctions;
  for (int level : {0, 1, 2}) {
    const nlohmann::json file = levelFile(level);
    for (const auto& road : file["roads"]) {
      const glm::vec2 a(road["a"][0], road["a"][1]), b(road["b"][0], road["b"][1]);
      if (std::abs(a.x - b.x) < 1e-3f || std::abs(a.y - b.y) < 1e-3f) continue;
      for (glm::vec2 end : {a, b})
        if (std::none_of(junctions.begin(), junctions.end(), [&](const auto& j) { return glm::distance(j.second, end) < 0.5f; }))
          junctions.push_back({level, end});
    }
  }
  EXPECT_GE(junctions.size(), 20u);
  size_t walks = 0;
  const glm::ivec2 size = s.screen();
  for (const auto& [level, end] : junctions) {
    s.lookDownAt(end, 9.0f);
    const std::string where = fmt::format("level {} at {}, {}", level, end.x, end.y);
    const RgbaImage all = s.shot("junction");
    s.setShown("Sidewalk", false);
    const std::vector<glm::ivec2> sidewalk = differences(all, s.shot("no-sidewalk"));
    s.setShown("Sidewalk", true);
    s.setShown("Ground", false);
    const std::vector<glm::ivec2> ground = differences(all, s.shot("no-ground"));
    s.setShown("Ground", true);
    walks += sidewalk.size();
    EXPECT_EQ(onRoads(s, sidewalk, near(roads, end, 15.0f)), 0) << where;
    // Only ground pixels whose four neighbours are ground too: at the edge of anything over the ground its colour
    // blends into the pixel.
    std::vector<char> isGround(static_cast<size_t>(size.x * size.y), 0);
    for (glm::ivec2 p : ground) isGround[static_cast<size_t>(p.y * size.x + p.x)] = 1;
    const auto at = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < size.x && y < size.y && isGround[static_cast<size_t>(y * size.x + x)];
    };
    const std::vector<nlohmann::json> nearby = near(plain, end, 15.0f);
    int bare = 0;
    for (const glm::ivec2 p : ground) {
      const bool inner = at(p.x - 1, p.y) && at(p.x + 1, p.y) && at(p.x, p.y - 1) && at(p.x, p.y + 1);
      bare += inner && besideARoad(s.camera(), size, p, nearby);
    }
    EXPECT_EQ(bare, 0) << where << ": bare ground pixels beside a road";
  }
  EXPECT_GT(walks, 100000u);
}

TEST(CityScreenshot, NoParkingLotPixelFallsInsideARoad) {
  // The paving and its painted bays; the driveways cross the road in front by design.
  EXPECT_GT(pixelsOnRoads({"Lane", "BayLine"}, "lot"), 5000u);
}

}  // namespace
}  // namespace rc::test
