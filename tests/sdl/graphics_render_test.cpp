// The detailed graphics: smooth edges, shadows from the sun, facades, ghosts that show only their nearest surface;
// and the same scene drawn plain when the detail is off.
#include "RenderFixture.h"

namespace rc::test {
namespace {

const glm::vec4 red{0.9f, 0.1f, 0.1f, 1.0f};
const glm::vec4 grass{0.2f, 0.7f, 0.3f, 1.0f};
const glm::vec4 paving{0.6f, 0.6f, 0.6f, 1.0f};
// Toward the sun, as the renderer lights the world.
const glm::vec3 toSun = glm::normalize(glm::vec3(0.35f, 1.0f, -0.45f));

glm::u8vec4 pixelAt(const RgbaImage& image, const Camera& cam, glm::ivec2 screen, glm::vec3 world) {
  const glm::vec3 p = cam.worldToScreenPoint(world, screen);
  return image.at(int(p.x), int(p.y));
}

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

TEST(Graphics, BuildingsLampsAndTreesCastShadowsAwayFromTheSunOnlyInHighGraphics) {
  // Each stands alone on grey paving; the ground is sampled at the same distance from it on the side away from
  // the sun and on the side toward it, from two camera positions (a shadow that moved with the camera would
  // flicker as the view pans).
  struct Caster {
    const char* name;
    MeshRenderer::Shape shape;
    glm::vec3 center, size;
    float height;  // of the point whose shadow is sampled
  };
  const Caster casters[] = {
      {"building", MeshRenderer::Shape::Box, {0.0f, 2.0f, 0.0f}, {2.0f, 4.0f, 2.0f}, 4.0f},
      {"lamp post", MeshRenderer::Shape::Cylinder, {0.0f, 2.0f, 0.0f}, {0.3f, 4.0f, 0.3f}, 2.0f},
      {"tree crown", MeshRenderer::Shape::Sphere, {0.0f, 3.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, 3.0f},
  };
  const glm::vec2 away = -glm::vec2(toSun.x, toSun.z) / toSun.y;
  for (const Caster& c : casters) {
    for (glm::vec3 eye : {glm::vec3(0.0f, 20.0f, -0.5f), glm::vec3(1.5f, 20.0f, -2.0f)}) {
      for (bool high : {true, false}) {
        RenderScene w;
        w.context.detailedGraphics = high;
        Camera& cam = w.camera(eye, {0.0f, 0.0f, 0.0f});
        w.mesh("Ground", MeshRenderer::Shape::Quad, glm::vec3(0.0f), {30.0f, 1.0f, 30.0f}, paving);
        w.mesh(c.name, c.shape, c.center, c.size, red);
        const RgbaImage image = w.render();
        const glm::vec2 reach = away * c.height;
        const glm::u8vec4 shaded = pixelAt(image, cam, w.context.screenSize, {reach.x, 0.0f, reach.y});
        const glm::u8vec4 lit = pixelAt(image, cam, w.context.screenSize, {-reach.x, 0.0f, -reach.y});
        if (high) {
          EXPECT_LT(luminance(shaded) + 0.08f, luminance(lit)) << c.name << " seen from " << eye.x;
        } else {
          EXPECT_NEAR(luminance(shaded), luminance(lit), 0.01f) << c.name << " seen from " << eye.x;
        }
      }
    }
  }
}

TEST(Graphics, FacadesShowWindowsAtMidZoomAndFadeToAPlainWallFarAwayOrInLowGraphics) {
  struct View {
    float distance;
    bool high;
    bool windowsShow;
  };
  const View views[] = {{22.0f, true, true}, {900.0f, true, false}, {22.0f, false, false}};
  for (MeshRenderer::Facade::Kind kind : {MeshRenderer::Facade::Kind::Windows, MeshRenderer::Facade::Kind::Glass}) {
    for (const View& v : views) {
      RenderScene w;
      w.context.detailedGraphics = v.high;
      Camera& cam = w.camera({0.0f, 8.0f, -v.distance}, {0.0f, 8.0f, 0.0f});
      MeshRenderer& tower =
          w.mesh("Tower", MeshRenderer::Shape::Box, {0.0f, 6.0f, 0.0f}, {6.0f, 12.0f, 6.0f}, {0.85f, 0.75f, 0.6f, 1.0f});
      tower.facade = {kind, 1.5f, 3.0f};
      const RgbaImage image = w.render();
      // The front face above the darker foot of the wall, between its edges.
      const glm::vec3 lo = cam.worldToScreenPoint({-2.8f, 5.0f, -3.0f}, w.context.screenSize);
      const glm::vec3 hi = cam.worldToScreenPoint({2.8f, 11.8f, -3.0f}, w.context.screenSize);
      const glm::u8vec4 middle = image.at(int(0.5f * (lo.x + hi.x)), int(0.5f * (lo.y + hi.y)));
      const int area = std::max(1, int((hi.x - lo.x - 2.0f) * (hi.y - lo.y - 2.0f)));
      // Inside the face's outline, whose pixels the edge smoothing shares with the sky.
      const glm::ivec2 from = glm::ivec2(lo) + 1, to = glm::ivec2(hi) - 1;
      const int painted = countPixels(image, from, to, [&](glm::u8vec4 p) {
        return glm::length(rgb(p) - rgb(middle)) > 0.12f;
      });
      if (v.windowsShow) {
        EXPECT_GT(painted, area / 8) << int(kind) << " at " << v.distance;
      } else {
        EXPECT_LE(painted, area / 20 + 1) << int(kind) << " at " << v.distance << (v.high ? " high" : " low");
      }
    }
  }
}

}  // namespace
}  // namespace rc::test
