// When the lessons ask for the first purchase, the first car's bay and the walk of its passenger lie in the city's
// part of the window, so the player can watch the passenger walk to the car.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "../game/MainGame.h"
#include "camera/MapController.h"
#include "city/Assets.h"
#include "city/LevelFile.h"
#include "platform/physics/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/Tutorial.h"

namespace {

using ridecity::test::MainGame;

// The bay and door of car 0 and every point of the passengers' walks at spot 0 of the suburb.
std::vector<std::pair<std::string, glm::vec3>> firstCarPoints() {
  const LevelFile suburb = loadLevelFile(assetsDir() + "/levels/level0.json", 0);
  const LevelSpot& spot = suburb.spots[0];
  std::vector<std::pair<std::string, glm::vec3>> points{{"bay", spot.parking[0]}, {"door", spot.doors[0]}};
  for (size_t p = 0; p < spot.paths.size(); ++p)
    for (size_t i = 0; i < spot.paths[p].size(); ++i) points.push_back({fmt::format("walk {} point {}", p, i), spot.paths[p][i]});
  return points;
}

TEST(FirstPurchaseView, TheFirstCarsBayAndItsPassengersWalkAreInView) {
  const auto points = firstCarPoints();
  for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(1280, 720)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    MainGame g(ridecity::test::withScreen(screen));
    // The lessons ask for the purchase from the start; the camera's zoom to the nearest view settles after that.
    const MapController& rig = *g.gc().get<MapController>();
    for (int frame = 0; frame < 60 * 5 && !rig.canZoom; ++frame) g.frames(1);
    ASSERT_TRUE(rig.canZoom);
    ASSERT_EQ(g.gc().tutorial->state, 0);
    ASSERT_EQ(g.gc().tutorial->RibbonText(), "Tap to buy");

    const rc::Camera& camera = *g.game->scene().mainCamera()->get<rc::Camera>();
    const rc::Canvas& canvas = *g.game->scene().findComponent<rc::Canvas>();
    auto onScreen = [&](const char* name) {
      const auto rect = g.game->scene().find(name)->get<rc::RectTransform>()->canvasRect();
      return std::pair{canvas.canvasToScreen(rect.min), canvas.canvasToScreen(rect.max)};
    };
    const auto [shopMin, shopMax] = onScreen("Shop");
    const auto [barMin, barMax] = onScreen("TopBar");
    const glm::vec2 roomMin = rig.lens.roomMin, roomMax = rig.lens.roomMax;
    // A twentieth of the room's width clear of its sides; the top bar counts where it stands over the room.
    const float side = 0.05f * (roomMax.x - roomMin.x);
    const bool barOverRoom = barMin.x < roomMax.x && barMax.x > roomMin.x;
    const float top = barOverRoom ? std::min(roomMax.y, barMin.y) : roomMax.y;
    const bool shopUnderRoom = shopMin.x < roomMax.x && shopMax.x > roomMin.x;
    const float bottom = shopUnderRoom ? std::max(roomMin.y, shopMax.y) : roomMin.y;
    for (const auto& [name, world] : points) {
      const glm::vec3 at = camera.worldToScreenPoint(world, screen);
      const std::string where = fmt::format("{} at {:.0f}, {:.0f}", name, at.x, at.y);
      EXPECT_GT(at.z, 0.0f) << where;
      EXPECT_GT(at.x, roomMin.x + side) << where;
      EXPECT_LT(at.x, roomMax.x - side) << where;
      EXPECT_GT(at.y, bottom) << where;
      EXPECT_LT(at.y, top) << where;
    }
  }
}

}  // namespace
