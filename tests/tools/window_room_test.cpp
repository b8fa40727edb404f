// The level generator's model of the game's framing agrees with the game: at each window size it checks, a ground
// point it counts as in view when zoomed out is where the game's camera shows it in the city's room, and the view
// it puts the first car in is the one the lessons show when they ask for it.
#include <gtest/gtest.h>

#include <string>
#include "../game/MainGame.h"
#include "LevelChecks.h"
#include "camera/MapController.h"
#include "platform/physics/Camera.h"
#include "tutorial/Tutorial.h"

namespace {

// How far from the room's edge, in pixels, a point must lie for the two to be compared: rounding may differ.
constexpr float edgeSlack = 1.0f;

TEST(WindowRoom, TheGeneratorAndTheGameFrameTheZoomedOutCityAlike) {
  for (const auto& size : citygen::kWindowSizes) {
    const glm::ivec2 screen(size[0], size[1]);
    ridecity::test::MainGameOptions options;
    options.screen = screen;
    ridecity::test::MainGame game(options);
    game.frames(1);
    MapController& mc = *game.gc().mc;
    const rc::Camera& camera = *game.gc().cam;
    int inside = 0, outside = 0;
    for (int level = 0; level < 3; ++level) {
      SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + " level " + std::to_string(level));
      mc.levelChangeAnimFloat = level * 0.5f;
      mc.Recalculate();
      mc.mapY = 1.0f;
      mc.mapX = mc.centerX;
      mc.mapZ = mc.centerZ;
      mc.FrameView();
      mc.UpdateCamPos();
      // A lattice over the ground around the level, wider than any level's streets.
      const float middle = mc.deltaCam + 10.0f;
      for (float x = middle - 60.0f; x <= middle + 60.0f; x += 2.5f)
        for (float z = -60.0f; z <= 60.0f; z += 2.5f) {
          const glm::vec3 p = camera.worldToScreenPoint({x, 0.0f, z}, screen);
          const glm::vec2 lo = mc.lens.roomMin, hi = mc.lens.roomMax;
          const float margin = std::min({p.x - lo.x, hi.x - p.x, p.y - lo.y, hi.y - p.y});
          if (p.z <= 0.0f || std::abs(margin) < edgeSlack) continue;
          const bool shown = margin > 0.0f;
          EXPECT_EQ(citygen::inWindowRoom(level, {x, z}, 0.0, screen.x, screen.y), shown) << x << ", " << z;
          (shown ? inside : outside) += 1;
        }
    }
    // The lattice reaches both sides of the room's edges.
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 100);
  }
}

TEST(WindowRoom, TheGeneratorAndTheGameShowTheFirstPurchaseAlike) {
  for (const auto& size : citygen::kWindowSizes) {
    const glm::ivec2 screen(size[0], size[1]);
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    ridecity::test::MainGame game(ridecity::test::withScreen(screen));
    const MapController& mc = *game.gc().get<MapController>();
    for (int frame = 0; frame < 60 * 5 && !mc.canZoom; ++frame) game.frames(1);
    ASSERT_TRUE(mc.canZoom);
    ASSERT_EQ(game.gc().tutorial->state, 0);
    const rc::Camera& camera = *game.gc().cam;
    // The generator's screen units are those of a 9:16 phone's window, which the lens puts at its viewport.
    const glm::vec2 lo = mc.lens.viewportMin, hi = mc.lens.viewportMax;
    int compared = 0;
    for (float x = -15.0f; x <= 25.0f; x += 2.5f)
      for (float z = -15.0f; z <= 25.0f; z += 2.5f) {
        const citygen::ScreenPoint model = citygen::startViewPoint(citygen::kFirstRunLevel, {x, z}, 0.0);
        const glm::vec3 p = camera.worldToScreenPoint({x, 0.0f, z}, screen);
        if (!model.inFront || p.z <= 0.0f || std::abs(model.x) > 1.5 || std::abs(model.y) > 1.5) continue;
        EXPECT_NEAR(model.x, (p.x - lo.x) / (hi.x - lo.x) * 2.0f - 1.0f, 0.01) << x << ", " << z;
        EXPECT_NEAR(model.y, (p.y - lo.y) / (hi.y - lo.y) * 2.0f - 1.0f, 0.01) << x << ", " << z;
        ++compared;
      }
    EXPECT_GT(compared, 50);
  }
}

}  // namespace
