// Checks the committed level layouts (assets/levels/level{0,1,2}.json): the layout rules, the counts of each level,
// and that citygen's generator reproduces every file byte for byte from the seed stored in it.
#include "Generator.h"
#include "Layout.h"
#include "LevelChecks.h"
#include "LevelLayout.h"
#include "Markings.h"
#include "RouteTable.h"
#include "StreetGraph.h"
#include "StreetPlan.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <tuple>
#include <sstream>
#include <string>

#ifndef RIDECITY_ASSETS_DIR
#error "RIDECITY_ASSETS_DIR must name the assets folder"
#endif
#ifndef CITYGEN_PLANS_DIR
#error "CITYGEN_PLANS_DIR must name citygen's street plans"
#endif

namespace {

// Binary mode keeps the bytes as they lie on disk, which the byte-for-byte comparison with the
// generator's output needs. A file that cannot be opened gives an empty string, so the error shows
// up later, for instance when levelDoc fails to parse it.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string levelPath(int level) { return std::string(RIDECITY_ASSETS_DIR) + "/levels/level" + std::to_string(level) + ".json"; }

// The table is loaded on the first call and then shared by the tests of the process. It is const,
// so a test that wants a broken table would have to copy it first.
const citygen::RouteTable& routeTable() {
    static const citygen::RouteTable table =
        citygen::loadRouteTable(std::string(RIDECITY_ASSETS_DIR) + "/levels/routes.json");
    return table;
}

// Parses the file anew at each call, so a test may change the document it gets without touching
// what the next test reads. Malformed or empty text throws, which fails the calling test.
nlohmann::json levelDoc(int level) { return nlohmann::json::parse(readFile(levelPath(level))); }

citygen::StreetPlan streetPlan(int level) {
    return citygen::loadStreetPlan(std::string(CITYGEN_PLANS_DIR) + "/level" + std::to_string(level) + ".json");
}

// Looks for the words as a case-sensitive part of any error message. Tests that call it depend on
// the wording of the checker's messages, so a reworded message has to be changed here as well.
bool hasError(const citygen::LevelReport& report, const std::string& words) {
    for (const auto& e : report.errors) {
        if (e.find(words) != std::string::npos) return true;
    }
    return false;
}

// The parameter is the level number. The tests use it as an index into arrays of three and into
// the route table's levels, so it has to stay within 0 to 2.
class LevelFile : public ::testing::TestWithParam<int> {};

TEST_P(LevelFile, HoldsEveryLayoutRule) {
    const int level = GetParam();
    const citygen::LevelReport report = citygen::checkLevelFile(levelDoc(level), routeTable().levels[level]);
    // Each error becomes a failure of its own and the test goes on, so one run lists everything
    // that is wrong with a level.
    for (const auto& e : report.errors) ADD_FAILURE() << e;
    EXPECT_EQ(report.legsOffRoad, 0);
    EXPECT_EQ(report.legsCrossingLots, 0);
    EXPECT_EQ(report.pathLegsOffSidewalk, 0);
    EXPECT_EQ(report.pathLegsCrossingLots, 0);
    EXPECT_EQ(report.lotsOverRoads, 0);
    EXPECT_EQ(report.lotsOverLots, 0);
    // The zero counts above would also hold for a level in which no leg was looked at; this makes
    // sure there were some.
    EXPECT_GT(report.roadLegs, 0);
    std::cout << citygen::formatReport(report) << "\n";
}

TEST_P(LevelFile, DrivesOnAStreetGrid) {
    const int level = GetParam();
    const citygen::LevelReport report = citygen::checkLevelFile(levelDoc(level), routeTable().levels[level]);
    // The suburb is all axis-aligned; the center and the metropolis keep a few short avenues.
    struct Figures {
        int diagonalLegs;
        double diagonalLength, checkpointGap;
    };
    // One row for each level: level 1 may have up to 8 diagonal legs with a total length of 60,
    // and its checkpoints lie at least 3 apart.
    const Figures limits[3] = {{0, 0, 3}, {8, 60, 3}, {8, 100, 4.5}};
    EXPECT_LE(report.diagonalLegs(), limits[level].diagonalLegs);
    EXPECT_LE(report.diagonalLength, limits[level].diagonalLength);
    // The small allowance is for rounding: in level 2 a gap meant to be 4.5 but computed as
    // 4.4999999 still passes.
    EXPECT_GE(report.minCheckpointSpacing, limits[level].checkpointGap - 1e-6);
    EXPECT_LE(report.extentX, 70.0);
    EXPECT_LE(report.extentZ, 60.0);
}

TEST_P(LevelFile, HasTheSpotsCarsAndCheckpointsOfItsLevel) {
    const int level = GetParam();
    const int spots[3] = {5, 7, 10}, cars[3] = {5, 7, 10}, checkpoints[3] = {34, 48, 56};
    const citygen::LevelLayout layout = citygen::layoutFromJson(levelDoc(level));
    EXPECT_EQ(layout.level, level);
    // The layout may hold more checkpoints than the routes need, while the route table's own count
    // at the end of this test must match exactly. For level 0, 36 in the layout would pass, but
    // the table must say 34.
    EXPECT_GE(static_cast<int>(layout.checkpoints.size()), checkpoints[level]);
    // A wrong number of spots ends the test here, because the loop further down uses the spot's
    // index for the street graph's parkers too.
    ASSERT_EQ(static_cast<int>(layout.spots.size()), spots[level]);
    for (const auto& spot : layout.spots) {
        EXPECT_EQ(static_cast<int>(spot.parking.size()), cars[level]);
        EXPECT_EQ(static_cast<int>(spot.approach.size()), cars[level]);
        EXPECT_EQ(static_cast<int>(spot.doors.size()), cars[level]);
        EXPECT_GE(spot.paths.size(), 1u);
        EXPECT_LE(spot.paths.size(), 3u);
    }
    // Each car that ever stands at a spot has its own bay there.
    const auto& routes = routeTable().levels[level];
    const citygen::StreetGraph graph = citygen::buildStreetGraph(routes);
    for (size_t s = 0; s < layout.spots.size(); ++s) {
        const auto& parking = layout.spots[s].parking;
        // Within this loop the name hides the array of car counts above. Here it holds the numbers
        // of the cars that park at spot s, and those numbers index the spot's parking places.
        const auto& cars = graph.parkers[s];
        EXPECT_FALSE(cars.empty()) << "spot " << s;
        for (size_t i = 0; i < cars.size(); ++i) {
            // Starting at i + 1 compares each pair once and no car with itself. A spot has a
            // parking place for every car of the level, but the places of cars that never park
            // there are not compared, so those may coincide with others.
            for (size_t j = i + 1; j < cars.size(); ++j) {
                EXPECT_GE(citygen::distance(parking[static_cast<size_t>(cars[i])], parking[static_cast<size_t>(cars[j])]), 2.0)
                    << "spot " << s << ", cars " << cars[i] << " and " << cars[j];
            }
        }
    }
    EXPECT_EQ(routes.spotCount, spots[level]);
    EXPECT_EQ(routes.carCount, cars[level]);
    EXPECT_EQ(routes.checkpointCount, checkpoints[level]);
}

TEST_P(LevelFile, IsReproducedByTheGeneratorFromItsSeed) {
    const int level = GetParam();
    const std::string committed = readFile(levelPath(level));
    // The seed comes from the committed file itself, so a level can be given a new seed without
    // changing this test. Any edit by hand, even to the spacing, makes the texts differ.
    const auto seed = levelDoc(level).at("seed").get<std::uint32_t>();
    const std::string generated = citygen::generateLevelJson(routeTable().levels[level], streetPlan(level), seed);
    // Comparing inside EXPECT_TRUE keeps both whole files out of the failure message, which leaves
    // room for the command that rebuilds them.
    EXPECT_TRUE(generated == committed) << "regenerate with: citygen --routes assets/levels/routes.json --plans "
                                           "tools/citygen/plans --out assets/levels --seed "
                                        << seed;
}

TEST_P(LevelFile, LiesWhereTheCameraFramesIt) {
    const int level = GetParam();
    // The expected middle of each level's play area along x, with 4 units of play: level 1 may
    // have its middle anywhere from 61 to 69.
    const double centres[3] = {0, 65, 145};
    const citygen::Box area = citygen::cameraPlayArea(level);
    EXPECT_NEAR((area.min.x + area.max.x) / 2, centres[level], 4.0);
    const citygen::LevelLayout layout = citygen::layoutFromJson(levelDoc(level));
    for (const auto& cp : layout.checkpoints) {
        EXPECT_GE(cp.x, area.min.x - citygen::kAreaMargin);
        EXPECT_LE(cp.x, area.max.x + citygen::kAreaMargin);
        EXPECT_GE(cp.z, area.min.z - citygen::kAreaMargin);
        EXPECT_LE(cp.z, area.max.z + citygen::kAreaMargin);
    }
}

// Runs each of the LevelFile tests once for each level. Another level needs a value here and an
// entry in every array of three that the tests index by level.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFile, ::testing::Values(0, 1, 2));

TEST(LevelFiles, LieApart) {
    std::vector<citygen::LevelLayout> layouts;
    for (int level = 0; level < 3; ++level) layouts.push_back(citygen::layoutFromJson(levelDoc(level)));
    EXPECT_TRUE(citygen::checkLevelsApart(layouts).empty());
    // Pulls level 1's ground one unit into level 0's, to show that the check can fail. One
    // overlapping pair must give exactly one error.
    layouts[1].ground.min.x = layouts[0].ground.max.x - 1;
    EXPECT_EQ(citygen::checkLevelsApart(layouts).size(), 1u);
}

// Car k starts at spot k and a car at spot p goes to (p + 1..4) mod 5: the higher spots are only left, once.
TEST(DrivenTrips, AreTheTripsTheGameDrives) {
    std::set<std::tuple<int, int, int>> driven;
    // The set drops repeated trips, so the count of a trip below is either 0 or 1.
    for (const auto& trip : citygen::drivenTrips(routeTable().levels[2])) driven.insert({trip.from, trip.to, trip.k});
    struct Case {
        int from, to, k;
        bool isDriven;
    };
    // From spot 7 the targets are 8, 9, 10 and 11 mod 5, which are 3, 4, 0 and 1, so 7 to 2 is not
    // driven. Car 6 is never at spot 7, since it starts at 6 and moves on to spots below 5. Spots
    // 6 and 7 are no targets, as a remainder of 5 stays below 5.
    const Case cases[] = {{0, 4, 9, true},  {4, 0, 3, true},  {7, 3, 7, true},  {7, 0, 7, true},
                          {7, 2, 7, false}, {7, 3, 6, false}, {3, 7, 7, false}, {5, 6, 5, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(driven.count({c.from, c.to, c.k}), c.isDriven ? 1u : 0u) << c.from << " to " << c.to << ", car " << c.k;
    }
}

TEST(CameraPlayArea, MatchesTheSuburbFootprint) {
    const citygen::Box area = citygen::cameraPlayArea(0);
    // The x limits put the middle at (-18.25 + 16.25) / 2 = -1, within the 4 units that
    // LiesWhereTheCameraFramesIt allows around 0.
    EXPECT_NEAR(area.min.x, -18.25, 0.1);
    EXPECT_NEAR(area.max.x, 16.25, 0.1);
    EXPECT_NEAR(area.min.z, -16.76, 0.1);
    EXPECT_NEAR(area.max.z, 5.41, 0.1);
}

TEST(RouteTableCopy, HoldsTheGameRouteRows) {
    const auto& table = routeTable();
    // The lines below index the levels, so a wrong count has to end the test here.
    ASSERT_EQ(table.levels.size(), 3u);
    EXPECT_EQ(table.levels[0].pairs.front().lists.front(), (std::vector<int>{11, 3, 4, 28, 25, 10}));
    EXPECT_EQ(table.levels[1].pairs.front().lists.back(), (std::vector<int>{20, 19, 39, 40, 31, 32, 34, 35, 46, 44}));
    for (const auto& pair : table.levels[2].pairs) {
        if (pair.a == 2 && pair.b == 3) {
            // The open second-group list is driven as the first group's list.
            EXPECT_EQ(pair.lists[1], pair.lists[0]);
            EXPECT_EQ(pair.lists[0], (std::vector<int>{30, 31, 35, 26, 27, 36, 46, 55, 54, 53, 48}));
        }
    }
}

// The checks must catch broken layouts, or the tests above prove nothing.
TEST(LevelChecks, ReportBrokenRules) {
    const auto& routes = routeTable().levels[0];
    const citygen::LevelLayout good = citygen::layoutFromJson(levelDoc(0));
    // The unchanged level must pass first, or a failed check below would say nothing about the
    // break. Each case then changes its own copy of it, so the breaks do not add up.
    ASSERT_TRUE(citygen::checkLevel(good, routes).ok());

    citygen::LevelLayout offRoad = good;
    offRoad.checkpoints[10] = offRoad.checkpoints[10] + citygen::Vec2{1.3, 1.3};  // checkpoint 11 leaves its street
    EXPECT_GT(citygen::checkLevel(offRoad, routes).legsOffRoad, 0);

    citygen::LevelLayout blocked = good;
    const citygen::Vec2 cp = good.checkpoints[2];
    // A lot one unit square with the checkpoint at its centre, so the legs that meet at this
    // checkpoint run through it.
    blocked.lots.push_back({{{cp.x - 0.5, cp.z - 0.5}, {cp.x + 0.5, cp.z + 0.5}}, "house", 2});
    EXPECT_GT(citygen::checkLevel(blocked, routes).legsCrossingLots, 0);

    citygen::LevelLayout crowded = good;
    // Puts this checkpoint half a unit from its neighbour in the list, so the smallest spacing is
    // 0.5 at most, well under the 2.0 tested for.
    crowded.checkpoints[5] = {good.checkpoints[4].x + 0.5, good.checkpoints[4].z};
    EXPECT_LT(citygen::checkLevel(crowded, routes).minCheckpointSpacing, 2.0);
    EXPECT_FALSE(citygen::checkLevel(crowded, routes).ok());

    citygen::LevelLayout farDoor = good;
    farDoor.spots[0].doors[0].x += 3;
    EXPECT_FALSE(citygen::checkLevel(farDoor, routes).ok());

    // A checkpoint moved off its street turns its legs into diagonals, which the suburb allows none of.
    citygen::LevelLayout skewed = good;
    skewed.checkpoints[2].z += 0.5;
    // Paves the way from the old place to the new one, so that the moved checkpoint still lies on
    // a road and it is the direction of its legs that breaks the rule.
    skewed.roads.push_back({good.checkpoints[2], skewed.checkpoints[2], 5.0});
    EXPECT_GT(citygen::checkLevel(skewed, routes).diagonalLegs(), 0);
    EXPECT_FALSE(citygen::checkLevel(skewed, routes).ok());

    // A street meeting another at a narrow angle leaves a wedge.
    citygen::LevelLayout wedge = good;
    const citygen::Strip& road = good.roads[0];
    const citygen::Vec2 along = road.b - road.a;
    // The new road starts where the old one does and ends half its length along and a twentieth of
    // it to the side. For a road from (0, 0) to (10, 0) that is (5, 0.5), an angle of about 6
    // degrees.
    wedge.roads.push_back({road.a, road.a + along * 0.5 + citygen::Vec2{-along.z, along.x} * 0.05, 1.8});
    EXPECT_TRUE(hasError(citygen::checkLevel(wedge, routes), "degrees"));

    // A lamp in a street, and one on the sidewalk in front of a street, where its post would hide the road.
    citygen::LevelLayout lamps = good;
    lamps.props.push_back({good.checkpoints[2], "lamp"});
    for (const auto& road : good.roads) {
        // Takes the first road that runs along x, since the offset below goes along z and has to
        // lead straight across the road.
        if (road.a.z != road.b.z) continue;
        const citygen::Vec2 mid = (road.a + road.b) * 0.5;
        // Half the road's width plus half the sidewalk's leads from the road's middle to the
        // middle of the sidewalk on its lower z side.
        lamps.props.push_back({{mid.x, mid.z - (citygen::kRoadWidth + citygen::kSidewalkWidth) / 2}, "lamp"});
        break;
    }
    EXPECT_EQ(citygen::checkLevel(lamps, routes).lampsOutOfPlace, 2);

    // A road far off in the distance is out of the zoomed-out view.
    citygen::LevelLayout distant = good;
    distant.roads.push_back({{good.roads[0].a.x, 200}, {good.roads[0].a.x + 5, 200}, 1.8});
    EXPECT_TRUE(hasError(citygen::checkLevel(distant, routes), "out of view"));

    // A parking lot moved into the streets, and one moved onto another lot.
    auto moveLot = [](citygen::LevelLayout& layout, size_t spot, citygen::Vec2 by) {
        auto& s = layout.spots[spot];
        for (auto& lane : layout.lanes) {
            // A lane belongs to the spot if it covers the first approach or any parking place.
            // This must be settled before the points move, or the search would find the lanes at
            // the new place instead.
            bool ours = citygen::stripContains(lane, s.approach[0], 0.01);
            for (const auto& p : s.parking) ours = ours || citygen::stripContains(lane, p, 0.01);
            if (ours) lane.a = lane.a + by, lane.b = lane.b + by;
        }
        for (auto* points : {&s.parking, &s.approach, &s.doors})
            for (auto& p : *points) p = p + by;
    };
    citygen::LevelLayout inStreets = good;
    // The shift is the target minus the present place, so the first approach lands exactly on the
    // checkpoint.
    moveLot(inStreets, 4, good.checkpoints[2] - good.spots[4].approach[0]);
    EXPECT_EQ(citygen::checkLevel(inStreets, routes).lotsOverRoads, 1);
    EXPECT_TRUE(hasError(citygen::checkLevel(inStreets, routes), "reaches over a road"));
    citygen::LevelLayout onLot = good;
    moveLot(onLot, 4, good.spots[0].approach[0] - good.spots[4].approach[0]);
    EXPECT_EQ(citygen::checkLevel(onLot, routes).lotsOverLots, 2);
    EXPECT_TRUE(hasError(citygen::checkLevel(onLot, routes), "spots 0 and 4 overlap"));

    // The first car's passenger starting their walk off the edge of the lessons' view, or its bay under the shop.
    citygen::LevelLayout offView = good;
    offView.spots[0].paths[1].front().x += 12;
    EXPECT_TRUE(hasError(citygen::checkLevel(offView, routes), "first car's walk"));
    citygen::LevelLayout underShop = good;
    underShop.spots[0].parking[0].z -= 14;
    EXPECT_TRUE(hasError(citygen::checkLevel(underShop, routes), "first car's bay"));

    nlohmann::json lifted = levelDoc(0);
    // Changed in the JSON because a layout's checkpoints have just x and z, with no place for a
    // height. That is also why this case goes through checkLevelFile.
    lifted["checkpoints"][0][1] = 1.0;
    EXPECT_FALSE(citygen::checkLevelFile(lifted, routes).ok());
}

// The paint's rules catch paint out of place: each case breaks one rule of one level and names the break.
TEST(LevelChecks, ReportPaintOutOfPlace) {
    using Layout = citygen::LevelLayout;
    // The first arm of the level that passes the test.
    auto armWhere = [](const Layout& layout, const std::function<bool(const citygen::Arm&)>& test) {
        for (const auto& arm : citygen::junctionArms(layout.roads)) {
            if (test(arm)) return arm;
        }
        // ADD_FAILURE records the failure and carries on, whereas FAIL returns without a value and
        // would not compile in a lambda that returns an arm.
        ADD_FAILURE() << "no such arm";
        return citygen::Arm{};
    };
    struct Case {
        const char* what;
        int level;
        std::function<void(Layout&)> breakIt;
        const char* words;  // of the error, or of the counter when the errors are too many to list
        // Names the report's counter that must rise above zero. When it is left null, the case is
        // judged by finding its words among the errors.
        int citygen::LevelReport::*counter = nullptr;
    };
    const Case cases[] = {
        {"a crossing on a block too short for them", 0,
         [&](Layout& l) {
             const auto arm = armWhere(l, [](const citygen::Arm& a) { return a.plain < citygen::kMinCrossingStretch; });
             l.crossings.push_back(citygen::crossingOn(arm, l.roads[arm.road].width));
         },
         "block too short"},
        {"a crossing painted on a parking lot", 0,
         [](Layout& l) {
             const auto& c = l.crossings.front();
             l.lanes.push_back({c.a, c.b, 1.0});
         },
         "lies on a parking lot"},
        {"a crossing away from any junction", 0,
         [](Layout& l) {
             auto& c = l.crossings.front();
             // The crossing's own direction turned by a right angle. Both ends then move by half
             // the crossing's length: one from (0, 0) to (4, 0) goes to (0, 2) and (4, 2).
             const citygen::Vec2 along{-(c.b - c.a).z, (c.b - c.a).x};
             c.a = c.a + along * 0.5, c.b = c.b + along * 0.5;
         },
         "stands at no junction"},
        {"the angled junctions with their crossings gone", 2, [](Layout& l) { l.crossings.clear(); }, "angledArmsUnmarked",
         &citygen::LevelReport::angledArmsUnmarked},
        {"the angled junctions with their stop lines gone", 2, [](Layout& l) { l.stopLines.clear(); }, "angledArmsUnmarked",
         &citygen::LevelReport::angledArmsUnmarked},
        {"a centre line run through the junctions", 2,
         [](Layout& l) {
             const auto& road = l.roads.front();
             // Runs from end to end of the road without stopping where other roads meet it.
             l.centreLines.push_back({road.a, road.b, 0.07});
         },
         "runs into a junction"},
        {"a stray dash at an odd angle", 2,
         [](Layout& l) { l.centreLines.push_back({l.checkpoints[0], l.checkpoints[0] + citygen::Vec2{1.0, 0.7}, 0.07}); },
         "along no road's middle"},
        {"two stop lines on one another", 2, [](Layout& l) { l.stopLines.push_back(l.stopLines.front()); }, "overlaps"},
        {"a parked car with its bay gone", 1, [](Layout& l) { l.bays.erase(l.bays.begin()); }, "parks outside any bay"},
        {"a bay turned across its car", 1,
         [](Layout& l) {
             auto& bay = l.bays.front();
             // Both values are taken before the ends are overwritten. A bay from (0, 0) to (4, 0)
             // has its middle at (2, 0) and turns into one from (2, -2) to (2, 2), as long as
             // before.
             const citygen::Vec2 mid = (bay.a + bay.b) * 0.5, half = (bay.b - bay.a) * 0.5;
             bay.a = mid - citygen::Vec2{-half.z, half.x}, bay.b = mid + citygen::Vec2{-half.z, half.x};
         },
         "parks outside any bay"},
        {"a bay moved off its lot", 1,
         [](Layout& l) {
             auto& bay = l.bays.front();
             bay.a = bay.a + citygen::Vec2{0, 40}, bay.b = bay.b + citygen::Vec2{0, 40};
         },
         "runs off its lot's paving"},
        {"two bays on one another", 1, [](Layout& l) { l.bays.push_back(l.bays.front()); }, "overlap"},
        {"the sidewalk in front of a lot cut at its driveway", 0,
         [](Layout& l) {
             const citygen::Vec2 entrance = l.spots[0].approach[0];
             // Removes the sidewalk strips of standard width that touch a patch 4 wide at the
             // lot's entrance and have their middle within 40 of it. The tiny offset gives the
             // patch a length and a direction, and the widths are compared with a tolerance
             // because they are floating-point numbers.
             std::erase_if(l.sidewalks, [&](const citygen::Strip& w) {
                 return citygen::distance((w.a + w.b) * 0.5, entrance) < 40 && std::fabs(w.width - citygen::kSidewalkWidth) < 1e-9 &&
                        citygen::stripsOverlapDepth(w, {entrance, entrance + citygen::Vec2{0.01, 0.01}, 4.0}, 0) > 0;
             });
         },
         "cuts the sidewalk"},
    };
    for (const Case& c : cases) {
        const auto& routes = routeTable().levels[static_cast<size_t>(c.level)];
        Layout layout = citygen::layoutFromJson(levelDoc(c.level));
        // Shows that the level was whole before this case broke it. The layout is read afresh for
        // each case, so no earlier break is left in it.
        ASSERT_TRUE(citygen::checkLevel(layout, routes).ok()) << "level " << c.level;
        c.breakIt(layout);
        const citygen::LevelReport report = citygen::checkLevel(layout, routes);
        if (c.counter)
            EXPECT_GT(report.*c.counter, 0) << c.what;
        else
            EXPECT_TRUE(hasError(report, c.words)) << c.what;
    }
}

}  // namespace
