// The outlines a street's sidewalks and junction paving are built from, on small layouts: a sidewalk crossed by a
// road at an angle keeps exactly the ground off the asphalt, and only a small patch that roads close in on every
// side is paved.
#include <gtest/gtest.h>

#include <cmath>

#include "city/StreetOutlines.h"

namespace {

bool inAny(const std::vector<Outline>& outlines, glm::vec2 p) {
  for (const Outline& o : outlines)
    if (insideOutline(o, p)) return true;
  return false;
}

// How far p lies from the edge of a strip, negative inside.
float outsideBy(const LevelStrip& s, glm::vec2 p) {
  const float length = glm::distance(s.a, s.b);
  const glm::vec2 along = (s.b - s.a) / length;
  const float t = glm::dot(p - s.a, along), u = std::abs(glm::dot(p - s.a, glm::vec2(-along.y, along.x)));
  return std::max({-t, t - length, u - s.width / 2.0f});
}

TEST(StreetOutlines, ASidewalkKeepsExactlyTheGroundOffTheRoadsItMeets) {
  struct Case {
    const char* name;
    std::vector<LevelStrip> roads;
  };
  const LevelStrip walk{{0.0f, 0.0f}, {10.0f, 0.0f}, 0.7f};
  const float turn = 0.5f;  // radians: an avenue crossing at about 29 degrees
  const glm::vec2 slant(std::sin(turn), std::cos(turn));
  for (const Case& c : {Case{"square", {{{4.0f, -3.0f}, {4.0f, 3.0f}, 1.8f}}},
                        Case{"angled", {{glm::vec2(5.0f, 0.0f) - slant * 3.0f, glm::vec2(5.0f, 0.0f) + slant * 3.0f, 1.8f}}},
                        Case{"ending on it", {{glm::vec2(5.0f, 0.0f), glm::vec2(5.0f, 0.0f) + slant * 3.0f, 1.8f}}},
                        Case{"two", {{{2.0f, -3.0f}, {2.0f, 3.0f}, 1.8f}, {{8.0f, -3.0f}, {9.0f, 3.0f}, 1.8f}}}}) {
    std::vector<Outline> paved;
    for (const LevelStrip& r : c.roads) paved.push_back(stripOutline(r));
    const std::vector<Outline> pieces = sidewalkOutlines(walk, paved);
    for (const Outline& o : pieces) EXPECT_GT(outlineArea(o), 0.0f) << c.name;
    int wrong = 0;
    for (float x = 0.01f; x < 10.0f; x += 0.02f)
      for (float z = -0.34f; z < 0.35f; z += 0.02f) {
        float nearest = 1e9f;
        for (const LevelStrip& r : c.roads) nearest = std::min(nearest, outsideBy(r, {x, z}));
        if (std::abs(nearest) < 1e-3f) continue;
        wrong += inAny(pieces, {x, z}) != (nearest > 0.0f);
      }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST(StreetOutlines, OnlyASmallPatchThatRoadsCloseInOnEverySideIsPaved) {
  // Three roads round a triangle of ground, its sides `side` long between their edges; open, one stops short.
  const auto triangle = [](float side, bool open) {
    const float r = side * std::sqrt(3.0f) / 6.0f + 0.9f;  // from the middle to each road's centre line
    std::vector<Outline> paved;
    for (int k = 0; k < 3; ++k) {
      const float a = 2.0943951f * static_cast<float>(k);
      const glm::vec2 normal(std::cos(a), std::sin(a)), along(-normal.y, normal.x);
      const float reach = side + 3.0f;
      paved.push_back(stripOutline({normal * r - along * reach, normal * r + along * (open && k == 0 ? 0.2f : reach), 1.8f}));
    }
    return paved;
  };
  const float smallest = 1.96f;
  // A side of 1.5 leaves about 0.97 square metres, one of 2.5 about 2.7.
  const std::vector<Outline> roads = triangle(1.5f, false);
  const std::vector<Outline> small = closedInScraps(roads, smallest);
  ASSERT_EQ(small.size(), 1u);
  EXPECT_TRUE(insideOutline(small[0], {0.0f, 0.0f}));
  // The paving covers the whole patch, right up under the roads round it, and stays near it.
  for (float a = 0.0f; a < 6.3f; a += 0.1f)
    for (float d = 0.0f; d < 1.5f; d += 0.01f) {
      const glm::vec2 p = glm::vec2(std::cos(a), std::sin(a)) * d;
      if (!inAny(roads, p)) {
        EXPECT_TRUE(insideOutline(small[0], p)) << p.x << ", " << p.y;
      }
    }
  EXPECT_LT(outlineArea(small[0]), 1.6f);
  EXPECT_TRUE(closedInScraps(triangle(2.5f, false), smallest).empty());
  EXPECT_TRUE(closedInScraps(triangle(1.5f, true), smallest).empty());
}

}  // namespace
