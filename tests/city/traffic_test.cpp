// The rule of the road: a fast car follows a slow one, and on the real levels with every car bought no car waits
// long and the money is what free driving makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "CityFixture.h"
#include "city/CarTable.h"
#include "city/CityAutomation.h"
#include "city/LaneKeeper.h"
#include "city/Traffic.h"
#include "scenes/CityBuilder.h"

namespace {

using city::test::CityFixture;

// How deep two rectangles overlap: the least overlap of their spans over the four edge directions.
float overlapDepth(const CarBox& a, const CarBox& b) {
  float least = 1e9f;
  for (const CarBox* box : {&a, &b})
    for (const glm::vec2 axis : {box->heading, glm::vec2(box->heading.y, -box->heading.x)}) {
      auto reach = [&](const CarBox& q) {
        const glm::vec2 side(q.heading.y, -q.heading.x);
        return q.halfLength * std::abs(glm::dot(q.heading, axis)) + q.halfWidth * std::abs(glm::dot(side, axis));
      };
      const float depth = reach(a) + reach(b) - std::abs(glm::dot(b.centre - a.centre, axis));
      least = std::min(least, depth);
    }
  return least;
}

// What a stretch of full traffic showed.
struct TrafficRun {
  // Pairs of driving cars of one level whose drawn bodies overlap by more than 0.05, counted per sample: all,
  // and those going the same way (headings within 45 degrees).
  int drivingOverlaps = 0;
  int sameWayOverlaps = 0;
  // Samples where a driving car's body overlaps a parked car's.
  int parkedOverlaps = 0;
  float longestWait = 0.0f;
  int money = 0;
  int trips = 0;
};

// The real city with every car bought, passengers on their way, and the traffic rules on or off.
class FullCity {
public:
  explicit FullCity(bool rules) {
    ::buildCity(city.scene, *city.hub);
    city.scene.find("Traffic")->get<Traffic>()->rules = rules;
    city.start();
    city.scene.destroy(city.hub->FirstHuman->object());
    for (int n = 0; n < carCount; ++n) {
      city.hub->sv.items[n] = 1;
      city.hub->cars[n]->Open();
      city.hub->cars[n]->Bounce();
      city.hub->GenerateHuman(0, n, false);
    }
  }

  // Plays seconds of game time at dt a frame with the traffic speed held at speed, sampling every 0.1 s.
  TrafficRun play(float seconds, float dt, float speed) {
    TrafficRun run;
    const int frames = static_cast<int>(seconds / dt);
    const int every = std::max(1, static_cast<int>(std::lround(0.1f / dt)));
    for (int frame = 0; frame < frames; ++frame) {
      city.hub->speed = speed;
      city.scene.frame(dt);
      if (frame % every == 0) count(run);
    }
    for (const Car* car : city.hub->cars) {
      run.longestWait = std::max(run.longestWait, car->longestWait);
      run.trips += car->trips;
    }
    run.money = city.hub->sv.money;
    return run;
  }

  CityFixture city;

private:
  void count(TrafficRun& run) const {
    std::array<CarBox, carCount> boxes;
    for (int n = 0; n < carCount; ++n)
      boxes[n] = Traffic::bodyBox(n, city.hub->cars[n]->get<LaneKeeper>()->drawnPose(), 0.0f, 0.0f);
    for (int a = 0; a < carCount; ++a)
      for (int b = a + 1; b < carCount; ++b) {
        if (cityLevelOf(a) != cityLevelOf(b)) continue;
        const bool drivesA = city.hub->cars[a]->goAnimBool, drivesB = city.hub->cars[b]->goAnimBool;
        if (!drivesA && !drivesB) continue;
        if (overlapDepth(boxes[a], boxes[b]) <= 0.05f) continue;
        if (drivesA && drivesB) {
          ++run.drivingOverlaps;
          if (glm::dot(boxes[a].heading, boxes[b].heading) > std::cos(glm::radians(45.0f))) ++run.sameWayOverlaps;
        }
        else
          ++run.parkedOverlaps;
      }
  }
};

// A fast car behind a slow one on a straight street, with the rule on or off.
class FollowingTest : public ::testing::Test {
protected:
  void drive(bool rules) {
    // Built before the cars, as in the game, so the claims are made before any car moves.
    traffic = &city.scene.spawn("Traffic").add<Traffic>();
    traffic->rules = rules;
    city.buildCity(0);
    for (int n : {0, 1}) {
      traffic->cars[n] = city.hub->cars[n];
      city.hub->cars[n]->traffic = traffic;
    }
    city.start();
    // The slow car 1 starts 6 units ahead; car 0, twice as fast, comes up behind it.
    city.hub->sv.items[0] = 2600;
    city.hub->sv.items[1] = 1;
    const glm::vec3 start(0.0f, 0.0f, 700.0f);
    auto street = [&](float from) {
      std::vector<glm::vec3> route;
      for (float x = from; x <= 60.0f; x += 10.0f) route.push_back(start + glm::vec3(x, 0.0f, 0.0f));
      return route;
    };
    back().Go(street(0.0f), 0);
    front().Go(street(6.0f), 0);
  }
  Car& back() { return *city.hub->cars[0]; }
  Car& front() { return *city.hub->cars[1]; }
  float gap() const {
    const glm::vec3 a = city.hub->cars[0]->get<LaneKeeper>()->drawnPose().position;
    const glm::vec3 b = city.hub->cars[1]->get<LaneKeeper>()->drawnPose().position;
    return glm::distance(a, b) - (Traffic::bodySize(0).x + Traffic::bodySize(1).x) / 2.0f;
  }
  CityFixture city;
  Traffic* traffic = nullptr;
};

TEST_F(FollowingTest, AFastCarClosesUpFollowsSmoothlyAndKeepsEarning) {
  drive(true);
  const float dt = 1.0f / 60.0f;
  float closest = 1e9f, lastAt = 0.0f, lastStep = -1.0f, biggestRise = 0.0f;
  int following = 0, lastLeg = 0, sinceLeg = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    city.scene.frame(dt);
    if (!back().goAnimBool || !front().goAnimBool) continue;
    closest = std::min(closest, gap());
    const float at = back().distanceDriven();
    const float step = at - lastAt;
    // Around a change of leg the car stands for a frame and drops the rest of its step, as it always has.
    if (back().goAnimInt != lastLeg) sinceLeg = 0;
    if (lastStep > 0.0f && step > 0.0f && ++sinceLeg > 2) biggestRise = std::max(biggestRise, step - lastStep);
    if (step > 0.0f) lastStep = step;
    lastAt = at;
    lastLeg = back().goAnimInt;
    if (back().waitingFor == 1 && ++following == 30) {
      // The dump tells who is held up by whom, and where each body is drawn.
      const auto cars = dumpCars(*city.hub);
      EXPECT_EQ(cars[0]["waitingFor"], 1);
      EXPECT_EQ(cars[1]["waitingFor"], -1);
      const glm::vec3 drawn = back().get<LaneKeeper>()->drawnPose().position;
      EXPECT_EQ(cars[0]["drawn"]["centre"], nlohmann::ordered_json::array({drawn.x, drawn.y, drawn.z}));
      EXPECT_EQ(cars[0]["drawn"]["length"], Traffic::bodySize(0).x);
    }
  }
  // It closed up to the gap it keeps at the slow car's pace, never nearer, and followed it for a good while.
  const float keptGap = 2.0f * Traffic::gapAhead + front().Progress(1.0f) * 6.0f * Traffic::brakeTime;
  EXPECT_GE(closest, 2.0f * Traffic::gapAhead - 0.02f);
  EXPECT_LT(closest, keptGap + 0.2f);
  EXPECT_GT(following, 60);
  // Speeding up again is gradual: no frame adds more than a tenth of the car's free step to the last one.
  const float freeStep = back().Progress(dt) * 6.0f;
  EXPECT_LT(biggestRise, 0.1f * freeStep);
  // Held back or not, its payout timer ran on its full pace the whole trip (each payout drops its excess).
  const float progress = back().driveTime * back().Progress(1.0f);
  EXPECT_GE(back().payouts + 1, progress / (1.0f + back().Progress(dt)) - 1.0f);
  EXPECT_LE(back().payouts, progress + 1.0f);
  EXPECT_GT(back().payouts, 10);
}

TEST_F(FollowingTest, WithoutTheRuleTheFastCarDrivesThroughTheSlowOne) {
  drive(false);
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    city.scene.frame(1.0f / 60.0f);
    if (back().goAnimBool && front().goAnimBool) closest = std::min(closest, gap());
  }
  EXPECT_LT(closest, 0.0f);
}

TEST(Traffic, EveryCarBoughtFollowsWithoutLongWaitsOrChangingTheMoney) {
  // Ten minutes of every level, with no boost and with the boost held.
  for (const float speed : {0.0f, 1.0f}) {
    FullCity ruled(true), free(false);
    const TrafficRun withRules = ruled.play(600.0f, 0.05f, speed);
    const TrafficRun without = free.play(600.0f, 0.05f, speed);
    EXPECT_LT(withRules.longestWait, 4.0f) << "speed " << speed;
    EXPECT_NEAR(withRules.money, without.money, 0.01 * without.money) << "speed " << speed;
    // Cars keep behind each other and give way where their ways cross; what still meets is where a ring of
    // waiting cars had to be broken, or two flows merge side by side.
    EXPECT_LT(withRules.sameWayOverlaps * 5, without.sameWayOverlaps) << "speed " << speed;
    EXPECT_LT(withRules.drivingOverlaps * 3, without.drivingOverlaps) << "speed " << speed;
    EXPECT_EQ(withRules.parkedOverlaps, 0) << "speed " << speed;
    std::printf("speed %.0f: driving overlaps %d (same way %d), free %d (%d); longest wait %.2f s; money %d, free %d\n",
                speed, withRules.drivingOverlaps, withRules.sameWayOverlaps, without.drivingOverlaps,
                without.sameWayOverlaps, withRules.longestWait, withRules.money, without.money);
  }
}

}  // namespace
