// Passengers: the walk to the car and away from it, the waits, running, and the first passenger.
#include <gtest/gtest.h>

#include "CityFixture.h"

namespace {

using city::test::CityFixture;

class HumanTest : public ::testing::Test {
protected:
  void SetUp() override {
    city.buildCity();
    city.start();
  }
  // Makes a passenger the way the game does and returns it.
  Human& make(int type, int carNum, bool permanent) {
    // The new passenger isn't handed back, so it is picked as the last one in the scene's list.
    // This relies on that list following the order of creation.
    city.hub->GenerateHuman(type, carNum, permanent);
    auto all = city.humans();
    return *all.back();
  }
  // A waiting passenger stays alive in the scene and only its body child is inactive, so hidden
  // and removed are different states.
  bool bodyShown(const Human& h) { return h.object().child(1).activeSelf(); }
  // Runs until the passenger is removed; last holds where it stood before its final frame.
  static bool runUntilGone(CityFixture& c, Human& h, glm::vec3& last, bool& ran, float seconds) {
    const auto life = h.object().lifeToken();
    return c.runUntil(
        [&] {
          // Expiry is tested first because h refers to freed memory once the passenger is gone.
          // The values are copied before each frame, so the last copy survives the removal.
          if (life.expired()) return true;
          last = h.transform().position();
          ran = h.run;
          return false;
        },
        seconds);
  }
  CityFixture city;
};

TEST_F(HumanTest, StepFollowsRunningTheWalkUpgradeAndTheBoost) {
  Human& h = make(0, 1, true);
  struct Case {
    bool run;
    int walk, boostLimit;
    float speed, perSecond;
  };
  // The base is 0.5 a second. Running multiplies it by 1.5, each walk level adds 0.1, and full
  // boost doubles it, or triples it at limit 9. Speed above 1 and limits above 9 add nothing more.
  for (const Case c : {Case{false, 0, 0, 0.0f, 0.5f}, Case{true, 0, 0, 0.0f, 0.75f}, Case{false, 2, 0, 0.0f, 0.7f},
                       Case{false, 0, 0, 1.0f, 1.0f}, Case{false, 0, 9, 1.0f, 1.5f}, Case{false, 0, 20, 1.1f, 1.5f},
                       Case{false, 0, 9, 0.5f, 1.0f}}) {
    h.run = c.run;
    city.hub->sv.itemsU[1] = c.walk;
    city.hub->sv.itemsU[4] = c.boostLimit;
    city.hub->speed = c.speed;
    EXPECT_NEAR(h.Step(2.0f), 2.0f * c.perSecond, 1e-5f) << c.run << " " << c.walk << " " << c.boostLimit << " " << c.speed;
  }
}

TEST_F(HumanTest, PermanentPassengerWalksRunsAndStartsTheTripWithinOneUnitOfTheCar) {
  Car& car = *city.hub->cars[2];
  car.Open();
  Human& h = make(0, 2, true);
  const LevelSpot& spot = city.files[0].spots[2];
  EXPECT_EQ(h.level, 0);
  city.frames(2);
  // The walking path, then the door point; it stands at the path's start.
  std::vector<glm::vec3> route = spot.paths[0];
  // Car 2 stands at x = 204 with its door at 205.5. The path runs through x = 190 to 195, so the
  // legs measure 4, 5 and 10.5 units.
  route.push_back(spot.doors[2]);
  EXPECT_EQ(h.route, route);
  EXPECT_TRUE(h.goAnimBool);
  EXPECT_TRUE(bodyShown(h));
  EXPECT_EQ(h.animator->state(), "An_Ch_Walk");
  EXPECT_NE(h.object().child(1).get<rc::FigureRenderer>()->bodyColor, rc::FigureRenderer().bodyColor);

  // One unit a second on foot.
  city.frames(120);
  // Two seconds end halfway along the first 4-unit leg, so the straight distance still equals the
  // distance walked.
  EXPECT_NEAR(glm::distance(h.transform().position(), spot.paths[0][0]), 2.0f, 0.05f);
  ASSERT_TRUE(city.runUntil([&] { return h.run; }, 10.0f));
  // Running begins on the last leg, the one from the path's end to the door.
  EXPECT_EQ(h.goAnimInt, 2);
  EXPECT_EQ(h.animator->state(), "An_Ch_Run");

  // The door lies beyond the car, so the trip starts as the passenger comes within 1 unit of it.
  glm::vec3 last{0.0f};
  bool ran = false;
  ASSERT_TRUE(runUntilGone(city, h, last, ran, 20.0f));
  // One running step (0.025 units) before the end it was just over 1 unit from the car, still far from the door.
  EXPECT_NEAR(glm::distance(last, car.transform().position()), 1.0f, 0.03f);
  EXPECT_GT(glm::distance(last, spot.doors[2]), 1.0f);
  // The car was parked at spot 2, so a different number shows that its trip has been set up.
  EXPECT_NE(car.parkNum, 2);
  EXPECT_GE(car.route.size(), 4u);
  EXPECT_TRUE(city.humans().empty());
}

TEST_F(HumanTest, OrdinaryPassengerHidesThreeToSixSecondsThenStandsHalfToOneSecond) {
  city.hub->cars[3]->Open();
  Human& h = make(0, 3, false);
  float shownAt = -1.0f, walkingAt = -1.0f;
  for (float t = 0.0f; t < 9.0f && walkingAt < 0.0f; t += 0.01f) {
    city.scene.frame(0.01f);
    // The first few frames are skipped so that a body still showing before the wait begins isn't
    // taken for the end of it.
    if (t > 0.05f && shownAt < 0.0f && bodyShown(h)) shownAt = t;
    if (h.goAnimBool) walkingAt = t;
  }
  EXPECT_GE(shownAt, 3.0f);
  EXPECT_LE(shownAt, 6.05f);
  EXPECT_GE(walkingAt - shownAt, 0.49f);
  EXPECT_LE(walkingAt - shownAt, 1.02f);
}

TEST_F(HumanTest, LeavingPassengerWalksFromTheDoorBackAlongThePathAndGoes) {
  Car& car = *city.hub->cars[4];
  car.Open();
  // The route is copied to show later that a leaving passenger doesn't set the car off: route and
  // spot must both be unchanged.
  const std::vector<glm::vec3> before = car.route;
  Human& h = make(1, 4, false);
  city.frames(2);
  const LevelSpot& spot = city.files[0].spots[4];
  std::vector<glm::vec3> route{spot.doors[4]};
  route.insert(route.end(), spot.paths[0].rbegin(), spot.paths[0].rend());
  EXPECT_EQ(h.route, route);
  EXPECT_TRUE(h.goAnimBool);
  glm::vec3 last{0.0f};
  bool ran = false;
  ASSERT_TRUE(runUntilGone(city, h, last, ran, 60.0f));
  EXPECT_FALSE(ran);
  // The tolerance allows for one walking step, about 0.017 units, between the last copy and the
  // path's start.
  EXPECT_NEAR(glm::distance(last, spot.paths[0][0]), 0.0f, 0.02f);
  EXPECT_EQ(car.route, before);
  EXPECT_EQ(car.parkNum, 4);
}

TEST_F(HumanTest, OnePointPathWalksStraightToAFarDoorAndStillStartsTheTrip) {
  // This test needs its own city, because the altered spot must be in place before the markers are
  // built and the scene starts.
  CityFixture far;
  LevelFile f = city::test::tinyLevel(0);
  f.spots[0].paths = {{{-6.0f, 0.0f, 0.0f}}};
  // The walk from (-6, 0, 0) to this door passes the car at about 2.7 units, never within 1. Only
  // reaching the end of the route can start the trip here.
  f.spots[0].doors[0] = {0.0f, 0.0f, -3.0f};
  far.files[0] = f;
  far.hub->lc[0] = &buildLevelMarkers(far.scene, f);
  Car& car = buildCar(far.scene, *far.hub, 0, 0, f.spots[0].parking[0], f.spots[0].approach[0]);
  far.hub->cars[0] = &car;
  far.start();
  far.hub->GenerateHuman(0, 0, true);
  Human& h = *far.humans().back();
  far.frames(2);
  ASSERT_EQ(h.route.size(), 2u);
  glm::vec3 last{0.0f};
  bool ran = false;
  ASSERT_TRUE(runUntilGone(far, h, last, ran, 20.0f));
  // With a single leg there is no running, although that leg is also the last.
  EXPECT_FALSE(ran);
  EXPECT_NEAR(glm::distance(last, f.spots[0].doors[0]), 0.0f, 1e-4f);
  EXPECT_NE(car.parkNum, 0);
}

TEST_F(HumanTest, WaitsForItsLevelsListsFrameByFrame) {
  LevelController& lc = *city.hub->lc[1];
  // Clearing the flag makes the level look unprepared again. Car 6 belongs to level 1, so its
  // passenger must stay hidden and without a route until the flag returns.
  lc.init = false;
  Human& h = make(0, 6, true);
  city.frames(30);
  EXPECT_TRUE(h.route.empty());
  EXPECT_FALSE(bodyShown(h));
  lc.init = true;
  city.frames(2);
  EXPECT_EQ(h.route.size(), 4u);
  EXPECT_TRUE(h.goAnimBool);
}

TEST_F(HumanTest, FirstPassengerWaitsHiddenUntilReleasedThenWalksAtOnce) {
  rc::Object& first = buildHuman(city.scene, nullptr);
  Human& h = *first.get<Human>();
  h.isFistHuman = true;
  h.gc = city.hub;
  city.hub->FirstHuman.reset(&h);
  // Ten seconds is longer than the 7 s an ordinary passenger can spend hiding and standing, so
  // only the flag can be holding this one back.
  city.frames(600);
  EXPECT_EQ(h.carNum, 0);
  EXPECT_TRUE(h.permanent);
  EXPECT_FALSE(h.goAnimBool);
  EXPECT_FALSE(bodyShown(h));
  EXPECT_EQ(h.transform().position(), city.files[0].spots[0].paths[0][0]);
  // Clearing the flag is the release. Two frames are then enough, since a permanent passenger
  // skips the hidden wait.
  city.hub->FirstHuman->isFistHuman = false;
  city.frames(2);
  EXPECT_TRUE(bodyShown(h));
  EXPECT_TRUE(h.goAnimBool);
}

}  // namespace
