// The lens that fits the city's picture to the window: a table of window shapes, and the real scene following a
// resize.
#include <gtest/gtest.h>

#include <cmath>
#include "../game/MainGame.h"
#include "camera/Map.h"
#include "camera/MapController.h"
#include "camera/ViewFraming.h"
#include "platform/physics/Camera.h"
#include "platform/ui/Canvas.h"

namespace {

const InterfaceColumn column{450.0f, 340.0f};

// The portrait picture above the shop, in tangents of the view's angles: the part of the world that must show.
struct Tangents {
  glm::dvec2 min, max;
};
Tangents portraitPicture() {
  const double t = std::tan(22.5 * 3.14159265358979323846 / 180.0);
  return {{-t * 9.0 / 16.0, t * (-1.0 + 2.0 * 340.0 / 800.0)}, {t * 9.0 / 16.0, t}};
}

// Where a direction of the view (its tangents) lands on the screen, through a real camera with the lens.
glm::dvec2 pixelOf(const ViewLens& lens, glm::ivec2 screen, glm::dvec2 tangent) {
  rc::Camera camera;
  camera.fieldOfView = lens.fieldOfView;
  camera.lensShift = lens.shift;
  const glm::vec4 clip = camera.projection(screen) * glm::vec4(glm::vec2(tangent), 1.0f, 1.0f);
  return (glm::dvec2(clip) / static_cast<double>(clip.w) * 0.5 + 0.5) * glm::dvec2(screen);
}

struct Window {
  glm::ivec2 size;
  bool landscape;
};

// The picture in a window, with the landscape room on the given side.
void expectPictureFillsRoom(const Window& w, float side) {
  SCOPED_TRACE(testing::Message() << w.size.x << "x" << w.size.y << " side " << side);
  const Tangents picture = portraitPicture();
  const float unitsPerPixel = rc::Canvas::unitsPerPixel(w.size);
  const ViewLens lens = frameView(w.size, unitsPerPixel, column, side);
  const glm::dvec2 lo = pixelOf(lens, w.size, picture.min), hi = pixelOf(lens, w.size, picture.max);
  const glm::dvec2 roomMin(lens.roomMin), roomMax(lens.roomMax);
  constexpr double slack = 0.01;
  // The whole picture inside the room, and the room inside the window.
  EXPECT_GE(lo.x, roomMin.x - slack);
  EXPECT_GE(lo.y, roomMin.y - slack);
  EXPECT_LE(hi.x, roomMax.x + slack);
  EXPECT_LE(hi.y, roomMax.y + slack);
  EXPECT_GE(roomMin.x, 0.0);
  EXPECT_GE(roomMin.y, 0.0);
  EXPECT_LE(roomMax.x, w.size.x);
  EXPECT_LE(roomMax.y, w.size.y);
  // As large as the room holds it: it meets both walls of one axis; centred across, at the room's top.
  const bool fillsWidth = std::abs(lo.x - roomMin.x) < 0.05 && std::abs(hi.x - roomMax.x) < 0.05;
  const bool fillsHeight = std::abs(lo.y - roomMin.y) < 0.05 && std::abs(hi.y - roomMax.y) < 0.05;
  EXPECT_TRUE(fillsWidth || fillsHeight);
  EXPECT_NEAR((lo.x + hi.x) / 2.0, (roomMin.x + roomMax.x) / 2.0, 0.05);
  EXPECT_NEAR(hi.y, roomMax.y, 0.05);
  EXPECT_NEAR(lens.framedWidth, hi.x - lo.x, 0.05);
  const double columnLeft = (w.size.x - column.width / unitsPerPixel) / 2.0;
  if (w.landscape) {
    // Beside the column on the side asked for, over the window's whole height.
    if (side == 0.0f)
      EXPECT_LE(roomMax.x, columnLeft + slack);
    else
      EXPECT_GE(roomMin.x, w.size.x - columnLeft - slack);
    EXPECT_EQ(roomMin.y, 0.0);
    EXPECT_EQ(roomMax.y, w.size.y);
  } else {
    // Above the shop, inside the column, whichever side a landscape window would take.
    EXPECT_NEAR(roomMin.y, column.shopHeight / unitsPerPixel, slack);
    EXPECT_GE(roomMin.x, std::max(columnLeft, 0.0) - slack);
  }
}

}  // namespace

TEST(ViewFraming, ThePortraitPictureFillsTheRoomTheColumnLeaves) {
  const Window windows[] = {{{540, 960}, false},   {{720, 1280}, false}, {{1080, 1920}, false},
                            {{1440, 2560}, false}, {{1080, 2400}, false}, {{768, 1024}, false},
                            {{1280, 720}, true},   {{1920, 1080}, true},  {{2560, 1080}, true},
                            {{1280, 800}, true},   {{1024, 768}, true},   {{1000, 999}, true}};
  for (const Window& w : windows)
    for (float side : {0.0f, 1.0f}) expectPictureFillsRoom(w, side);
}

TEST(ViewFraming, APhoneOfNineBySixteenKeepsThePlainLens) {
  for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(720, 1280), glm::ivec2(1440, 2560)}) {
    const ViewLens lens = frameView(screen, rc::Canvas::unitsPerPixel(screen), column, 0.0f);
    EXPECT_EQ(lens.fieldOfView, portraitLensDegrees);
    EXPECT_NEAR(lens.shift.x, 0.0f, 1e-6f);
    EXPECT_NEAR(lens.shift.y, 0.0f, 1e-6f);
    EXPECT_NEAR(lens.framedWidth, static_cast<float>(screen.x), 1e-3f);
  }
}

TEST(ViewFraming, TheSceneReframesWhenTheWindowIsResized) {
  ridecity::test::MainGame game;
  game.frames(1);
  GameController& gc = game.gc();
  rc::Scene& scene = game.game->scene();
  Map& map = *scene.findComponent<Map>();
  EXPECT_EQ(gc.cam->fieldOfView, 45.0f);
  EXPECT_FLOAT_EQ(map.delta, 0.4f / 540.0f);

  game.game->context().screenSize = {1280, 720};
  game.frames(1);
  const ViewLens wide = frameView({1280, 720}, rc::Canvas::unitsPerPixel({1280, 720}), column, 0.0f);
  EXPECT_EQ(gc.cam->fieldOfView, wide.fieldOfView);
  EXPECT_EQ(gc.cam->lensShift, wide.shift);
  EXPECT_LT(wide.shift.x, -0.5f) << "the suburb shows left of the column";
  // A press takes the new pan scale: a finger drag pans as far as across the city on a phone.
  map.onPointerDown(rc::PointerEvent{});
  EXPECT_FLOAT_EQ(map.delta, 0.4f / wide.framedWidth);

  // The metropolis shows right of the column, and the glide there slides the picture across.
  gc.mc->LevelChangeAnimate(2.0f);
  game.frames(35);
  const float partway = gc.cam->lensShift.x;
  game.frames(60);
  EXPECT_GT(gc.cam->lensShift.x, 0.5f);
  EXPECT_GT(partway, wide.shift.x);
  EXPECT_LT(partway, gc.cam->lensShift.x);

  game.game->context().screenSize = {540, 960};
  game.frames(1);
  EXPECT_EQ(gc.cam->fieldOfView, 45.0f);
  EXPECT_NEAR(gc.cam->lensShift.x, 0.0f, 1e-6f);
}
