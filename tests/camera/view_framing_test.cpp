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

// The picture in a window.
void expectPictureFillsRoom(const Window& w) {
  SCOPED_TRACE(testing::Message() << w.size.x << "x" << w.size.y);
  const Tangents picture = portraitPicture();
  const float unitsPerPixel = rc::Canvas::unitsPerPixel(w.size);
  const ViewLens lens = frameView(w.size, unitsPerPixel, column);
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
  // The viewport is a phone's whole window framed the same way: 9:16, the picture's width, its top at the
  // picture's top, the picture above the shop's share of it. The bonus pickups' drop range inside it lies in the
  // room, where the window shows the city.
  const glm::dvec2 viewMin(lens.viewportMin), viewMax(lens.viewportMax);
  EXPECT_NEAR(viewMax.x - viewMin.x, hi.x - lo.x, 0.05);
  EXPECT_NEAR((viewMax.y - viewMin.y) * 9.0 / 16.0, viewMax.x - viewMin.x, 0.05);
  EXPECT_NEAR(viewMax.y, hi.y, 0.05);
  EXPECT_NEAR(viewMin.y + (viewMax.y - viewMin.y) * column.shopHeight / 800.0, lo.y, 0.05);
  for (const glm::dvec2 corner : {glm::dvec2(0.3, 0.45), glm::dvec2(0.7, 0.7)}) {
    const glm::dvec2 pixel = viewMin + corner * (viewMax - viewMin);
    EXPECT_GE(pixel.x, roomMin.x);
    EXPECT_GE(pixel.y, roomMin.y);
    EXPECT_LE(pixel.x, roomMax.x);
    EXPECT_LE(pixel.y, roomMax.y);
  }
  if (w.landscape) {
    // The whole window left of the column, which the canvas stands at the right edge, over the window's whole
    // height.
    EXPECT_EQ(roomMin.x, 0.0);
    EXPECT_NEAR(roomMax.x, rc::Canvas::edgeColumn(w.size).min.x / unitsPerPixel, slack);
    EXPECT_NEAR(roomMax.x, w.size.x - column.width / unitsPerPixel, slack);
    EXPECT_EQ(roomMin.y, 0.0);
    EXPECT_EQ(roomMax.y, w.size.y);
  } else {
    // Above the shop, inside the column.
    const double columnLeft = (w.size.x - column.width / unitsPerPixel) / 2.0;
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
    expectPictureFillsRoom(w);
}

TEST(ViewFraming, APhoneOfNineBySixteenKeepsThePlainLens) {
  for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(720, 1280), glm::ivec2(1440, 2560)}) {
    const ViewLens lens = frameView(screen, rc::Canvas::unitsPerPixel(screen), column);
    EXPECT_EQ(lens.fieldOfView, portraitLensDegrees);
    EXPECT_NEAR(lens.shift.x, 0.0f, 1e-6f);
    EXPECT_NEAR(lens.shift.y, 0.0f, 1e-6f);
    EXPECT_NEAR(lens.framedWidth, static_cast<float>(screen.x), 1e-3f);
    EXPECT_NEAR(lens.viewportMin.x, 0.0f, 1e-3f);
    EXPECT_NEAR(lens.viewportMin.y, 0.0f, 1e-3f);
    EXPECT_NEAR(lens.viewportMax.x, static_cast<float>(screen.x), 1e-3f);
    EXPECT_NEAR(lens.viewportMax.y, static_cast<float>(screen.y), 1e-3f);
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
  const ViewLens wide = frameView({1280, 720}, rc::Canvas::unitsPerPixel({1280, 720}), column);
  EXPECT_EQ(gc.cam->fieldOfView, wide.fieldOfView);
  EXPECT_EQ(gc.cam->lensShift, wide.shift);
  EXPECT_LT(wide.shift.x, -0.3f) << "the city shows left of the column";
  // A press takes the new pan scale: a finger drag pans as far as across the city on a phone.
  map.onPointerDown(rc::PointerEvent{});
  EXPECT_FLOAT_EQ(map.delta, 0.4f / wide.framedWidth);

  // The metropolis shows left of the column too: the glide there keeps the lens.
  gc.mc->LevelChangeAnimate(2.0f);
  game.frames(35);
  EXPECT_EQ(gc.cam->lensShift, wide.shift);
  game.frames(60);
  EXPECT_EQ(gc.cam->lensShift, wide.shift);

  game.game->context().screenSize = {540, 960};
  game.frames(1);
  EXPECT_EQ(gc.cam->fieldOfView, 45.0f);
  EXPECT_NEAR(gc.cam->lensShift.x, 0.0f, 1e-6f);
}
