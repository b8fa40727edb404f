// The city as the game scene holds it: built from the committed level files and run with every car owned.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CityFixture.h"
#include "city/CarTable.h"
#include "city/CityAutomation.h"
#include "city/LaneKeeper.h"
#include "platform/physics/Collider.h"
#include "scenes/CityBuilder.h"

namespace {

using city::test::CityFixture;

// The angle in degrees from direction a to direction b on the ground, signed (counter-clockwise seen from above).
float turn(glm::vec3 a, glm::vec3 b) {
  return glm::degrees(std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z));
}

// A parked car stands along its bay: halfway between the painted lines on either side of it, which run the way
// the car drove in.
void expectBetweenItsBayLines(const rc::Scene& scene, const Car& car) {
  const glm::vec3 at = car.transform().position(), heading = car.transform().forward();
  const rc::Object* sides[2] = {nullptr, nullptr};
  float nearest[2] = {1e9f, 1e9f};
  for (const auto& o : scene.objects()) {
    if (o->name != "BayLine") continue;
    const glm::vec3 offset = o->transform.position() - at;
    const int side = heading.x * offset.z - heading.z * offset.x > 0.0f ? 0 : 1;
    const float d = glm::length(glm::vec2(offset.x, offset.z));
    if (d < nearest[side]) nearest[side] = d, sides[side] = o.get();
  }
  ASSERT_TRUE(sides[0] && sides[1]) << "car " << car.num;
  // Either way along a line: a car drives in nose first and starts out facing the road.
  auto across = [&](const rc::Object* line) {
    float a = turn(heading, line->transform.forward());
    if (a > 90.0f) a -= 180.0f;
    if (a < -90.0f) a += 180.0f;
    return a;
  };
  const float left = across(sides[0]), right = across(sides[1]);
  EXPECT_LT(std::abs(left), 20.0f) << "car " << car.num;
  EXPECT_NEAR(left, -right, 0.5f) << "car " << car.num;
  EXPECT_LT(nearest[0], 1.6f) << "car " << car.num;
  EXPECT_LT(nearest[1], 1.6f) << "car " << car.num;
}

// The four ground corners of a car's drawn body, from the body's place in the world and the car's measures.
std::array<glm::vec2, 4> footprint(const Car& car) {
  const glm::mat4 body = car.object().child(0).transform.worldMatrix();
  const glm::vec3 size = carTable()[car.num].size;
  // The wheels stand a little proud of the sides.
  const float halfWidth = size.y / 2.0f + 0.02f, halfLength = size.x / 2.0f;
  std::array<glm::vec2, 4> corners;
  const glm::vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 p = body * glm::vec4(signs[i].x * halfWidth, 0.0f, signs[i].y * halfLength, 1.0f);
    corners[i] = {p.x, p.z};
  }
  return corners;
}

// Two convex quads overlap unless an edge of one has the whole other on its far side.
bool overlap(const std::array<glm::vec2, 4>& a, const std::array<glm::vec2, 4>& b) {
  for (const auto* quad : {&a, &b})
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 edge = (*quad)[(i + 1) % 4] - (*quad)[i];
      const glm::vec2 normal(-edge.y, edge.x);
      auto span = [&](const std::array<glm::vec2, 4>& q) {
        float lo = 1e9f, hi = -1e9f;
        for (glm::vec2 p : q) lo = std::min(lo, glm::dot(p, normal)), hi = std::max(hi, glm::dot(p, normal));
        return glm::vec2(lo, hi);
      };
      const glm::vec2 sa = span(a), sb = span(b);
      if (sa.y < sb.x || sb.y < sa.x) return false;
    }
  return true;
}

class CitySceneTest : public ::testing::Test {
protected:
  void SetUp() override { ::buildCity(city.scene, *city.hub); }
  // Opens every car and calls its passenger, the way the start-up does for owned cars.
  void ownAll() {
    for (int n = 0; n < 22; ++n) {
      city.hub->sv.items[n] = 1;
      city.hub->cars[n]->Open();
      city.hub->cars[n]->Bounce();
      city.hub->GenerateHuman(0, n, false);
    }
  }
  CityFixture city;
};

TEST_F(CitySceneTest, WiresLevelsCarsTrailsAndTheFirstPassenger) {
  GameController& gc = *city.hub;
  ASSERT_TRUE(gc.FirstHuman);
  EXPECT_LT(glm::distance(gc.FirstHuman->transform().position(), gc.cars[0]->transform().position()), 3.0f);
  city.start();
  EXPECT_EQ(gc.HumanPrefab, "Human");
  EXPECT_EQ(gc.CarBucksPrefab, "CarBucks");
  EXPECT_GE(gc.HumanMaterials.size(), 3u);
  for (int level = 0; level < 3; ++level) {
    ASSERT_NE(gc.lc[level], nullptr);
    EXPECT_EQ(gc.lc[level]->level, level);
    EXPECT_TRUE(gc.lc[level]->init);
    EXPECT_EQ(gc.lc[level]->CP.size(), size_t(checkpointsInLevel(level)) + 1);
  }
  std::set<int> grounds;
  for (const auto& o : city.scene.objects())
    if (o->tag == "map" && o->get<rc::BoxCollider>() && o->get<rc::MeshRenderer>()) grounds.insert(int(o->transform.position().x));
  EXPECT_EQ(grounds.size(), 3u);

  std::set<std::pair<float, float>> looks;
  for (int n = 0; n < 22; ++n) {
    Car* car = gc.cars[n];
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->object().name, "Car[" + std::to_string(n) + "]");
    EXPECT_EQ(car->num, n);
    EXPECT_EQ(car->gc, &gc);
    EXPECT_EQ(car->transform().localScale, glm::vec3(1.4f));
    const int level = gc.getLevel(n), k = gc.getCarNumInParent(n);
    const auto& spot = gc.lc[level]->PP[car->parkNum][k];
    EXPECT_NEAR(glm::distance(car->transform().position(), spot[0]), 0.0f, 1e-4f) << n;
    const glm::vec3 toApproach = glm::normalize(spot[1] - spot[0]);
    EXPECT_NEAR(glm::dot(car->transform().forward(), toApproach), 1.0f, 1e-3f) << n;
    EXPECT_EQ(gc.CarSpeedTrails[n], car->object().child(2).get<rc::Trail>());
    const rc::MeshRenderer* chassis = car->object().child(0).child(0).child(0).get<rc::MeshRenderer>();
    looks.insert({chassis->size.z, chassis->color.r + 2 * chassis->color.g + 4 * chassis->color.b});
  }
  EXPECT_EQ(looks.size(), 22u);
  // First trips of the center and the metropolis start from their higher spots too.
  EXPECT_EQ(gc.cars[11]->parkNum, 6);
  EXPECT_EQ(gc.cars[21]->parkNum, 9);

  EXPECT_TRUE(gc.FirstHuman->isFistHuman);
  EXPECT_EQ(gc.FirstHuman->object().name, "FirstHuman");
}

TEST_F(CitySceneTest, CarsStartAlongTheirBays) {
  city.start();
  for (int n = 0; n < 22; ++n) expectBetweenItsBayLines(city.scene, *city.hub->cars[n]);
}

TEST_F(CitySceneTest, EveryOwnedCarKeepsMakingTripsAndPays) {
  city.start();
  ownAll();
  // A quarter of an hour of play at a twentieth of a second a frame.
  const float dt = 0.05f;
  std::array<glm::vec3, 22> lastPlace{};
  std::array<float, 22> stillFor{};
  float longestStill = 0.0f;
  for (int frame = 0; frame < 18000; ++frame) {
    city.scene.frame(dt);
    for (int n = 0; n < 22; ++n) {
      const glm::vec3 p = city.hub->cars[n]->transform().position();
      stillFor[n] = p == lastPlace[n] ? stillFor[n] + dt : 0.0f;
      lastPlace[n] = p;
      longestStill = std::max(longestStill, stillFor[n]);
    }
  }
  int payouts = 0;
  for (int n = 0; n < 22; ++n) {
    const Car& car = *city.hub->cars[n];
    EXPECT_GE(car.trips, 5) << "car " << n;
    EXPECT_GE(car.payouts, 5) << "car " << n;
    payouts += car.payouts;
  }
  // A parked car waits for its passenger: at most 6 s hidden, 1 s standing and the walk.
  EXPECT_LT(longestStill, 60.0f);
  EXPECT_EQ(city.hub->sv.money, 50 + payouts * 302);
  // One passenger on the way to each car at most, plus those leaving.
  int coming = 0;
  for (Human* h : city.humans()) coming += h->type == 0 && h->carNum >= 0 && !h->isFistHuman;
  EXPECT_LE(coming, 22);
  // Cars that have parked after a trip stand along their bays.
  int parked = 0;
  for (int n = 0; n < 22; ++n) {
    const Car& car = *city.hub->cars[n];
    if (car.goAnimBool || car.route.empty() || car.transform().position() != car.route.back()) continue;
    ++parked;
    expectBetweenItsBayLines(city.scene, car);
  }
  EXPECT_GT(parked, 0);

  const auto cars = dumpCars(*city.hub);
  ASSERT_EQ(cars.size(), 22u);
  EXPECT_EQ(cars[5]["num"], 5);
  EXPECT_EQ(cars[5]["opened"], true);
  EXPECT_EQ(cars[5]["trips"], city.hub->cars[5]->trips);
  EXPECT_EQ(cars[5]["position"].size(), 3u);
  const auto humans = dumpHumans(city.scene);
  EXPECT_EQ(humans.size(), city.humans().size());
  EXPECT_TRUE(city.scene.automation.dump().contains("cars"));
}

// A car on a street between its trip's ends and out of the corners, where its drawn way runs along its leg.
bool onStraightStreet(const Car& car) {
  if (!car.goAnimBool || car.goAnimInt < 1 || car.goAnimInt + 2 >= static_cast<int>(car.route.size())) return false;
  const glm::vec3 leg = car.route[car.goAnimInt + 1] - car.route[car.goAnimInt];
  const glm::vec2 along = glm::normalize(glm::vec2(leg.x, leg.z));
  return glm::dot(along, car.get<LaneKeeper>()->drawnPose().heading) > std::cos(glm::radians(3.0f));
}

TEST_F(CitySceneTest, CarsDrivingOppositeWaysKeepToTheirOwnLanes) {
  city.start();
  ownAll();
  // Three minutes of full traffic.
  const float dt = 0.05f;
  int closePasses = 0;
  for (int frame = 0; frame < 3600; ++frame) {
    city.scene.frame(dt);
    std::vector<const Car*> driving;
    for (const Car* car : city.hub->cars)
      if (onStraightStreet(*car)) driving.push_back(car);
    for (size_t i = 0; i < driving.size(); ++i)
      for (size_t j = i + 1; j < driving.size(); ++j) {
        const Car &a = *driving[i], &b = *driving[j];
        const LaneKeeper::Pose pa = a.get<LaneKeeper>()->drawnPose(), pb = b.get<LaneKeeper>()->drawnPose();
        if (glm::dot(pa.heading, pb.heading) > -0.985f) continue;
        if (glm::distance(a.transform().position(), b.transform().position()) < 1.0f) ++closePasses;
        EXPECT_FALSE(overlap(footprint(a), footprint(b)))
            << "cars " << a.num << " and " << b.num << " at " << frame * dt << " s";
      }
  }
  // Oncoming cars met on the same line, or the check proved nothing.
  EXPECT_GT(closePasses, 20);
}

TEST(LaneKeeper, DrawsTheBodyRightOfItsWayAndOnTheLineAtBothEnds) {
  // Out along x, then a left turn up z.
  const std::vector<glm::vec3> route{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  const std::vector<glm::vec3> back(route.rbegin(), route.rend());
  EXPECT_EQ(LaneKeeper::poseAlong(route, 0.0f).position, route.front());
  EXPECT_EQ(LaneKeeper::poseAlong(route, 20.0f).position, route.back());
  // Driving +x the right-hand side is -z; the way back along the same line keeps to the other side.
  const LaneKeeper::Pose out = LaneKeeper::poseAlong(route, 5.0f), in = LaneKeeper::poseAlong(back, 15.0f);
  EXPECT_NEAR(out.position.z, -LaneKeeper::laneOffset, 1e-5f);
  EXPECT_NEAR(in.position.z, LaneKeeper::laneOffset, 1e-5f);
  EXPECT_NEAR(out.heading.x, 1.0f, 1e-5f);
  EXPECT_NEAR(in.heading.x, -1.0f, 1e-5f);
  // Through the corner the body turns and moves a little at a time, and both ways stay a lane apart.
  LaneKeeper::Pose last = LaneKeeper::poseAlong(route, 7.0f);
  for (float s = 7.05f; s <= 13.0f; s += 0.05f) {
    const LaneKeeper::Pose now = LaneKeeper::poseAlong(route, s);
    EXPECT_GT(glm::dot(now.heading, last.heading), std::cos(glm::radians(4.0f))) << s;
    EXPECT_LT(glm::distance(now.position, last.position), 0.1f) << s;
    const LaneKeeper::Pose other = LaneKeeper::poseAlong(back, 20.0f - s);
    EXPECT_NEAR(glm::distance(now.position, other.position), 2.0f * LaneKeeper::laneOffset, 0.05f) << s;
    last = now;
  }
}

}  // namespace
