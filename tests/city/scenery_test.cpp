// The streets built from the committed level files, sampled on a fine grid: no sidewalk lies on a road's asphalt,
// every road has its sidewalk right up to its edge, also where a street meets it at an angle, and no scrap of
// sidewalk or ground too small to stand on is left closed in by asphalt.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <queue>

#include "../platform/SceneFixture.h"
#include "city/Assets.h"
#include "city/LevelFile.h"
#include "city/Scenery.h"
#include "platform/render/RenderComponents.h"

namespace {

using Outline = std::vector<glm::vec2>;
constexpr float cell = 0.05f;

// The ground corners of a flat piece as built: a quad's four, a triangle's three.
Outline footprint(const rc::Object& piece, const rc::MeshRenderer& mesh) {
  static const Outline quad = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  static const Outline triangle = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
  const glm::mat4 m = piece.transform.localMatrix();
  Outline out;
  for (glm::vec2 c : mesh.shape == rc::MeshRenderer::Shape::Quad ? quad : triangle) {
    const glm::vec4 p = m * glm::vec4(c.x * mesh.size.x, 0.0f, c.y * mesh.size.z, 1.0f);
    out.push_back({p.x, p.z});
  }
  return out;
}

// How far p lies inside a convex outline (negative outside), whichever way round its corners run.
float depthInside(const Outline& o, glm::vec2 p) {
  float area = 0.0f;
  for (size_t i = 0; i < o.size(); ++i) {
    const glm::vec2 a = o[i], b = o[(i + 1) % o.size()];
    area += a.x * b.y - a.y * b.x;
  }
  float depth = 1e9f;
  for (size_t i = 0; i < o.size(); ++i) {
    const glm::vec2 a = o[i], e = o[(i + 1) % o.size()] - a;
    const float length = glm::length(e);
    if (length < 1e-6f) continue;
    const float left = (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / length;
    depth = std::min(depth, area > 0.0f ? left : -left);
  }
  return depth;
}

// What covers each cell of a grid over a level: asphalt, sidewalk, a parking lot; the depth is how far inside the
// deepest piece of each kind the cell's centre lies, -1 where none does. A centre on the edge two pieces share
// counts as covered, whichever way the rounding falls.
struct Ground {
  glm::vec2 origin;
  glm::ivec2 size;
  std::vector<float> asphalt, sidewalk, lot;
  int at(int x, int y) const { return y * size.x + x; }
  glm::vec2 centre(int x, int y) const { return origin + (glm::vec2(x, y) + 0.5f) * cell; }
};

void mark(Ground& g, std::vector<float>& layer, const Outline& o) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (glm::vec2 c : o) lo = glm::min(lo, c), hi = glm::max(hi, c);
  const glm::ivec2 from = glm::max(glm::ivec2((lo - g.origin) / cell), glm::ivec2(0));
  const glm::ivec2 to = glm::min(glm::ivec2((hi - g.origin) / cell) + 1, g.size - 1);
  for (int y = from.y; y <= to.y; ++y)
    for (int x = from.x; x <= to.x; ++x) {
      float& d = layer[g.at(x, y)];
      d = std::max(d, depthInside(o, g.centre(x, y)) + 1e-4f);
    }
}

Ground sample(const rc::Object& root, const LevelFile& file) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const LevelStrip& r : file.roads) lo = glm::min(lo, glm::min(r.a, r.b)), hi = glm::max(hi, glm::max(r.a, r.b));
  Ground g{lo - 3.0f, glm::ivec2((hi - lo + 6.0f) / cell), {}, {}, {}};
  for (auto* layer : {&g.asphalt, &g.sidewalk, &g.lot}) layer->assign(static_cast<size_t>(g.size.x * g.size.y), -1.0f);
  for (size_t i = 0; i < root.childCount(); ++i) {
    const rc::Object& piece = root.child(i);
    const auto* mesh = piece.get<rc::MeshRenderer>();
    if (!mesh) continue;
    std::vector<float>* layer = piece.name == "Road" ? &g.asphalt : piece.name == "Sidewalk" ? &g.sidewalk : nullptr;
    if (piece.name == "Lane" || piece.name == "Driveway") layer = &g.lot;
    if (layer) mark(g, *layer, footprint(piece, *mesh));
  }
  return g;
}

// Square metres of sidewalk more than 3 cm inside asphalt: pieces meet edge to edge, so a hair does not count.
float sidewalkOnAsphalt(const Ground& g) {
  int n = 0;
  for (size_t i = 0; i < g.asphalt.size(); ++i) n += g.asphalt[i] > 0.03f && g.sidewalk[i] > 0.03f;
  return n * cell * cell;
}

// Square metres of bare ground within a sidewalk's width beside a road, along its length.
float bareBesideRoads(const Ground& g, const std::vector<LevelStrip>& roads) {
  std::vector<char> counted(g.asphalt.size(), 0);
  int n = 0;
  for (const LevelStrip& r : roads) {
    const float length = glm::distance(r.a, r.b);
    const glm::vec2 along = (r.b - r.a) / length, across(-along.y, along.x);
    // Each side's band as the strip beside the road that it is, marked cell by cell.
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec2 shift = across * (side * (r.width / 2.0f + 0.35f));
      const Outline band = {r.a + shift - across * 0.3f, r.b + shift - across * 0.3f, r.b + shift + across * 0.3f,
                            r.a + shift + across * 0.3f};
      glm::vec2 lo(1e9f), hi(-1e9f);
      for (glm::vec2 c : band) lo = glm::min(lo, c), hi = glm::max(hi, c);
      const glm::ivec2 from = glm::max(glm::ivec2((lo - g.origin) / cell), glm::ivec2(0));
      const glm::ivec2 to = glm::min(glm::ivec2((hi - g.origin) / cell) + 1, g.size - 1);
      for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x) {
          const int i = g.at(x, y);
          if (counted[i] || g.asphalt[i] >= 0.0f || g.sidewalk[i] >= 0.0f || g.lot[i] >= 0.0f) continue;
          if (depthInside(band, g.centre(x, y)) < 0.0f) continue;
          counted[i] = 1;
          ++n;
        }
    }
  }
  return n * cell * cell;
}

// The centres of the patches off the asphalt that asphalt closes in on every side and that are smaller than area.
std::vector<glm::vec2> closedInPatches(const Ground& g, float area) {
  std::vector<int> seen(g.asphalt.size(), 0);
  std::vector<glm::vec2> out;
  for (int start = 0; start < static_cast<int>(seen.size()); ++start) {
    if (seen[start] || g.asphalt[start] >= 0.0f) continue;
    std::queue<int> todo;
    todo.push(start);
    seen[start] = 1;
    bool edge = false;
    int cells = 0;
    glm::vec2 sum(0.0f);
    while (!todo.empty()) {
      const int i = todo.front();
      todo.pop();
      const int x = i % g.size.x, y = i / g.size.x;
      ++cells;
      sum += g.centre(x, y);
      edge = edge || x == 0 || y == 0 || x == g.size.x - 1 || y == g.size.y - 1;
      for (glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
        const glm::ivec2 n(x + d.x, y + d.y);
        if (n.x < 0 || n.y < 0 || n.x >= g.size.x || n.y >= g.size.y) continue;
        const int j = g.at(n.x, n.y);
        if (seen[j] || g.asphalt[j] >= 0.0f) continue;
        seen[j] = 1;
        todo.push(j);
      }
    }
    if (!edge && cells * cell * cell < area) out.push_back(sum / static_cast<float>(cells));
  }
  return out;
}

class SceneryTest : public ::testing::Test, public rc::test::SceneFixture {};

TEST_F(SceneryTest, SidewalksRunUpToEveryRoadsEdgeAndNeverOntoItsAsphalt) {
  for (int level = 0; level < 3; ++level) {
    const LevelFile file = loadLevelFile(fmt::format("{}/levels/level{}.json", assetsDir(), level), level);
    rc::Object& root = scene.spawn(fmt::format("Scenery[{}]", level));
    buildScenery(scene, file, root);
    const Ground g = sample(root, file);
    EXPECT_EQ(sidewalkOnAsphalt(g), 0.0f) << "level " << level;
    // Where a street meets another at an angle its curb follows the other's edge, with no wedge of bare ground.
    EXPECT_LT(bareBesideRoads(g, file.roads), 0.01f) << "level " << level;
    // A scrap between roads meeting at angles, smaller than a good step across, is paved with the junction.
    for (glm::vec2 p : closedInPatches(g, 1.5f))
      ADD_FAILURE() << "level " << level << ": a patch closed in by asphalt at " << p.x << ", " << p.y;
  }
}

}  // namespace
