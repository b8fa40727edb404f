#include "RenderFixture.h"

#include <cstdlib>

#include "camera/MapController.h"
#include "platform/app/App.h"

// The sanitizer's leak check misreads the dynamic thread-local blocks that the GL driver's threads leave at exit and
// stops with a crash of its own; without following those blocks it checks everything else as before.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace rc::test {

OffscreenContext& offscreen() {
  static std::string error;
  // Kept until the process ends, so the GL driver stays loaded and its own leaks can be told apart by name.
  static OffscreenContext* context = OffscreenContext::open(error).release();
  if (!context) {
    ADD_FAILURE() << "no offscreen GL 3.3 core context: " << error;
    std::abort();
  }
  return *context;
}

RgbaImage RenderScene::render() {
  if (!scene.started()) scene.start();
  RgbaImage image = offscreen().render(scene, context.screenSize);
  keepForLook(image);
  return image;
}

RgbaImage renderApp(App& app) { return offscreen().render(app); }

void keepForLook(const RgbaImage& image, const std::string& tag) {
  const char* dir = std::getenv("RIDECITY_RENDER_TEST_DIR");
  if (!dir || !*dir) return;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string suffix = tag.empty() ? "" : "." + tag;
  writePng(image, std::string(dir) + "/" + test->test_suite_name() + "." + test->name() + suffix + ".png");
}

RgbaImage shootApp(App& app, const std::string& tag) {
  RgbaImage image = renderApp(app);
  keepForLook(image, tag);
  return image;
}

glm::vec3 rgb(glm::u8vec4 p) { return glm::vec3(p) / 255.0f; }

float saturation(glm::u8vec4 p) {
  const glm::vec3 c = rgb(p);
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  return hi - lo;
}

float luminance(glm::u8vec4 p) { return glm::dot(rgb(p), glm::vec3(0.299f, 0.587f, 0.114f)); }

void lookOver(MapController& mc, float level, float zoom, glm::vec2 pan) {
  mc.camChangeBool = mc.inertAnimBool = mc.levelChangeAnimBool = false;
  mc.levelChangeAnimFloat = level;
  mc.Recalculate();
  mc.mapY = zoom;
  mc.mapX = zoom >= 1.0f ? mc.centerX : pan.x;
  mc.mapZ = zoom >= 1.0f ? mc.centerZ : pan.y;
  mc.FrameView();
  mc.UpdateCamPos();
}

}  // namespace rc::test

int main(int argc, char** argv) {
  // Mesa's software GL through EGL: no display needed.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
