// Pickups drop only where the player can see them: on open city, in the city's part of the window, with no cloud
// of a locked level over or in front of them, on every tab (the locked levels' too) and in both window shapes.
#include <gtest/gtest.h>

#include "../game/MainGame.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "rewards/BonusBucks.h"
#include "rewards/BonusController.h"

namespace {

using ridecity::test::MainGame;
using ridecity::test::MainGameOptions;

// All 22 cars at level 5: every level open.
const std::string allOpen =
    R"({"firstTime":false,"tutorial":false,"tutorialBought":true,"money":50,"gems":0,)"
    R"("items":[5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5],"itemsU":[0,0,0,0,0],"DPS":0,)"
    R"("upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0})";

struct Case {
  const char* what;
  std::string record;
  glm::ivec2 screen;
  // Tabs on which every drop must land.
  std::vector<int> alwaysDrops;
};

// What a pickup standing at that point would show as, checked by the camera and the colliders of the scene.
void expectInSight(rc::Scene& scene, glm::vec3 at, glm::ivec2 screen) {
  const rc::Camera& camera = *scene.mainCamera()->get<rc::Camera>();
  const glm::vec3 pixel = camera.worldToScreenPoint(at, screen);
  EXPECT_GT(pixel.z, 0.0f);
  EXPECT_TRUE(pixel.x > 0.0f && pixel.y > 0.0f && pixel.x < screen.x && pixel.y < screen.y)
      << "off the window at " << pixel.x << ", " << pixel.y;
  // Above the shop, which takes the lowest 340 of the phone framing's 800 units.
  const glm::vec2 lo = camera.viewportToScreenPoint({0, 0}, screen), hi = camera.viewportToScreenPoint({1, 1}, screen);
  EXPECT_GT((pixel.y - lo.y) / (hi.y - lo.y), 340.0f / 800.0f) << "behind the shop";
  // Nothing cloudy between the eye and the pickup.
  const glm::vec3 eye = scene.mainCamera()->transform.position();
  const float reach = glm::distance(eye, at);
  for (const rc::RayHit& hit : rc::raycastAll(scene, {eye, (at - eye) / reach}, reach))
    EXPECT_NE(hit.tag, "Cloud") << "hidden by the cloud " << hit.object->parent()->name;
  // On the map's ground and no building's lot, seen from straight above.
  bool ground = false;
  for (const rc::RayHit& hit : rc::raycastAll(scene, {{at.x, 200.0f, at.z}, {0, -1, 0}}, 400.0f)) {
    EXPECT_NE(hit.tag, "Building");
    ground = ground || hit.tag == "map";
  }
  EXPECT_TRUE(ground);
}

TEST(PickupSight, EveryDropOnEveryTabShowsOnOpenCity) {
  const std::string suburbOnly = ridecity::test::pastTutorial;
  for (const Case& c : {Case{"suburb open, portrait", suburbOnly, {540, 960}, {0}},
                        Case{"suburb open, landscape", suburbOnly, {1280, 720}, {0}},
                        Case{"all open, portrait", allOpen, {540, 960}, {0, 1, 2}}}) {
    for (int tab = 0; tab < 4; ++tab) {
      SCOPED_TRACE(::testing::Message() << c.what << ", tab " << tab);
      MainGameOptions options;
      options.stored = c.record;
      options.screen = c.screen;
      MainGame g(options);
      g.gc().shop.Tab(tab);
      g.frames(180);
      auto& bonus = *g.gc().get<BonusController>();
      int dropped = 0;
      for (int drop = 0; drop < 6; ++drop) {
        bonus.time = 20.0f;
        g.frames(1);
        BonusBucks* pickup = nullptr;
        for (BonusBucks* b : g.game->scene().findComponents<BonusBucks>())
          if (!b->got) pickup = b;
        if (!pickup) continue;
        ++dropped;
        expectInSight(g.game->scene(), pickup->transform().position(), c.screen);
        pickup->Get(false);
        g.frames(150);
      }
      if (std::count(c.alwaysDrops.begin(), c.alwaysDrops.end(), tab)) EXPECT_EQ(dropped, 6);
    }
  }
}

}  // namespace
