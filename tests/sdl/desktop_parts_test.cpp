// Pieces of the desktop platform that need no GL: input coordinates, the browser's address check,
// the unit shapes and the figure's pose.
#include <gtest/gtest.h>

#include "RenderFixture.h"

#include "platform/sdl/DesktopBrowser.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/gl/FigurePose.h"
#include "platform/gl/ShapeGeometry.h"
#include "platform/services/Log.h"

namespace rc {
namespace {

// Window points count from the upper left in window units, results from the lower left in drawable
// pixels, so both axes scale and y flips. With a drawable twice the window's size, (100, 200)
// becomes (200, 1520): 100 * 2, and 1920 - 200 * 2.
TEST(DesktopInput, WindowPointsBecomeDrawablePixelsFromTheLowerLeft) {
  struct Case {
    glm::vec2 window;
    glm::ivec2 windowSize, drawable;
    glm::vec2 expected;
  };
  for (const Case& c :
       {Case{{0, 0}, {540, 960}, {540, 960}, {0, 960}}, Case{{10, 950}, {540, 960}, {540, 960}, {10, 10}},
        Case{{100, 200}, {540, 960}, {1080, 1920}, {200, 1520}}}) {
    const glm::vec2 p = DesktopInput::windowToScreen(c.window, c.windowSize, c.drawable);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
  }
  // Finger positions are fractions of the window, so only the drawable size is needed: 0.25 * 1080
  // = 270, and (1 - 0.25) * 1920 = 1440.
  const glm::vec2 finger = DesktopInput::fingerToScreen({0.25f, 0.25f}, {1080, 1920});
  EXPECT_FLOAT_EQ(finger.x, 270.0f);
  EXPECT_FLOAT_EQ(finger.y, 1440.0f);
}

TEST(DesktopInput, MouseAndFingerPressesReachTheButtonUnderThemInTheInputPhase) {
  // A button over the lower-left quarter of the canvas; the window is half the drawable size (high density).
  test::RenderScene s({540, 960});
  int clicks = 0;
  Object& button = s.widget("Button", nullptr, {0, 0}, {225, 400});
  button.add<Image>();
  button.add<Button>().addListener([&clicks] { ++clicks; });
  s.scene.start();
  const glm::ivec2 windowSize(270, 480), drawable(540, 960);
  DesktopInput input;
  // The input is captured by value because the queued function runs in a later frame, after the
  // event handler's own copy is gone.
  auto queue = [&](PointerInput p) {
    s.scene.queueInput([&s, p] { s.scene.findComponent<EventSystem>()->deliver(p); });
  };
  auto mouse = [&](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    if (auto p = input.handle(e, windowSize, drawable)) queue(*p);
  };
  auto finger = [&](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // Press and release carry the same touch and finger ids, so the two events belong to one
    // finger.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    if (auto p = input.handle(e, windowSize, drawable)) queue(*p);
  };
  mouse(SDL_MOUSEBUTTONDOWN, 20, 20);  // top-left of the window: above the button
  mouse(SDL_MOUSEBUTTONUP, 20, 20);
  EXPECT_EQ(clicks, 0);
  s.scene.frame(0.016f);
  EXPECT_EQ(clicks, 0);
  // Window point (20, 460) doubles to (40, 920) and flips to (40, 40) in the drawable, inside the
  // button; the earlier (20, 20) landed at (40, 920), far above it.
  mouse(SDL_MOUSEBUTTONDOWN, 20, 460);  // bottom-left
  mouse(SDL_MOUSEBUTTONUP, 20, 460);
  EXPECT_EQ(clicks, 0);  // queued until the frame's input phase
  s.scene.frame(0.016f);
  EXPECT_EQ(clicks, 1);
  // The fractions give drawable point (54, 96). Press and release are both queued before one
  // frame, which must still count them as a click.
  finger(SDL_FINGERDOWN, 0.1f, 0.9f);
  finger(SDL_FINGERUP, 0.1f, 0.9f);
  s.scene.frame(0.016f);
  EXPECT_EQ(clicks, 2);
}

TEST(DesktopBrowser, OpensOnlyWebAddresses) {
  struct Case {
    const char* address;
    bool web;
  };
  // The scheme is matched without regard to case, a host must follow it, and a space anywhere or
  // an empty address is refused.
  for (const Case& c :
       {Case{"https://example.org/privacy", true}, Case{"HTTP://example.org", true}, Case{"file:///etc/passwd", false},
        Case{"javascript:alert(1)", false}, Case{"https:///nohost", false}, Case{"ftp://example.org", false},
        Case{"example.org", false}, Case{"https://example.org/a b", false}, Case{"", false}})
    EXPECT_EQ(DesktopBrowser::isWebAddress(c.address), c.web) << c.address;
  Log log;
  log.quiet = true;
  DesktopBrowser browser(log);
  browser.open("file:///etc/passwd");
  // A refused address is still listed in opened, so that list alone doesn't show that an address
  // was accepted; the log's last line tells the difference.
  ASSERT_EQ(browser.opened.size(), 1u);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().find("refused"), std::string::npos);
}

TEST(ShapeGeometry, UnitShapesFitTheUnitBoxAndFaceOutward) {
  using S = MeshRenderer::Shape;
  struct Case {
    S shape;
    // A point strictly within the solid. On the plane of a face the dot product below would be
    // zero and the check would fail.
    glm::vec3 inside;
  };
  // Fine and coarse alike: the coarse round shapes stand in for the fine ones far away and in shadows.
  for (bool coarse : {false, true})
  for (const Case& c : {Case{S::Box, {0, 0, 0}}, Case{S::Cylinder, {0, 0, 0}}, Case{S::Sphere, {0, 0, 0}},
                        Case{S::Cone, {0, -0.25f, 0}}, Case{S::Wedge, {0, -0.2f, 0.2f}}}) {
    const auto corners = unitShape(c.shape, coarse);
    ASSERT_FALSE(corners.empty());
    // Corners come in threes, one triangle each, without an index list; the loop reads i + 2 and
    // relies on this.
    ASSERT_EQ(corners.size() % 3, 0u);
    // The bounds start inside out, so the first corner replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < corners.size(); i += 3) {
      const glm::vec3 a = corners[i], b = corners[i + 1], d = corners[i + 2];
      const glm::vec3 normal = glm::cross(b - a, d - a);
      // Only the sign matters, so the normal keeps its length: the corners must run
      // counterclockwise seen from outside.
      EXPECT_GT(glm::dot(normal, (a + b + d) / 3.0f - c.inside), 0.0f)
          << static_cast<int>(c.shape) << (coarse ? " coarse" : "") << " triangle " << i / 3;
      for (const glm::vec3& p : {a, b, d}) lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], -0.5f, 1e-4f) << static_cast<int>(c.shape);
      EXPECT_NEAR(hi[axis], 0.5f, 1e-4f) << static_cast<int>(c.shape);
    }
  }
  // The flat shapes face up; the triangle is the half of the quad with its right angle at -x, -z.
  for (S flat : {S::Quad, S::Triangle}) {
    const auto q = unitShape(flat);
    for (size_t i = 0; i < q.size(); i += 3) EXPECT_GT(glm::cross(q[i + 1] - q[i], q[i + 2] - q[i]).y, 0.0f);
  }
  const auto t = unitShape(S::Triangle);
  ASSERT_EQ(t.size(), 3u);
  // The first corner holds the right angle, so the two edges leaving it are perpendicular.
  EXPECT_EQ(glm::dot(t[1] - t[0], t[2] - t[0]), 0.0f);
  EXPECT_EQ(t[0], glm::vec3(-0.5f, 0.0f, -0.5f));
}

TEST(FigurePose, LegsSwingWhileWalkingMoreWhileRunningAndStandStillOtherwise) {
  // Takes the largest absolute angle over two seconds in steps of 0.01, so the result hardly
  // depends on where in the stride the swing starts.
  auto widestSwing = [](const std::string& state) {
    float widest = 0.0f;
    for (float t = 0.0f; t < 2.0f; t += 0.01f)
      widest = std::max(widest, std::abs(figureSwing(ridecityArtwork().gait(state), t)));
    return widest;
  };
  EXPECT_GT(widestSwing("An_Ch_Walk"), 15.0f);
  EXPECT_GT(widestSwing("An_Ch_Run"), widestSwing("An_Ch_Walk"));
  EXPECT_EQ(widestSwing(""), 0.0f);
  EXPECT_EQ(widestSwing("An_Ch_Idle"), 0.0f);

  FigureRenderer figure;
  figure.height = 2.0f;
  const auto parts = poseFigure(figure, Gait{}, 0.3f);
  float top = 0.0f, bottom = 1e9f;
  for (const FigurePart& part : parts)
    for (float y : {-0.5f, 0.5f}) {
      // Only the two ends of each part's own y axis are measured, not its full outline, so the
      // height and ground checks below allow some slack.
      const float at = (part.matrix * glm::vec4(0.0f, y, 0.0f, 1.0f)).y;
      top = std::max(top, at), bottom = std::min(bottom, at);
    }
  EXPECT_NEAR(top, 2.0f, 0.15f);
  EXPECT_NEAR(bottom, 0.0f, 0.1f);
}

}  // namespace
}  // namespace rc
