// Cars: opening, the trip start, the drive with its payouts, the bounce, and the choice of the next spot.
#include <gtest/gtest.h>

#include <set>

#include "CityFixture.h"

namespace {

using city::test::CityFixture;

class CarTest : public ::testing::Test {
protected:
  // The cars and level markers must exist before the scene starts, so the build comes first.
  void SetUp() override {
    city.buildCity();
    city.start();
  }
  Car& car(int num) { return *city.hub->cars[num]; }
  // A straight route of the given segment lengths along x from the car's place.
  std::vector<glm::vec3> straight(const Car& c, std::initializer_list<float> lengths) {
    std::vector<glm::vec3> r{c.transform().position()};
    for (float d : lengths) r.push_back(r.back() + glm::vec3(d, 0.0f, 0.0f));
    return r;
  }
  CityFixture city;
};

TEST_F(CarTest, ProgressFollowsLevelSpeedAndBoostLimit) {
  struct Case {
    int level;
    float speed;
    int boostLimit;
    float perSecond;
  };
  // Each level adds 5/2600 to the base rate. The boost then multiplies it: full speed gives 3,
  // half speed 2, and a boost limit of 9 lifts full speed to 4.5. Speeds below 0 count as 0.
  const float base = 0.33f;
  for (const Case c : {
           Case{1, 0.0f, 0, base * (1 + 5.0f / 2600)},
           Case{10, 0.0f, 0, base * (1 + 50.0f / 2600)},
           Case{1, 1.0f, 0, base * (1 + 5.0f / 2600) * 3.0f},
           Case{1, 1.1f, 0, base * (1 + 5.0f / 2600) * 3.0f},    // taps above full speed count as full
           Case{1, 0.5f, 0, base * (1 + 5.0f / 2600) * 2.0f},
           Case{1, 1.0f, 9, base * (1 + 5.0f / 2600) * 4.5f},
           Case{1, 1.0f, 14, base * (1 + 5.0f / 2600) * 4.5f},   // the limit tops out at level 9
           Case{1, 1.0f, -3, base * (1 + 5.0f / 2600) * 3.0f},   // and never goes below level 0
           Case{1, -0.5f, 9, base * (1 + 5.0f / 2600)},
       }) {
    city.hub->sv.items[3] = c.level;
    city.hub->speed = c.speed;
    city.hub->sv.itemsU[4] = c.boostLimit;
    EXPECT_NEAR(car(3).Progress(0.5f), 0.5f * c.perSecond, 1e-6f)
        << "level " << c.level << " speed " << c.speed << " limit " << c.boostLimit;
  }
}

TEST_F(CarTest, OpenShowsTheBoughtCar) {
  Car& first = car(0);
  // Car 0 waits for its purchase sunk by 2 units, while car 7 below waits with its renderers and
  // trail objects switched off. Open() has to undo both.
  EXPECT_EQ(first.object().child(0).transform.localPosition.y, -2.0f);
  first.Open();
  EXPECT_TRUE(first.opened);
  EXPECT_EQ(first.object().child(0).transform.localPosition, glm::vec3(0.0f, 0.222f, 0.0f));

  Car& other = car(7);
  rc::Object& model = other.object().child(0).child(0).child(0);
  EXPECT_FALSE(model.get<rc::MeshRenderer>()->enabled);
  EXPECT_FALSE(other.object().child(1).activeSelf());
  other.Open();
  EXPECT_TRUE(model.get<rc::MeshRenderer>()->enabled);
  // Without this check a model with no parts would pass the loop below unseen.
  ASSERT_GT(model.childCount(), 4u);
  for (size_t i = 0; i < model.childCount(); ++i) EXPECT_TRUE(model.child(i).get<rc::MeshRenderer>()->enabled) << i;
  EXPECT_TRUE(other.object().child(1).activeSelf());
  EXPECT_TRUE(other.object().child(2).activeSelf());
  EXPECT_EQ(other.tr, other.object().child(1).get<rc::Trail>());
  EXPECT_EQ(other.object().child(2).get<rc::Trail>()->time, 0.0f);
  // Opening activates the trail's object but leaves the trail itself disabled; it comes on when
  // the drive starts.
  EXPECT_FALSE(other.tr->enabled);
}

TEST_F(CarTest, GoBouncesWaitsAThirdOfASecondThenDrives) {
  Car& c = car(2);
  c.Open();
  city.hub->sv.items[2] = 1;
  const glm::vec3 start = c.transform().position();
  c.Go({start, start + glm::vec3(0, 0, -12), start + glm::vec3(12, 0, -12), start + glm::vec3(12, 0, 0)}, 4);
  EXPECT_EQ(c.parkNum, 4);
  EXPECT_TRUE(c.bounceAnimBool);

  struct Sample {
    float t;
    float x, y;
  };
  float elapsed = 0.0f;
  const float dt = 0.01f;
  // Each sample sits in the middle of a tenth of a second. They fit straight moves of width and
  // height from 1.4/1.4 to 1.6/1.0, then 1.3/1.5, and back to 1.4/1.4.
  for (const Sample s : {Sample{0.05f, 1.5f, 1.2f}, Sample{0.15f, 1.45f, 1.25f}, Sample{0.25f, 1.35f, 1.45f}}) {
    // The small margin keeps rounding in the summed time from adding a frame, so the samples fall
    // after exactly 5, 15 and 25 frames.
    while (elapsed + 1e-4f < s.t) {
      city.scene.frame(dt);
      elapsed += dt;
    }
    EXPECT_NEAR(c.transform().localScale.x, s.x, 1e-3f) << s.t;
    EXPECT_NEAR(c.transform().localScale.y, s.y, 1e-3f) << s.t;
    EXPECT_NEAR(c.transform().localScale.z, s.x, 1e-3f) << s.t;
    EXPECT_FALSE(c.goAnimBool);
  }
  city.frames(3, dt);   // t = 0.28
  EXPECT_FALSE(c.goAnimBool);
  city.frames(3, dt);   // past 0.3
  EXPECT_TRUE(c.goAnimBool);
  EXPECT_FALSE(c.bounceAnimBool);
  EXPECT_EQ(c.transform().localScale, glm::vec3(1.4f));
  EXPECT_TRUE(c.tr->enabled);
  // The first leg is 12 units long and a progress unit covers 6, hence 2. The car also already
  // faces along that leg, towards -z.
  EXPECT_NEAR(c.goAnimFloat1, 2.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(c.transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
}

TEST_F(CarTest, PayoutTimerFillsInAboutThreeSecondsAtLevelOne) {
  Car& c = car(1);
  c.Open();
  city.hub->sv.items[1] = 1;
  city.hub->sv.money = 0;
  const glm::vec3 start = c.transform().position();
  // The route is far longer than the 20 or so units the car could cover before the loop below
  // gives up, so arrival can't interfere with the timer.
  c.Go(straight(c, {600.0f}), 3);
  ASSERT_TRUE(city.runUntil([&] { return c.goAnimBool; }, 1.0f, 0.001f));
  float driving = 0.0f;
  while (c.payouts == 0 && driving < 10.0f) {
    city.scene.frame(0.001f);
    driving += 0.001f;
  }
  EXPECT_EQ(c.payouts, 1);
  // The expected time is about 3.02 s. Millisecond frames keep the overshoot of the last step
  // inside the tolerance.
  EXPECT_NEAR(driving, 1.0f / (0.33f * (1 + 5.0f / 2600)), 0.003f);
  EXPECT_EQ(c.time, 0.0f);
  EXPECT_EQ(city.hub->sv.money, 302);
  // On a straight segment the car covers 1.98 units per second: six per progress unit.
  EXPECT_NEAR(c.transform().position().x - start.x, 6.0f * c.goAnimFloat, 1e-3f);
}

TEST_F(CarTest, OneLongFramePaysOnceAndDropsTheExcess) {
  Car& c = car(4);
  c.Open();
  city.hub->sv.items[4] = 1;
  city.hub->speed = 1.0f;
  city.hub->sv.itemsU[4] = 9;
  // The driving state is set by hand to skip Go() and its bounce. goAnimFloat1 must then match the
  // route: the length of its single leg in progress units, 100 / 6.
  c.route = straight(c, {100.0f});
  c.goAnimBool = true;
  c.goAnimFloat1 = 100.0f / 6.0f;
  c.time = 0.9f;
  // Progress grows in proportion to time, so dividing by the rate per second gives the frame that
  // adds exactly 0.8. The timer would reach 1.7: one payout is made and the remaining 0.7 is
  // dropped, not carried over.
  const float dt = 0.8f / c.Progress(1.0f);
  c.onFrame(dt);
  EXPECT_EQ(c.payouts, 1);
  EXPECT_EQ(c.time, 0.0f);
  EXPECT_NEAR(c.addTime, 0.8f, 1e-5f);
}

TEST_F(CarTest, ArrivalParksAndCallsTwoPassengers) {
  Car& c = car(0);
  c.Open();
  city.hub->sv.items[0] = 1;
  const glm::vec3 p = c.transform().position();
  // A zero-length segment in the middle is passed without moving.
  c.Go({p, p + glm::vec3(3, 0, 0), p + glm::vec3(3, 0, 0), p + glm::vec3(3, 0, 3)}, 2);
  ASSERT_TRUE(city.runUntil([&] { return c.trips == 1; }, 20.0f));
  EXPECT_FALSE(c.goAnimBool);
  EXPECT_NEAR(glm::distance(c.transform().position(), p + glm::vec3(3, 0, 3)), 0.0f, 1e-4f);
  EXPECT_FALSE(c.tr->enabled);
  EXPECT_TRUE(c.tr->points().empty());
  auto humans = city.humans();
  ASSERT_EQ(humans.size(), 2u);
  // A multiset compares the pair whatever order the passengers were made in: one of type 0 coming
  // to the car and one of type 1 leaving it.
  std::multiset<int> types{humans[0]->type, humans[1]->type};
  EXPECT_EQ(types, (std::multiset<int>{0, 1}));
  for (Human* h : humans) {
    EXPECT_EQ(h->carNum, 0);
    EXPECT_EQ(h->gc, city.hub);
    EXPECT_FALSE(h->permanent);
  }
}

TEST_F(CarTest, NextSpotIsOneOfTheFirstFiveAndNeverTheSameModuloFive) {
  // Spots 7 and 5 lie beyond the first five, so they rule out spots 2 and 0 by their remainder.
  // The cars cover all three levels.
  for (const auto& [num, from] : {std::pair{14, 2}, std::pair{19, 7}, std::pair{10, 5}, std::pair{3, 0}}) {
    std::set<int> seen;
    // 200 draws make it practically certain that each of the four allowed spots turns up, and the
    // fixture's fixed seed makes the run repeatable.
    for (int i = 0; i < 200; ++i) {
      Car& c = car(num);
      // SetCarPath replaces parkNum with the new spot, so the starting spot has to be put back
      // before each draw.
      c.parkNum = from;
      city.hub->SetCarPath(num);
      seen.insert(c.parkNum);
      EXPECT_EQ(c.route, city.hub->lc[city.hub->getLevel(num)]->GetPath(from, c.parkNum, num));
      // No frame runs in this loop, so anything the call has started on the car is stopped here
      // before the next draw.
      c.stopAllRoutines();
    }
    std::set<int> expected{0, 1, 2, 3, 4};
    expected.erase(from % 5);
    EXPECT_EQ(seen, expected) << "car " << num << " from spot " << from;
  }
}

}  // namespace
