// The world pass: shapes where the camera projects them, depth, see-through shapes, mirrored shapes, drifting
// shapes, camera-facing sprites and text, and trails.
#include "RenderFixture.h"

namespace rc::test {
namespace {

// Builds a small scene for each case, renders it to an image in memory and checks the pixels at
// points found through the scene's own camera. WorldScene supplies the camera and the green
// ground; a test adds its shapes, calls render, then asks pixelAt for the colour at a world
// position or centreOf for where a colour lies on screen. Shapes must be added, and scene frames
// run, before the render that is to show them. The colour tests are loose ranges, so a shape's
// shading may vary without failing a check.
const glm::vec4 red{0.9f, 0.1f, 0.1f, 1.0f};
const glm::vec4 blue{0.1f, 0.2f, 0.9f, 1.0f};
const glm::vec4 grass{0.2f, 0.7f, 0.3f, 1.0f};

// The three ranges exclude one another: red needs r above 120 where blue and green cap it at 60
// and 90, and blue needs b above 120 where green stays under 90. A new test colour has to keep
// that separation.
bool isRed(glm::u8vec4 p) { return p.r > 120 && p.g < 60 && p.b < 60; }
bool isBlue(glm::u8vec4 p) { return p.b > 120 && p.r < 60 && p.g < 90; }
bool isGreen(glm::u8vec4 p) { return p.g > 100 && p.r < 90 && p.b < 90; }

// A camera above and behind the origin, looking at it, over a green ground quad.
class WorldScene : public RenderScene {
public:
  WorldScene() : cam(camera({0.0f, 6.0f, -10.0f}, {0.0f, 0.0f, 0.0f})) {
    mesh("Ground", MeshRenderer::Shape::Quad, glm::vec3(0.0f), {20.0f, 1.0f, 20.0f}, grass);
  }
  // Projection ignores depth, so the result is whatever is drawn nearest along the ray to that
  // point, not necessarily the surface at it. A point outside the image records a failure and
  // gives a zero pixel instead of reading out of bounds.
  glm::u8vec4 pixelAt(const RgbaImage& image, glm::vec3 world) const {
    const glm::ivec2 p(cam.worldToScreenPoint(world, context.screenSize));
    if (glm::any(glm::lessThan(p, glm::ivec2(0))) || glm::any(glm::greaterThanEqual(p, image.size))) {
      ADD_FAILURE() << "the point is off screen";
      return {};
    }
    return image.at(p.x, p.y);
  }
  Camera& cam;
};

TEST(WorldRender, BoxColourAppearsWhereTheCameraProjectsItAndTheGroundAroundIt) {
  struct Case {
    const char* name;
    glm::vec3 scale;
  };
  // A mirroring scale turns the triangles' winding round; the box must not vanish or turn inside out.
  for (const Case& c : {Case{"plain", {1, 1, 1}}, Case{"mirrored", {-1, 1, 1}}, Case{"stretched", {2, 0.5f, 1}}}) {
    WorldScene w;
    MeshRenderer& box = w.mesh("Box", MeshRenderer::Shape::Box, {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), red);
    box.object().transform.localScale = c.scale;
    const RgbaImage image = w.render();
    EXPECT_TRUE(isRed(w.pixelAt(image, {0.0f, 0.5f, 0.0f}))) << c.name;
    // Clear of the widest case: stretched, the box reaches x = 1, while the ray to this point is
    // already past x = 1.2 where it crosses the box's depth.
    EXPECT_TRUE(isGreen(w.pixelAt(image, {1.8f, 0.0f, 4.0f}))) << c.name;
    EXPECT_TRUE(isGreen(w.pixelAt(image, {-1.2f, 0.0f, -3.0f}))) << c.name;
  }
}

TEST(WorldRender, EveryShapeIsDrawnWithItsColourAtItsPosition) {
  using S = MeshRenderer::Shape;
  for (S shape : {S::Box, S::Cylinder, S::Sphere, S::Cone, S::Wedge}) {
    WorldScene w;
    w.mesh("Shape", shape, {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f), blue);
    const RgbaImage image = w.render();
    EXPECT_TRUE(isBlue(w.pixelAt(image, {0.0f, 0.8f, 0.0f}))) << static_cast<int>(shape);
  }
}

TEST(WorldRender, AFlatTriangleCoversHalfItsSquareTurnedAndMirroredAlike) {
  struct Case {
    const char* name;
    float turn;
    glm::vec3 size;
  };
  // Its right angle at local -x, -z; a mirroring size flips it across that axis, and the ground shows beyond.
  for (const Case& c : {Case{"plain", 0.0f, {2, 1, 2}}, Case{"turned", 90.0f, {2, 1, 2}}, Case{"mirrored", 0.0f, {-2, 1, 2}}}) {
    WorldScene w;
    // Raised by 0.01 so that it doesn't lie in the ground's plane and compete with it for depth.
    MeshRenderer& t = w.mesh("Triangle", MeshRenderer::Shape::Triangle, {0.0f, 0.01f, 0.0f}, c.size, blue);
    t.object().transform.setLocalEuler({0.0f, c.turn, 0.0f});
    const glm::mat4 m = t.object().transform.localMatrix();
    // The local matrix doesn't include the mesh size, so the size is multiplied in here. For (0.3,
    // -0.4) the plain case gives x = 0.6, z = -0.8, and the mirrored one x = -0.6.
    auto world = [&](float x, float z) { return glm::vec3(m * glm::vec4(x * c.size.x, 0.0f, z * c.size.z, 1.0f)); };
    const RgbaImage image = w.render();
    EXPECT_TRUE(isBlue(w.pixelAt(image, world(-0.3f, -0.3f)))) << c.name;
    // The long side runs along x + z = 0 in local units: -0.1 here is just inside, while 0.6 for
    // the last point is well outside.
    EXPECT_TRUE(isBlue(w.pixelAt(image, world(0.3f, -0.4f)))) << c.name;
    EXPECT_TRUE(isGreen(w.pixelAt(image, world(0.3f, 0.3f)))) << c.name;
  }
}

TEST(WorldRender, NearerShapesHideFartherOnesWhateverTheOrder) {
  WorldScene w;
  // Built near first, so drawing order alone would let the far one win.
  w.mesh("Near", MeshRenderer::Shape::Box, {0.0f, 0.5f, -3.0f}, glm::vec3(1.0f), blue);
  w.mesh("Far", MeshRenderer::Shape::Box, {0.0f, 0.5f, 3.0f}, glm::vec3(3.0f), red);
  const RgbaImage image = w.render();
  EXPECT_TRUE(isBlue(w.pixelAt(image, {0.0f, 0.5f, -3.0f})));
  EXPECT_TRUE(isRed(w.pixelAt(image, {1.2f, 1.2f, 3.0f})));
}

TEST(WorldRender, SeeThroughShapesBlendOverWhatIsBehindThem) {
  WorldScene w;
  // Added before the box behind it, so drawing in plain creation order would lose the blend.
  // Before shading, half white over red gives g = 0.5 * 1.0 + 0.5 * 0.1 = 0.55, between the two
  // limits below.
  w.mesh("Glass", MeshRenderer::Shape::Box, {0.0f, 1.0f, -4.0f}, glm::vec3(1.0f), {1.0f, 1.0f, 1.0f, 0.5f});
  w.mesh("Behind", MeshRenderer::Shape::Box, {0.0f, 1.0f, -2.5f}, glm::vec3(2.0f), red);
  const glm::vec3 c = rgb(w.pixelAt(w.render(), {0.0f, 1.0f, -4.0f}));
  EXPECT_GT(c.r, 0.6f);
  EXPECT_GT(c.g, 0.2f);  // the white half
  EXPECT_LT(c.g, 0.7f);  // and the red half
}

// The mean screen point of the pixels that pass a test.
template <class Test>
glm::vec2 centreOf(const RgbaImage& image, Test test) {
  glm::vec2 sum(0.0f);
  int n = 0;
  for (int y = 0; y < image.size.y; ++y)
    for (int x = 0; x < image.size.x; ++x)
      if (test(image.at(x, y))) {
        sum += glm::vec2(x, y);
        ++n;
      }
  // A non-fatal check, since a fatal one can't be used in a function that returns a value. With no
  // matching pixel the sum is returned as zero, which avoids a division by zero.
  EXPECT_GT(n, 50) << "the shape is not on screen";
  return n ? sum / static_cast<float>(n) : sum;
}

TEST(WorldRender, ADriftingShapeWandersInTheDrawingWhileAStillOneAndBothTransformsStayPut) {
  WorldScene w;
  MeshRenderer& drifting = w.mesh("Drifting", MeshRenderer::Shape::Box, {-1.5f, 0.5f, 0.0f}, glm::vec3(1.0f), red);
  // Reach 1.5 world units, loop 4 seconds: the 50 frames of 0.02 s below make one second, a
  // quarter of it.
  drifting.drift = {1.5f, 4.0f, 0.0f};
  w.mesh("Still", MeshRenderer::Shape::Box, {1.5f, 0.5f, 0.0f}, glm::vec3(1.0f), blue);
  const glm::vec2 redBefore = centreOf(w.render(), isRed), blueBefore = centreOf(w.render(), isBlue);
  // A quarter of its loop later.
  for (int i = 0; i < 50; ++i) w.scene.frame(0.02f);
  const RgbaImage later = w.render();
  const float moved = glm::distance(centreOf(later, isRed), redBefore);
  EXPECT_GT(moved, 20.0f);
  // No farther than its reach each way, in the pixels a world unit covers there along any axis.
  const glm::vec3 place = drifting.object().transform.localPosition;
  auto screenAt = [&](glm::vec3 p) { return glm::vec2(w.cam.worldToScreenPoint(p, w.context.screenSize)); };
  float unit = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 step(0.0f);
    step[axis] = 1.0f;
    // The largest of the three axes is kept, because perspective makes a unit cover a different
    // number of pixels along each.
    unit = std::max(unit, glm::distance(screenAt(place + step), screenAt(place)));
  }
  // End to end the shape can travel twice its reach, 3 units; the last factor of 1.5 is slack,
  // making the limit 4.5 units.
  EXPECT_LT(moved, 2.0f * 1.5f * 1.5f * unit);
  EXPECT_LT(glm::distance(centreOf(later, isBlue), blueBefore), 0.5f);
  // Compared exactly: drift belongs to the drawing alone and must never be written back to the
  // transform.
  EXPECT_EQ(drifting.object().transform.localPosition, glm::vec3(-1.5f, 0.5f, 0.0f));
}

TEST(WorldRender, CameraFacingSpriteAndTextStandAtTheirPoints) {
  WorldScene w;
  Object& marker = w.scene.spawn("Marker");
  marker.transform.localPosition = {-1.2f, 1.0f, 0.0f};
  auto& sprite = marker.add<SpriteRenderer>();
  sprite.sprite = "dot";
  sprite.color = {1.0f, 0.9f, 0.1f, 1.0f};
  Object& label = w.scene.spawn("Label");
  label.transform.localPosition = {1.2f, 1.0f, 0.0f};
  auto& text = label.add<TextMesh>();
  text.text = "+";
  text.size = 2.0f;
  text.color = {1.0f, 0.0f, 1.0f, 1.0f};
  const RgbaImage image = w.render();
  const glm::u8vec4 dot = w.pixelAt(image, marker.transform.localPosition);
  EXPECT_GT(dot.r, 220);
  EXPECT_GT(dot.g, 200);
  EXPECT_LT(dot.b, 60);
  const glm::ivec2 at(w.cam.worldToScreenPoint(label.transform.localPosition, w.context.screenSize));
  // Counts over a square reaching 20 pixels each way, so the check doesn't hang on one pixel of
  // the glyph. Nothing else in the scene is magenta.
  const int magenta =
      countPixels(image, at - 20, at + 20, [](glm::u8vec4 p) { return p.r > 200 && p.b > 200 && p.g < 60; });
  EXPECT_GT(magenta, 40);
}

TEST(WorldRender, TrailLeavesARibbonAlongThePathThatFadesWithAge) {
  WorldScene w;
  Object& mover = w.scene.spawn("Mover");
  auto& trail = mover.add<Trail>();
  trail.time = 1.0f;
  trail.width = 0.6f;
  trail.color = {1.0f, 0.0f, 1.0f, 1.0f};
  w.scene.start();
  for (int i = 0; i <= 40; ++i) {
    // Moves from x = -2 to 2 in steps of 0.1, taking 41 * 0.02 = 0.82 s, less than the trail's one
    // second, so its oldest part is still alive at the render.
    mover.transform.localPosition = {-2.0f + 0.1f * i, 0.3f, 0.0f};
    w.scene.frame(0.02f);
  }
  const RgbaImage image = w.render();
  const glm::vec3 fresh = rgb(w.pixelAt(image, {1.5f, 0.3f, 0.0f}));
  // Passed at step 5, about 0.7 s before the end, against 0.1 s for the fresh point at step 35.
  // Blue tells them apart because the trail has 1.0 of it and the ground 0.3.
  const glm::vec3 old = rgb(w.pixelAt(image, {-1.5f, 0.3f, 0.0f}));
  EXPECT_GT(fresh.r, 0.7f);
  EXPECT_GT(fresh.b, 0.7f);
  EXPECT_LT(fresh.g, 0.35f);
  EXPECT_LT(old.b, fresh.b);  // faded toward the green ground
}

TEST(WorldRender, WalkingFigureDrawsItsBodyColours) {
  WorldScene w;
  Object& person = w.scene.spawn("Person");
  auto& figure = person.add<FigureRenderer>();
  figure.height = 3.0f;
  figure.bodyColor = red;
  person.add<Animator>().play("An_Ch_Walk");
  const RgbaImage image = w.render();
  // Height 1.9 of 3 falls on the part drawn in bodyColor.
  EXPECT_TRUE(isRed(w.pixelAt(image, {0.0f, 1.9f, 0.0f})));
}

}  // namespace
}  // namespace rc::test
