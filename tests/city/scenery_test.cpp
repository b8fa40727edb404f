// The streets built from the committed level files: no sidewalk piece lies on a road's asphalt, whether under it
// (where it would show through from afar) or squeezed loose between two roads.
#include <gtest/gtest.h>

#include <array>
#include <fmt/format.h>

#include "../platform/SceneFixture.h"
#include "city/Assets.h"
#include "city/LevelFile.h"
#include "city/Scenery.h"
#include "platform/render/RenderComponents.h"

namespace {

using Quad = std::array<glm::vec2, 4>;

// The ground corners of a strip of that width from a to b, narrowed by trim on every side.
Quad stripQuad(glm::vec2 a, glm::vec2 b, float width, float trim) {
  const glm::vec2 along = glm::normalize(b - a), across = glm::vec2(-along.y, along.x) * (width / 2.0f - trim);
  a += along * trim;
  b -= along * trim;
  return {a + across, b + across, b - across, a - across};
}

// Two convex quads overlap unless an edge of one has the whole other on its far side.
bool overlap(const Quad& p, const Quad& q) {
  for (const Quad* quad : {&p, &q})
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 edge = (*quad)[(i + 1) % 4] - (*quad)[i], normal(-edge.y, edge.x);
      float plo = 1e9f, phi = -1e9f, qlo = 1e9f, qhi = -1e9f;
      for (glm::vec2 v : p) plo = std::min(plo, glm::dot(v, normal)), phi = std::max(phi, glm::dot(v, normal));
      for (glm::vec2 v : q) qlo = std::min(qlo, glm::dot(v, normal)), qhi = std::max(qhi, glm::dot(v, normal));
      if (phi < qlo || qhi < plo) return false;
    }
  return true;
}

class SceneryTest : public ::testing::Test, public rc::test::SceneFixture {};

TEST_F(SceneryTest, NoSidewalkPieceLiesOnARoadsAsphalt) {
  for (int level = 0; level < 3; ++level) {
    const LevelFile file = loadLevelFile(fmt::format("{}/levels/level{}.json", assetsDir(), level), level);
    rc::Object& root = scene.spawn(fmt::format("Scenery[{}]", level));
    buildScenery(scene, file, root);
    // Every paved strip as built: the level's roads and the paving between roads too close for sidewalks.
    std::vector<Quad> asphalt;
    std::vector<Quad> walks;
    for (size_t i = 0; i < root.childCount(); ++i) {
      const rc::Object& piece = root.child(i);
      const auto* mesh = piece.get<rc::MeshRenderer>();
      if (!mesh || (piece.name != "Road" && piece.name != "Sidewalk")) continue;
      const glm::vec3 at = piece.transform.localPosition, forward = piece.transform.localRotation * glm::vec3(0, 0, 1);
      const glm::vec2 mid(at.x, at.z), along = glm::normalize(glm::vec2(forward.x, forward.z)) * (mesh->size.z / 2.0f);
      // Pieces meet edge to edge: a hair of overlap along a shared edge does not count.
      (piece.name == "Road" ? asphalt : walks).push_back(stripQuad(mid - along, mid + along, mesh->size.x, 0.03f));
    }
    ASSERT_GT(walks.size(), 50u) << level;
    int onAsphalt = 0;
    for (const Quad& walk : walks)
      for (const Quad& road : asphalt)
        if (overlap(walk, road)) {
          ++onAsphalt;
          break;
        }
    EXPECT_EQ(onAsphalt, 0) << "level " << level << ": " << onAsphalt << " of " << walks.size() << " sidewalk pieces";
  }
}

}  // namespace
