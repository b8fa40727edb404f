// The detailed graphics: smooth edges, shadows from the sun, facades, ghosts that show only their nearest surface;
// and the same scene drawn plain when the detail is off.
#include "RenderFixture.h"

namespace rc::test {
namespace {

const glm::vec4 red{0.9f, 0.1f, 0.1f, 1.0f};
const glm::vec4 grass{0.2f, 0.7f, 0.3f, 1.0f};

// Neither the box's red nor the ground's green: a pixel the edge shares between them.
bool isBlend(glm::u8vec4 p) { return p.r > 90 && p.g > 80; }

// A box turned across the view over green ground, looked at from above.
struct TurnedBox : RenderScene {
  explicit TurnedBox(bool detailed) : cam(camera({0.0f, 9.0f, -0.5f}, {0.0f, 0.0f, 0.0f})) {
    context.detailedGraphics = detailed;
    mesh("Ground", MeshRenderer::Shape::Quad, glm::vec3(0.0f), {20.0f, 1.0f, 20.0f}, grass);
    MeshRenderer& box = mesh("Box", MeshRenderer::Shape::Box, {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f}, red);
    box.object().transform.setLocalEuler({0.0f, 27.0f, 0.0f});
  }
  Camera& cam;
};

TEST(Graphics, DetailedFramesSmoothTheEdgesAndPlainOnesDoNot) {
  TurnedBox detailed(true), plain(false);
  const RgbaImage smooth = detailed.render();
  EXPECT_GT(offscreen().renderer().smoothSamples(), 0) << "the driver here offers multisampling";
  const RgbaImage hard = plain.render();
  EXPECT_EQ(offscreen().renderer().smoothSamples(), 0);
  const glm::ivec2 lo(0), hi = smooth.size;
  const int shared = countPixels(smooth, lo, hi, isBlend), sharedPlain = countPixels(hard, lo, hi, isBlend);
  // Smoothed, the pixels along the box's slanted outline mix its red with the ground; drawn plain, each is one or
  // the other.
  EXPECT_GT(shared, 120);
  EXPECT_LT(sharedPlain, shared / 4) << shared;
}

TEST(Graphics, GhostsOneBehindAnotherShowOnlyTheNearestSurface) {
  // Two half-clear white slabs over a red floor, the far one wider: where both stand in the line of sight the
  // pixel is the same as where only the far one does, never whiter.
  for (bool detailed : {true, false}) {
    RenderScene w;
    w.context.detailedGraphics = detailed;
    Camera& cam = w.camera({0.0f, 2.0f, -12.0f}, {0.0f, 2.0f, 0.0f});
    w.mesh("Floor", MeshRenderer::Shape::Box, {0.0f, 2.0f, 6.0f}, {30.0f, 30.0f, 1.0f}, red);
    const glm::vec4 ghost{1.0f, 1.0f, 1.0f, 0.4f};
    w.mesh("Far", MeshRenderer::Shape::Box, {0.0f, 2.0f, 2.0f}, {6.0f, 3.0f, 1.0f}, ghost);
    w.mesh("Near", MeshRenderer::Shape::Box, {-1.0f, 2.0f, -2.0f}, {1.5f, 1.5f, 1.0f}, ghost);
    const RgbaImage image = w.render();
    auto at = [&](glm::vec3 p) { return image.at(int(cam.worldToScreenPoint(p, w.context.screenSize).x), int(cam.worldToScreenPoint(p, w.context.screenSize).y)); };
    const glm::u8vec4 both = at({-1.0f, 2.0f, -2.0f}), farOnly = at({2.0f, 2.0f, 2.0f}), none = at({0.0f, 4.5f, 6.0f});
    EXPECT_NEAR(both.g, farOnly.g, 6) << detailed;
    EXPECT_GT(farOnly.g, none.g + 40) << detailed;
  }
}

}  // namespace
}  // namespace rc::test
