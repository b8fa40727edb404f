#include "city/Scenery.h"
#include "city/MeshPiece.h"
#include "city/SightClearing.h"
#include "city/StreetOutlines.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/render/RenderComponents.h"

namespace {

using Shape = rc::MeshRenderer::Shape;
using Facade = rc::MeshRenderer::Facade;

// Gives a building's piece its painted windows, doors or roof parts.
void paint(rc::Object& piece, Facade facade) { piece.get<rc::MeshRenderer>()->facade = facade; }

// The width of a sidewalk along a road, as the level generator lays them.
constexpr float sidewalkWidth = 0.7f;

// Ground colours by level: suburb lawns, center park grey-green, metropolis paving.
glm::vec4 groundColor(int level) {
  if (level == 0) return rgb(126, 186, 96);
  if (level == 1) return rgb(140, 170, 120);
  return rgb(150, 158, 150);
}

void buildGround(rc::Scene& scene, const LevelFile& f, rc::Object& parent) {
  const glm::vec2 centre = (f.groundMin + f.groundMax) * 0.5f;
  const glm::vec2 extent = f.groundMax - f.groundMin;
  rc::Object& ground = piece(scene, parent, "Ground", Shape::Box, {centre.x, -0.05f, centre.y},
                             {extent.x, 0.1f, extent.y}, groundColor(f.level));
  ground.tag = "map";
  auto& box = ground.add<rc::BoxCollider>();
  box.size = {extent.x, 0.1f, extent.y};
}

// A flat quad along the strip from a to b at the top of a layer of the given thickness. Only the tops are drawn:
// where two streets cross, the side of one would otherwise show through the top of the other.
void buildStrip(rc::Scene& scene, rc::Object& parent, const char* name, const LevelStrip& s, float y, float thick,
                glm::vec4 color) {
  const glm::vec2 d = s.b - s.a;
  const float length = glm::length(d);
  const glm::vec2 mid = (s.a + s.b) * 0.5f;
  rc::Object& o = piece(scene, parent, name, Shape::Quad, {mid.x, y + thick / 2.0f, mid.y}, {s.width, 1.0f, length},
                        color);
  if (length > 1e-4f) o.transform.setLocalEuler({0.0f, glm::degrees(std::atan2(d.x, d.y)), 0.0f});
}

// A flat outline at the top of a layer: a rectangle as one quad, any other shape as right triangles, since a
// triangle laid along two sides of its unit square takes any right triangle by turning and stretching alone.
void buildOutline(rc::Scene& scene, rc::Object& parent, const char* name, const Outline& o, float y, float thick,
                  glm::vec4 color) {
  const auto square = [&](size_t i) {
    const glm::vec2 in = o[i] - o[(i + 3) % 4], out = o[(i + 1) % 4] - o[i];
    return std::abs(glm::dot(in, out)) < 1e-3f * glm::length(in) * glm::length(out);
  };
  if (o.size() == 4 && square(0) && square(1) && square(2)) {
    buildStrip(scene, parent, name, {(o[0] + o[3]) * 0.5f, (o[1] + o[2]) * 0.5f, glm::distance(o[0], o[3])}, y, thick,
               color);
    return;
  }
  const auto rightTriangle = [&](glm::vec2 corner, glm::vec2 u, glm::vec2 v) {
    if (std::abs(u.x * v.y - u.y * v.x) < 1e-6f) return;
    if (u.x * v.y - u.y * v.x < 0.0f) std::swap(u, v);
    // Grown a hair past each side, so no pixel of the ground shows where two triangles meet.
    const float lu = glm::length(u), lv = glm::length(v), grow = 0.002f;
    if (std::min(lu, lv) > 0.02f) {
      corner -= (u / lu + v / lv) * grow;
      const float stretch = 1.0f + grow / lu + grow / lv + grow * glm::length(u + v) / (lu * lv);
      u *= stretch;
      v *= stretch;
    }
    const glm::vec2 mid = corner + (u + v) * 0.5f;
    rc::Object& t = piece(scene, parent, name, Shape::Triangle, {mid.x, y + thick / 2.0f, mid.y},
                          {glm::length(u), 1.0f, glm::length(v)}, color);
    t.transform.setLocalEuler({0.0f, glm::degrees(std::atan2(v.x, v.y)), 0.0f});
  };
  for (size_t i = 1; i + 1 < o.size(); ++i) {
    // Split at the foot of the height onto the longest side, which falls inside it.
    glm::vec2 corners[3] = {o[0], o[i], o[i + 1]};
    int longest = 0;
    for (int k = 1; k < 3; ++k)
      if (glm::distance(corners[k], corners[(k + 1) % 3]) > glm::distance(corners[longest], corners[(longest + 1) % 3]))
        longest = k;
    const glm::vec2 a = corners[longest], b = corners[(longest + 1) % 3], apex = corners[(longest + 2) % 3];
    const glm::vec2 side = b - a;
    const float lengthSquared = glm::dot(side, side);
    if (lengthSquared < 1e-10f) continue;
    const glm::vec2 foot = a + side * (glm::dot(apex - a, side) / lengthSquared);
    rightTriangle(foot, a - foot, apex - foot);
    rightTriangle(foot, b - foot, apex - foot);
  }
}

// A stable pick per lot so neighbouring buildings differ.
float hash01(const LevelLot& lot) {
  const float v = std::sin(lot.min.x * 12.9898f + lot.min.y * 78.233f) * 43758.547f;
  return v - std::floor(v);
}

void buildHouse(rc::Scene& scene, rc::Object& parent, const LevelLot& lot) {
  static const glm::vec4 walls[] = {rgb(245, 230, 200), rgb(230, 210, 190), rgb(250, 245, 235), rgb(220, 200, 170)};
  static const glm::vec4 roofs[] = {rgb(180, 70, 50), rgb(120, 70, 50), rgb(90, 90, 100), rgb(160, 90, 60)};
  const float pick = hash01(lot);
  const int i = static_cast<int>(pick * 4.0f) % 4;
  const glm::vec2 c = (lot.min + lot.max) * 0.5f;
  const glm::vec2 e = (lot.max - lot.min) * 0.8f;
  const float wall = lot.height * 0.6f;
  paint(piece(scene, parent, "House", Shape::Box, {c.x, wall / 2.0f, c.y}, {e.x, wall, e.y}, walls[i]),
        {Facade::Kind::Windows, 0.9f, std::max(wall, 1.0f)});
  // Suburb roofs: gabled mostly, a few flat ones.
  const Shape roof = pick < 0.8f ? Shape::Wedge : Shape::Box;
  const float roofHeight = roof == Shape::Wedge ? lot.height * 0.4f : 0.08f;
  piece(scene, parent, "Roof", roof, {c.x, wall + roofHeight / 2.0f, c.y}, {e.x * 1.08f, roofHeight, e.y * 1.08f},
        roofs[i]);
}

void buildBlock(rc::Scene& scene, rc::Object& parent, const LevelLot& lot) {
  static const glm::vec4 walls[] = {rgb(200, 170, 140), rgb(170, 150, 130), rgb(210, 200, 180), rgb(180, 120, 100)};
  const int i = static_cast<int>(hash01(lot) * 4.0f) % 4;
  const glm::vec2 c = (lot.min + lot.max) * 0.5f;
  const glm::vec2 e = (lot.max - lot.min) * 0.9f;
  paint(piece(scene, parent, "Block", Shape::Box, {c.x, lot.height / 2.0f, c.y}, {e.x, lot.height, e.y}, walls[i]),
        {Facade::Kind::Windows, 1.1f, 1.3f});
  paint(piece(scene, parent, "Windows", Shape::Box, {c.x, lot.height * 0.55f, c.y},
              {e.x * 1.01f, lot.height * 0.6f, e.y * 1.01f}, rgb(110, 140, 160)),
        {Facade::Kind::Glass, 0.8f, 1.3f});
  paint(piece(scene, parent, "Cornice", Shape::Box, {c.x, lot.height + 0.1f, c.y}, {e.x * 1.04f, 0.2f, e.y * 1.04f},
              rgb(120, 110, 100)),
        {Facade::Kind::Roof});
}

void buildTower(rc::Scene& scene, rc::Object& parent, const LevelLot& lot) {
  static const glm::vec4 glassTones[] = {rgb(90, 130, 170), rgb(70, 100, 130), rgb(120, 160, 190), rgb(60, 80, 90)};
  const float pick = hash01(lot);
  const int i = static_cast<int>(pick * 4.0f) % 4;
  const glm::vec2 c = (lot.min + lot.max) * 0.5f;
  const glm::vec2 e = (lot.max - lot.min) * 0.9f;
  const float base = lot.height * 0.8f;
  paint(piece(scene, parent, "Tower", Shape::Box, {c.x, base / 2.0f, c.y}, {e.x, base, e.y}, glassTones[i]),
        {Facade::Kind::Glass, 1.2f, 1.1f});
  const float crown = lot.height - base;
  paint(piece(scene, parent, "Crown", Shape::Box, {c.x, base + crown / 2.0f, c.y}, {e.x * 0.7f, crown, e.y * 0.7f},
              rgb(200, 205, 210)),
        {Facade::Kind::Roof});
  if (pick > 0.6f)
    piece(scene, parent, "Antenna", Shape::Cylinder, {c.x, lot.height + 1.0f, c.y}, {0.08f, 2.0f, 0.08f},
          rgb(220, 220, 220));
}

void buildTree(rc::Scene& scene, rc::Object& parent, glm::vec2 at, int level) {
  const glm::vec4 leaves = level == 2 ? rgb(60, 140, 80) : rgb(70, 160, 70);
  piece(scene, parent, "Trunk", Shape::Cylinder, {at.x, 0.4f, at.y}, {0.18f, 0.8f, 0.18f}, rgb(110, 80, 50));
  piece(scene, parent, "Crown", Shape::Sphere, {at.x, 1.1f, at.y}, {0.9f, 0.9f, 0.9f}, leaves);
}

void buildProp(rc::Scene& scene, rc::Object& parent, const LevelProp& p) {
  if (p.kind == "lamp") {
    // No taller than the level generator allows for, so a post never stands in front of a road.
    piece(scene, parent, "Lamp", Shape::Cylinder, {p.at.x, 0.5f, p.at.y}, {0.05f, 1.0f, 0.05f}, rgb(60, 60, 70));
    piece(scene, parent, "LampLight", Shape::Sphere, {p.at.x, 1.03f, p.at.y}, {0.14f, 0.14f, 0.14f}, rgb(255, 240, 180));
  } else if (p.kind == "bench") {
    piece(scene, parent, "Bench", Shape::Box, {p.at.x, 0.2f, p.at.y}, {0.6f, 0.1f, 0.22f}, rgb(140, 95, 60));
  } else if (p.kind == "hydrant") {
    piece(scene, parent, "Hydrant", Shape::Cylinder, {p.at.x, 0.15f, p.at.y}, {0.14f, 0.3f, 0.14f}, rgb(210, 40, 40));
  }
}

// Painted lines either side of each parking bay, along the way a car parks: from the spot's approach point out
// through the bay. The lines between two bays split the angle between them.
void buildBayLines(rc::Scene& scene, rc::Object& parent, const LevelFile& f) {
  constexpr float lineLength = 2.6f;
  for (const LevelSpot& spot : f.spots) {
    if (spot.parking.empty() || spot.approach.empty()) continue;
    const glm::vec2 from(spot.approach[0].x, spot.approach[0].z);
    std::vector<float> angles;
    for (const glm::vec3& bay : spot.parking) angles.push_back(std::atan2(bay.z - from.y, bay.x - from.x));
    for (size_t k = 0; k < spot.parking.size(); ++k) {
      const glm::vec2 bay(spot.parking[k].x, spot.parking[k].z);
      const float radius = glm::distance(bay, from);
      if (radius < 1e-3f) continue;
      // Cars that never stand at a spot share the bay of one that does; it is painted once.
      const auto same = [&](const glm::vec3& other) { return other == spot.parking[k]; };
      if (std::any_of(spot.parking.begin(), spot.parking.begin() + static_cast<long>(k), same)) continue;
      float half = 0.2f;
      bool first = true;
      for (size_t j = 0; j < angles.size(); ++j) {
        const float gap = std::abs(std::remainder(angles[j] - angles[k], 6.2831853f));
        if (j != k && gap > 1e-4f && (first || gap / 2.0f < half)) {
          half = gap / 2.0f;
          first = false;
        }
      }
      for (float side : {-half, half}) {
        const float a = angles[k] + side;
        const glm::vec2 along(std::cos(a), std::sin(a));
        const glm::vec2 mid = from + along * radius;
        buildStrip(scene, parent, "BayLine", {mid - along * (lineLength / 2), mid + along * (lineLength / 2), 0.08f},
                   0.04f, 0.01f, rgb(235, 235, 225));
      }
    }
  }
}

bool onStrip(glm::vec2 p, const LevelStrip& s) {
  const float length = glm::distance(s.a, s.b);
  if (length < 1e-4f) return false;
  const glm::vec2 along = (s.b - s.a) / length;
  const float t = glm::dot(p - s.a, along);
  return t >= 0.0f && t <= length && std::abs(glm::dot(p - s.a, glm::vec2(-along.y, along.x))) <= s.width / 2.0f;
}

// Where the centre line of road s crosses that of another road, as distances along s; parallel roads never cross.
std::vector<float> junctionsAlong(const LevelStrip& s, const std::vector<LevelStrip>& roads) {
  std::vector<float> at;
  const glm::vec2 d = s.b - s.a;
  const float length = glm::length(d);
  if (length < 1e-4f) return at;
  for (const LevelStrip& other : roads) {
    const glm::vec2 e = other.b - other.a;
    const float cross = d.x * e.y - d.y * e.x;
    if (std::abs(cross) < 1e-4f * length * glm::length(e)) continue;
    const glm::vec2 r = other.a - s.a;
    const float t = (r.x * e.y - r.y * e.x) / cross, u = (r.x * d.y - r.y * d.x) / cross;
    // The crossing road may end at this one's edge: a T-junction.
    const float reach = s.width / 2.0f / glm::length(e);
    if (t >= 0.0f && t <= 1.0f && u >= -reach && u <= 1.0f + reach) at.push_back(t * length);
  }
  std::sort(at.begin(), at.end());
  return at;
}

// Paint on a two-way street: a dashed white line between its lanes, broken at each junction, and a zebra
// crossing on either side of every junction.
void buildRoadPaint(rc::Scene& scene, rc::Object& parent, const LevelStrip& s, const std::vector<LevelStrip>& roads,
                    const std::vector<LevelStrip>& gaps) {
  constexpr float dash = 0.5f, gap = 0.45f, lineWidth = 0.07f;
  constexpr float stripeLength = 0.45f, stripeWidth = 0.13f, stripePitch = 0.36f;
  constexpr float y = 0.04f, thick = 0.01f;
  const glm::vec4 paint = rgb(236, 236, 228), zebra = rgb(205, 206, 200);
  const glm::vec2 d = s.b - s.a;
  const float length = glm::length(d);
  if (length < 1e-4f) return;
  const glm::vec2 along = d / length, across(-along.y, along.x);
  const std::vector<float> junctions = junctionsAlong(s, roads);
  // Clear of a junction: the crossing road's half width and the zebra before it.
  const float clear = s.width / 2.0f + stripeLength + 0.3f;
  auto nearJunction = [&](float t) {
    return std::any_of(junctions.begin(), junctions.end(), [&](float j) { return std::abs(t - j) < clear; });
  };
  // Paint stays on this road's own asphalt: where another road or paved gap lies over the point, the two run
  // together into a wide paved place, which is left plain.
  auto shared = [&](glm::vec2 p) {
    for (const auto* list : {&roads, &gaps})
      for (const LevelStrip& other : *list)
        if (&other != &s && onStrip(p, other)) return true;
    return false;
  };
  for (float t = gap; t + dash <= length - gap; t += dash + gap) {
    if (nearJunction(t) || nearJunction(t + dash) || shared(s.a + along * (t + dash / 2.0f))) continue;
    buildStrip(scene, parent, "LaneMark", {s.a + along * t, s.a + along * (t + dash), lineWidth}, y, thick, paint);
  }
  for (float j : junctions)
    for (float side : {-1.0f, 1.0f}) {
      const float mid = j + side * (s.width / 2.0f + 0.1f + stripeLength / 2.0f);
      if (mid - stripeLength / 2.0f < 0.0f || mid + stripeLength / 2.0f > length) continue;
      if (shared(s.a + along * mid + across * (s.width / 2.0f)) || shared(s.a + along * mid - across * (s.width / 2.0f)))
        continue;
      for (float off = -s.width / 2.0f + stripePitch / 2.0f; off < s.width / 2.0f; off += stripePitch) {
        const glm::vec2 c = s.a + along * mid + across * off;
        buildStrip(scene, parent, "Crossing", {c - along * (stripeLength / 2.0f), c + along * (stripeLength / 2.0f), stripeWidth},
                   y, thick, zebra);
      }
    }
}

// Where two parallel roads run closer than their two sidewalks need, the strip between them is paved too: a
// sidewalk squeezed between them would lie on the asphalt as a loose slab. Each such strip is returned once.
std::vector<LevelStrip> squeezedGaps(const std::vector<LevelStrip>& roads) {
  std::vector<LevelStrip> gaps;
  for (size_t i = 0; i < roads.size(); ++i) {
    const LevelStrip& r = roads[i];
    const float length = glm::distance(r.a, r.b);
    if (length < 1e-4f) continue;
    const glm::vec2 along = (r.b - r.a) / length, across(-along.y, along.x);
    for (size_t j = i + 1; j < roads.size(); ++j) {
      const LevelStrip& o = roads[j];
      const glm::vec2 e = o.b - o.a;
      if (std::abs(along.x * e.y - along.y * e.x) > 1e-3f * glm::length(e)) continue;
      const float offset = glm::dot(o.a - r.a, across);
      const float gap = std::abs(offset) - (r.width + o.width) / 2.0f;
      if (gap <= 0.0f || gap >= 2.0f * sidewalkWidth) continue;
      const float t1 = glm::dot(o.a - r.a, along), t2 = glm::dot(o.b - r.a, along);
      const float lo = std::max(0.0f, std::min(t1, t2)), hi = std::min(length, std::max(t1, t2));
      if (hi - lo < 1e-3f) continue;
      const float mid = (offset > 0.0f ? 1.0f : -1.0f) * (r.width / 2.0f + gap / 2.0f);
      // A little wider than the gap, so no seam shows along the roads' edges.
      gaps.push_back({r.a + along * lo + across * mid, r.a + along * hi + across * mid, gap + 0.02f});
    }
  }
  return gaps;
}

// A lane that holds a spot's approach point is the driveway from the road into its parking lot.
bool isDriveway(const LevelStrip& s, const LevelFile& f) {
  const glm::vec2 d = s.b - s.a;
  const float length = glm::length(d);
  if (length < 1e-4f) return false;
  const glm::vec2 along = d / length, side(-along.y, along.x);
  for (const LevelSpot& spot : f.spots) {
    if (spot.approach.empty()) continue;
    const glm::vec2 r = glm::vec2(spot.approach[0].x, spot.approach[0].z) - s.a;
    const float t = glm::dot(r, along);
    if (t >= -0.01f && t <= length + 0.01f && std::abs(glm::dot(r, side)) <= s.width / 2.0f + 0.01f) return true;
  }
  return false;
}

// The object a building's parts stand under: its lot as a box that ray casts find, tagged "building".
rc::Object& buildingLot(rc::Scene& scene, rc::Object& parent, const LevelLot& lot) {
  rc::Object& building = scene.spawn(buildingName, &parent.transform);
  building.tag = buildingName;
  auto& box = building.add<rc::BoxCollider>();
  const glm::vec2 c = (lot.min + lot.max) * 0.5f, e = lot.max - lot.min;
  box.center = {c.x, lot.height / 2.0f, c.y};
  box.size = {e.x, lot.height, e.y};
  return building;
}

}  // namespace

void buildScenery(rc::Scene& scene, const LevelFile& f, rc::Object& parent) {
  buildGround(scene, f, parent);
  // Stacked thin layers: sidewalks over the grass, stopping at the roads they meet, roads over them, and parking
  // lanes on top. The steps stay above the depth precision of the view.
  const std::vector<LevelStrip> gaps = squeezedGaps(f.roads);
  std::vector<Outline> paved, walkCuts;
  for (const auto* list : {&f.roads, &gaps})
    for (const LevelStrip& s : *list)
      if (Outline o = stripOutline(s); !o.empty()) {
        paved.push_back(std::move(o));
        // Sidewalks reach a hair under the asphalt, so no seam of ground shows along its edge.
        const glm::vec2 hair = glm::normalize(s.b - s.a) * 0.01f;
        walkCuts.push_back(stripOutline({s.a + hair, s.b - hair, s.width - 0.02f}));
      }
  // Where streets meet at angles they may close in a scrap of ground too small for a square two sidewalks wide;
  // left as it is, it reads as a loose slab on the asphalt, so the junction's paving covers it.
  const std::vector<Outline> scraps = closedInScraps(paved, 4.0f * sidewalkWidth * sidewalkWidth);
  walkCuts.insert(walkCuts.end(), scraps.begin(), scraps.end());
  // A sidewalk is laid a hair wider than in the file, whose rounded corners may leave a seam along an avenue.
  for (const LevelStrip& walk : f.sidewalks)
    for (const Outline& o : sidewalkOutlines({walk.a, walk.b, walk.width + 0.02f}, walkCuts))
      buildOutline(scene, parent, "Sidewalk", o, 0.006f, 0.012f, rgb(205, 200, 190));
  for (const LevelStrip& s : f.roads) buildStrip(scene, parent, "Road", s, 0.012f, 0.024f, rgb(70, 72, 78));
  for (const LevelStrip& s : gaps) buildStrip(scene, parent, "Road", s, 0.012f, 0.024f, rgb(70, 72, 78));
  for (const Outline& o : scraps) buildOutline(scene, parent, "Road", o, 0.012f, 0.024f, rgb(70, 72, 78));
  for (const LevelStrip& s : f.roads) buildRoadPaint(scene, parent, s, f.roads, gaps);
  for (const LevelStrip& s : f.lanes)
    buildStrip(scene, parent, isDriveway(s, f) ? "Driveway" : "Lane", s, 0.018f, 0.036f, rgb(105, 108, 115));
  buildBayLines(scene, parent, f);
  for (const LevelLot& lot : f.lots) {
    rc::Object& building = buildingLot(scene, parent, lot);
    if (lot.kind == "house")
      buildHouse(scene, building, lot);
    else if (lot.kind == "block")
      buildBlock(scene, building, lot);
    else
      buildTower(scene, building, lot);
  }
  for (glm::vec2 t : f.trees) buildTree(scene, parent, t, f.level);
  for (const LevelProp& p : f.props)
    if (std::none_of(gaps.begin(), gaps.end(), [&](const LevelStrip& g) { return onStrip(p.at, g); }) &&
        std::none_of(scraps.begin(), scraps.end(), [&](const Outline& o) { return insideOutline(o, p.at); }))
      buildProp(scene, parent, p);
  parent.add<SightClearing>();
}
