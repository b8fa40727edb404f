// Ray casts against boxes, camera rays through screen points, and the Euler angle convention.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace rc;
using rc::test::SceneFixture;

static void expectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The default collider is a unit cube about the object's position. The scene owns the object, and
// callers keep the reference while spawning more.
static Object& box(SceneFixture& f, const std::string& name, const std::string& tag, glm::vec3 at) {
  Object& o = f.scene.spawn(name);
  o.tag = tag;
  o.transform.localPosition = at;
  o.add<BoxCollider>();
  return o;
}

TEST(RayCast, ReturnsEveryActiveHitNearestFirstWithObjectTagAndPoint) {
  SceneFixture f;
  // The farthest box is spawned first, so the hits must be ordered by distance and not by
  // creation.
  Object& far = box(f, "Far", "Car", {0, 0, 15});
  Object& near = box(f, "Near", "Human", {0, 0, 5});
  Object& turned = box(f, "Turned", "Spot", {0, 0, 10});
  turned.transform.setLocalEuler({0, 45, 0});
  turned.transform.localScale = glm::vec3(2.0f);
  // These four must be missed, each for its own reason: an inactive object, a disabled collider, a
  // box from x 2.5 to 3.5 beside the ray, and one behind its start.
  box(f, "Hidden", "Car", {0, 0, 7}).setActive(false);
  box(f, "Off", "Car", {0, 0, 8}).get<BoxCollider>()->enabled = false;
  box(f, "Aside", "Car", {3, 0, 9});
  box(f, "Behind", "Car", {0, 0, -5});
  f.scene.start();

  const auto hits = raycastAll(f.scene, Ray{{0, 0, 0}, {0, 0, 1}}, 100.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object, &near);
  EXPECT_EQ(hits[0].tag, "Human");
  expectNear(hits[0].point, {0, 0, 4.5f});
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
  EXPECT_EQ(hits[1].object, &turned);
  expectNear(hits[1].point, {0, 0, 10.0f - std::sqrt(2.0f)}, 1e-3f);  // the corner of a 2 x 2 box turned 45 degrees
  EXPECT_EQ(hits[2].object, &far);
  EXPECT_EQ(hits[2].tag, "Car");

  // Turned is hit at 10 - 1.414 = 8.586, within the limit of 9, though its centre at 10 is not.
  // Far is first met at 14.5 and drops out.
  EXPECT_EQ(raycastAll(f.scene, Ray{{0, 0, 0}, {0, 0, 1}}, 9.0f).size(), 2u) << "max distance";
  const auto inside = raycastAll(f.scene, Ray{{0, 0, 5}, {0, 0, 1}}, 100.0f);
  ASSERT_EQ(inside.size(), 3u);
  expectNear(inside[0].point, {0, 0, 5});  // a ray starting inside a box hits at its start
}

TEST(RayCast, FindsBoxesOnChildrenInWorldSpace) {
  SceneFixture f;
  Object& parent = f.scene.spawn("Parent");
  parent.transform.localPosition = {10, 0, 0};
  parent.transform.setLocalEuler({0, 90, 0});
  Object& child = f.scene.spawn("Child", &parent.transform);
  child.transform.localPosition = {0, 0, 5};  // five forward of a parent facing +x
  child.add<BoxCollider>();
  f.scene.start();
  // The parent's turn puts the child at (15, 0, 0) in world space, so its near face is at z =
  // -0.5. A test against the local position would miss it.
  const auto hits = raycastAll(f.scene, Ray{{15, 0, -10}, {0, 0, 1}}, 100.0f);
  ASSERT_EQ(hits.size(), 1u);
  expectNear(hits[0].point, {15, 0, -0.5f});
}

// A camera above and behind the origin, looking at it, on a 540 x 960 screen.
struct CameraFixture : SceneFixture {
  CameraFixture() {
    Object& o = scene.spawn("Camera");
    // Equal steps up and back make the camera look down at 45 degrees along +z.
    o.transform.localPosition = {0, 10, -10};
    o.transform.lookAt({0, 0, 0});
    camera = &o.add<Camera>();
    scene.setMainCamera(&o);
    scene.start();
  }
  // Default member values are set before the constructor body runs, so this null does not
  // overwrite the camera stored there.
  Camera* camera = nullptr;
  glm::ivec2 screen{540, 960};
};

TEST(CameraRays, TheCentreRayGoesAlongTheCameraForward) {
  CameraFixture f;
  const glm::vec3 forward = f.camera->transform().forward();
  expectNear(forward, glm::normalize(glm::vec3(0, -1, 1)));
  const Ray centre = f.camera->screenPointToRay({270, 480}, f.screen);
  expectNear(centre.direction, forward);
  // Rays start on the near plane, not at the camera's position.
  expectNear(centre.origin, glm::vec3(0, 10, -10) + forward * f.camera->nearPlane, 1e-3f);
  const Ray viewport = f.camera->viewportPointToRay({0.5f, 0.5f}, f.screen);
  expectNear(viewport.direction, forward);
  EXPECT_EQ(f.scene.mainCamera(), &f.camera->object());
}

TEST(CameraRays, AViewportRectangleNamesItsOwnPixelsAndLeavesThePictureAlone) {
  CameraFixture f;
  const glm::mat4 before = f.camera->projection(f.screen);
  f.camera->viewportMin = {40.0f, -300.0f};
  f.camera->viewportMax = {440.0f, 500.0f};
  // The rectangle is 400 x 800 pixels and may reach below the screen: x is 40 + 0.25 x 400 = 140,
  // y is -300 + 0.5 x 800 = 100.
  EXPECT_EQ(f.camera->viewportToScreenPoint({0.25f, 0.5f}, f.screen), glm::vec2(140.0f, 100.0f));
  const Ray byViewport = f.camera->viewportPointToRay({0.25f, 0.5f}, f.screen);
  const Ray byPixel = f.camera->screenPointToRay({140.0f, 100.0f}, f.screen);
  expectNear(byViewport.direction, byPixel.direction);
  expectNear(byViewport.origin, byPixel.origin);
  // Exact equality holds only while the rectangle takes no part in the projection.
  EXPECT_EQ(f.camera->projection(f.screen), before);
  // An empty rectangle is the whole screen.
  f.camera->viewportMax = f.camera->viewportMin;
  EXPECT_EQ(f.camera->viewportToScreenPoint({0.25f, 0.5f}, f.screen), glm::vec2(135.0f, 480.0f));
}

TEST(CameraRays, ScreenOriginIsLowerLeftAndWorldToScreenInvertsTheRay) {
  CameraFixture f;
  const glm::vec3 right = f.camera->transform().rotation() * glm::vec3(1, 0, 0);
  const Ray centre = f.camera->screenPointToRay({270, 480}, f.screen);
  // A larger y looks higher, which would be reversed with the origin at the top.
  const Ray top = f.camera->screenPointToRay({270, 900}, f.screen);
  const Ray rightEdge = f.camera->screenPointToRay({530, 480}, f.screen);
  EXPECT_GT(top.direction.y, centre.direction.y);
  EXPECT_GT(glm::dot(rightEdge.direction, right), 0.1f);
  EXPECT_NEAR(right.x, 1.0f, 1e-5f) << "looking along +z, screen right is world +x";

  for (glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(540, 960), glm::vec2(100, 700), glm::vec2(270, 480)}) {
    SCOPED_TRACE(testing::Message() << pixel.x << "," << pixel.y);
    const Ray ray = f.camera->screenPointToRay(pixel, f.screen);
    // The distance of 25 is a free choice, since every point on the ray belongs to the same pixel.
    // A positive z means the point is in front of the camera.
    const glm::vec3 back = f.camera->worldToScreenPoint(ray.at(25.0f), f.screen);
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
    EXPECT_GT(back.z, 0.0f);
  }
  // This point lies opposite the view direction from the camera. The negative z is how a caller
  // can tell, as x and y alone would not show it.
  const glm::vec3 behind = f.camera->worldToScreenPoint({0, 20, -20}, f.screen);
  EXPECT_LT(behind.z, 0.0f);
}

TEST(Euler, AnglesApplyAboutZThenXThenYAndForwardIsPlusZ) {
  struct Case {
    glm::vec3 degrees;
    glm::vec3 axis;
    glm::vec3 expected;
  };
  // The last three rows tell the orders apart. With {90, 90, 0}, x first sends +z to -y and the y
  // turn leaves it there; y first would have given +x.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}},
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // turning right about y
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitching down about x
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // rolling about z
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x before y
      {{90, 0, 90}, {0, 1, 0}, {-1, 0, 0}},  // z before x
      {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},   // z before y
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees.x << " " << c.degrees.y << " " << c.degrees.z);
    expectNear(eulerDegrees(c.degrees) * c.axis, c.expected, 1e-5f);
  }
  SceneFixture f;
  Object& o = f.scene.spawn("O");
  o.transform.setLocalEuler({0, 90, 0});
  expectNear(o.transform.forward(), {1, 0, 0}, 1e-5f);
}
