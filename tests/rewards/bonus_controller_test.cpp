// The bonus controller and its pickups in a bare scene: a camera over a ground tagged "map", and a hub
// that counts the panels it is asked to open.
#include <gtest/gtest.h>

#include "../platform/SceneFixture.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider.h"
#include "rewards/BonusBucks.h"
#include "rewards/BonusController.h"
#include "rewards/PickupPlace.h"
#include "scenes/BonusBuilder.h"

namespace {

class FakeLessons : public BonusLessons {
public:
  int nextStates = 0;
  void NextState() override { ++nextStates; }
};

class FakeHub : public rc::Component, public BonusHost {
public:
  int moneyPanels = 0;
  int gemPanels = 0;
  bool tutorialRuns = false;
  FakeLessons* lessons = nullptr;
  void openBonusMoney() override { ++moneyPanels; }
  void openBonusGem() override { ++gemPanels; }
  bool tutorialRunning() const override { return tutorialRuns; }
  BonusLessons* bonusLessons() override { return lessons; }
};

class BonusTest : public ::testing::Test, public rc::test::SceneFixture {
protected:
  BonusTest() {
    registerBonusTemplates(templates);
    camera.transform.localPosition = {0.0f, 40.0f, -30.0f};
    camera.transform.lookAt({0.0f, 0.0f, 0.0f});
    camera.add<rc::Camera>();
    scene.setMainCamera(&camera);
    hub = &camera.add<FakeHub>();
    bc = &buildBonus(scene, camera);
    ground.tag = "map";
    auto& box = ground.add<rc::BoxCollider>();
    box.center = {0.0f, -0.5f, 0.0f};
    box.size = {400.0f, 1.0f, 400.0f};
    scene.start();
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
  // The pickup not yet taken or expired, or null.
  BonusBucks* waiting() const {
    for (BonusBucks* b : scene.findComponents<BonusBucks>())
      if (!b->got) return b;
    return nullptr;
  }
  size_t pickups() const { return scene.findComponents<BonusBucks>().size(); }

  rc::Object& camera = scene.spawn("Main Camera");
  rc::Object& ground = scene.spawn("Ground");
  FakeHub* hub = nullptr;
  BonusController* bc = nullptr;
};

TEST_F(BonusTest, ADropOnABuildingsLotMovesToTheNearestOpenGround) {
  // A building over everything west of x = 5, where the drops land.
  rc::Object& building = scene.spawn("Building");
  building.tag = buildingTag;
  auto& lot = building.add<rc::BoxCollider>();
  lot.center = {-95.0f, 5.0f, 0.0f};
  lot.size = {200.0f, 10.0f, 400.0f};
  for (int drop = 0; drop < 3; ++drop) {
    seconds(drop == 0 ? 20.1f : 17.6f);
    BonusBucks* pickup = waiting();
    ASSERT_NE(pickup, nullptr);
    glm::vec3 hit(0.0f);
    for (const rc::RayHit& h : bc->hits)
      if (h.tag == "map") hit = h.point;
    ASSERT_LT(hit.x, 5.0f);
    const glm::vec3 at = pickup->transform().position();
    // Clear of the lot by the pickup's foot, and no farther than the ring search's steps allow.
    EXPECT_GE(at.x, 6.0f);
    EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(hit.x, hit.z)), (6.0f - hit.x) / 0.99f + 0.8f);
    pickup->Get(false);
    seconds(2.5f);
  }
  // A point in the open stays where it is.
  const PickupGround lots(scene);
  const auto anywhere = [](glm::vec2) { return true; };
  EXPECT_EQ(clearOfBuildings(scene, lots, {20.0f, 0.0f, 3.0f}, anywhere), glm::vec3(20.0f, 0.0f, 3.0f));
}

TEST(PickupSize, ScreenSizeStaysBetweenItsFloorAndCeiling) {
  PickupSize size;
  size.width = 6.0f;
  struct Case {
    float pixelsPerUnit, scale;
  };
  // At 960 pixels high: 52.8 to 86.4 pixels wide.
  for (const Case c : {Case{37.0f, 86.4f / 222.0f}, Case{10.0f, 1.0f}, Case{5.0f, 52.8f / 30.0f}})
    EXPECT_NEAR(size.scaleFor(c.pixelsPerUnit, 960.0f), c.scale, 1e-4f) << c.pixelsPerUnit;
}

}  // namespace

TEST_F(BonusTest, PickupsAlternateFromMoneyAndTheTimerWaitsWhileOneIsOnTheMap) {
  seconds(19.9f);
  EXPECT_EQ(pickups(), 0u);
  seconds(0.2f);
  BonusBucks* money = waiting();
  ASSERT_NE(money, nullptr);
  EXPECT_TRUE(money->isMoney);
  EXPECT_EQ(money->object().tag, "money");
  EXPECT_FLOAT_EQ(money->transform().position().y, 1.0f);
  EXPECT_TRUE(bc->isActive);
  EXPECT_FALSE(bc->bucksesNow);
  // It arrives, hovers and expires 20 s after the drop, then leaves for 2 s; the timer stood still meanwhile.
  seconds(1.0f);
  EXPECT_EQ(money->anim->clip().name, "BucksHover");
  seconds(18.9f);
  EXPECT_EQ(bc->time, 0.0f);
  seconds(0.2f);
  EXPECT_TRUE(money->got);
  EXPECT_FALSE(bc->isActive);
  EXPECT_EQ(money->anim->clip().name, "BucksLeave");
  seconds(2.1f);
  EXPECT_EQ(pickups(), 0u);
  EXPECT_EQ(hub->moneyPanels, 0) << "an expired pickup pays nothing";
  seconds(17.5f);
  EXPECT_EQ(waiting(), nullptr);
  seconds(0.5f);
  BonusBucks* gem = waiting();
  ASSERT_NE(gem, nullptr);
  EXPECT_FALSE(gem->isMoney);
  EXPECT_FLOAT_EQ(gem->transform().position().y, 1.61f);
}

TEST_F(BonusTest, ADropThatMissesTheGroundKeepsTheTurnAndTriesAgain20SecondsLater) {
  ground.setActive(false);
  seconds(20.1f);
  EXPECT_EQ(pickups(), 0u);
  EXPECT_FALSE(bc->isActive);
  EXPECT_TRUE(bc->bucksesNow);
  EXPECT_LT(bc->time, 0.2f);
  ground.setActive(true);
  seconds(19.7f);
  EXPECT_EQ(pickups(), 0u);
  seconds(0.4f);
  ASSERT_NE(waiting(), nullptr);
  EXPECT_TRUE(waiting()->isMoney);
}

TEST_F(BonusTest, ATakenPickupPaysOnceAndAnExpiredOneNever) {
  seconds(20.1f);
  BonusBucks* money = waiting();
  ASSERT_NE(money, nullptr);
  money->Get(true);
  money->Get(true);
  EXPECT_EQ(hub->moneyPanels, 1);
  EXPECT_FALSE(bc->isActive);
  seconds(2.1f);
  EXPECT_EQ(pickups(), 0u);
  // The count starts again when the pickup is taken: 20 s after the take, not after the drop.
  seconds(17.7f);
  EXPECT_EQ(waiting(), nullptr);
  seconds(0.3f);
  BonusBucks* gem = waiting();
  ASSERT_NE(gem, nullptr);
  seconds(20.1f);
  ASSERT_TRUE(gem->got);
  gem->Get(true);
  EXPECT_EQ(hub->gemPanels, 0);
  EXPECT_FALSE(bc->isActive);
}

TEST_F(BonusTest, DuringThePickupLessonTheDropPointGoesToTheTutorialAndTakingThePickupAdvancesIt) {
  FakeLessons lessons;
  lessons.state = 3;
  hub->lessons = &lessons;
  hub->tutorialRuns = true;
  seconds(20.1f);
  ASSERT_NE(waiting(), nullptr);
  EXPECT_TRUE(lessons.booster);
  EXPECT_FLOAT_EQ(lessons.boosterPos.x, bc->pos.x * 450.0f);
  EXPECT_FLOAT_EQ(lessons.boosterPos.y, bc->pos.y * 800.0f);
  EXPECT_GE(bc->pos.x, 0.3f);
  EXPECT_LE(bc->pos.x, 0.7f);
  EXPECT_GE(bc->pos.y, 0.45f);
  EXPECT_LE(bc->pos.y, 0.7f);
  // Before the finger points at it, taking it opens the panel but does not end the lesson.
  waiting()->Get(true);
  EXPECT_EQ(hub->moneyPanels, 1);
  EXPECT_EQ(lessons.nextStates, 0);
  seconds(20.1f);
  lessons.waitingBooster = true;
  waiting()->Get(true);
  EXPECT_EQ(hub->gemPanels, 1);
  EXPECT_EQ(lessons.nextStates, 1);
}
