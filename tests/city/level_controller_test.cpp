// The waypoint lists each level builds from its markers, and the car numbering.
#include <gtest/gtest.h>

#include "CityFixture.h"

namespace {

using city::test::CityFixture;
using city::test::tinyLevel;

TEST(CarNumbering, LevelAndNumberWithinTheLevel) {
  CityFixture city;
  struct Case {
    int car, level, inLevel;
  };
  // The cases sit on the borders between levels. Cars 0 to 4 belong to level 0 and car 5 starts
  // level 1, so car 11 is number 11 - 5 = 6 there. Car 12 starts level 2, which makes car 21
  // number 9.
  for (const Case c : {Case{0, 0, 0}, Case{4, 0, 4}, Case{5, 1, 0}, Case{11, 1, 6}, Case{12, 2, 0}, Case{21, 2, 9}}) {
    EXPECT_EQ(city.hub->getLevel(c.car), c.level) << c.car;
    EXPECT_EQ(city.hub->getCarNumInParent(c.car), c.inLevel) << c.car;
  }
}

TEST(LevelController, ListsCopyTheMarkersWorldPositions) {
  CityFixture city;
  LevelFile f = tinyLevel(1);
  // A second path with a single point, so HP[2] gets two lists of different lengths.
  f.spots[2].paths.push_back({{7.0f, 0.0f, 7.0f}});
  LevelController& lc = buildLevelMarkers(city.scene, f);
  // Moving the level root moves every marker in the world; the lists take world positions.
  lc.object().transform.localPosition = {1000.0f, 0.0f, 0.0f};
  const glm::vec3 shift{1000.0f, 0.0f, 0.0f};
  city.start();

  ASSERT_TRUE(lc.init);
  // One entry more than the file has: CP[0] is a plain zero that belongs to no marker and does not
  // move with the root. Checkpoint n can then be read as CP[n], so CP[48] comes from
  // checkpoints[47].
  ASSERT_EQ(lc.CP.size(), f.checkpoints.size() + 1);
  EXPECT_EQ(lc.CP[0], glm::vec3(0.0f));
  EXPECT_EQ(lc.CP[1], f.checkpoints[0] + shift);
  EXPECT_EQ(lc.CP[48], f.checkpoints[47] + shift);
  ASSERT_EQ(lc.PP.size(), f.spots.size());
  ASSERT_EQ(lc.PP[3].size(), 7u);
  // PP goes by spot, then by car, and holds the parking point followed by the approach point.
  EXPECT_EQ(lc.PP[3][6], (std::vector<glm::vec3>{f.spots[3].parking[6] + shift, f.spots[3].approach[6] + shift}));
  ASSERT_EQ(lc.HP[2].size(), 2u);
  EXPECT_EQ(lc.HP[2][0].size(), 3u);
  EXPECT_EQ(lc.HP[2][0][2], f.spots[2].paths[0][2] + shift);
  EXPECT_EQ(lc.HP[2][1], (std::vector<glm::vec3>{glm::vec3(1007.0f, 0.0f, 7.0f)}));
  EXPECT_EQ(lc.HCP[4][5], f.spots[4].doors[5] + shift);

  // Later marker moves change nothing.
  lc.CheckPoints->child(0).transform.localPosition = {-1.0f, -1.0f, -1.0f};
  EXPECT_EQ(lc.CP[1], f.checkpoints[0] + shift);
}

TEST(LevelController, EmptyMarkersAndReorderedChildren) {
  CityFixture city;
  LevelFile f = tinyLevel(0);
  f.checkpoints.clear();
  // Parking and approach are emptied together, so their counts still agree and the level builds.
  f.spots[1].parking.clear();
  f.spots[1].approach.clear();
  LevelController& lc = buildLevelMarkers(city.scene, f);
  // Swapping the first two paths' markers swaps the spots' lists.
  lc.HumanPos->child(4).transform.setSiblingIndex(0);
  city.start();
  ASSERT_TRUE(lc.init);
  EXPECT_EQ(lc.CP, std::vector<glm::vec3>{glm::vec3(0.0f)});
  EXPECT_TRUE(lc.PP[1].empty());
  // Child 4 moves to the front and pushes the others back by one, so spot 0 now walks the paths of
  // spots[4] and spot 1 those of spots[0].
  EXPECT_EQ(lc.HP[0][0][0], f.spots[4].paths[0][0]);
  EXPECT_EQ(lc.HP[1][0][0], f.spots[0].paths[0][0]);
}

TEST(LevelController, BrokenSpotLeavesTheLevelUnbuilt) {
  CityFixture city;
  LevelFile f = tinyLevel(0);
  // One approach point fewer than parking points: the pairs no longer match up, and init stays
  // false.
  f.spots[2].approach.pop_back();
  LevelController& lc = buildLevelMarkers(city.scene, f);
  LevelController& missing = city.scene.spawn("Bare").add<LevelController>();
  city.start();
  EXPECT_FALSE(lc.init);
  EXPECT_FALSE(missing.init);
}

}  // namespace
