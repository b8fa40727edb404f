#pragma once
// Renders scenes with the real renderer on SDL's offscreen driver; one GL context serves the whole test run.
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "platform/core/AppContext.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/physics/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/sdl/OffscreenContext.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/Game.h"

class MapController;

namespace rc::test {

// Puts the camera rig over level 0, 0.5 or 1 at a zoom and pan at once, with no glide; fully out (zoom 1) the
// rig centres the pan itself.
void lookOver(MapController& mc, float level, float zoom, glm::vec2 pan = glm::vec2(0.5f));

// The shared context, opened on first use; the test fails with SDL's reason when it cannot be opened.
OffscreenContext& offscreen();

// Renders an app's current scene at its screen size (for tests of the real game scenes).
RgbaImage renderApp(App& app);
// Keeps a picture as a PNG named after the running test (and the tag) when RIDECITY_RENDER_TEST_DIR names a folder.
void keepForLook(const RgbaImage& image, const std::string& tag = "");
// Renders an app's current scene and keeps it for a look, as above.
RgbaImage shootApp(App& app, const std::string& tag = "");

// Colour helpers for pixel checks.
glm::vec3 rgb(glm::u8vec4 pixel);
float saturation(glm::u8vec4 pixel);
float luminance(glm::u8vec4 pixel);
// The number of pixels in a box (inclusive lower-left, exclusive upper-right) that match a test.
template <class Test>
int countPixels(const RgbaImage& image, glm::ivec2 lo, glm::ivec2 hi, Test test) {
  int n = 0;
  for (int y = std::max(lo.y, 0); y < std::min(hi.y, image.size.y); ++y)
    for (int x = std::max(lo.x, 0); x < std::min(hi.x, image.size.x); ++x) n += test(image.at(x, y)) ? 1 : 0;
  return n;
}

// A bare scene with the services it needs, rendered at a chosen screen size; named sprites and gaits are the
// game's own, as the game draws them.
class RenderScene {
public:
  explicit RenderScene(glm::ivec2 screen = {540, 960}) {
    context.settings = &settings;
    context.random = &random;
    context.templates = &templates;
    context.artwork = &ridecityArtwork();
    context.screenSize = screen;
    context.loadScene = [](const std::string&) {};
  }
  Templates templates;
  Random random{3};
  SettingsStore settings;
  AppContext context;
  Scene scene{context, "Render"};

  // Starts the scene if needed and draws it (kept as a PNG when RIDECITY_RENDER_TEST_DIR names a folder).
  RgbaImage render();

  // A camera at a point looking at a target, made the main camera.
  Camera& camera(glm::vec3 position, glm::vec3 target) {
    Object& o = scene.spawn("Camera");
    o.transform.localPosition = position;
    o.transform.lookAt(target);
    scene.setMainCamera(&o);
    return o.add<Camera>();
  }
  MeshRenderer& mesh(const std::string& name, MeshRenderer::Shape shape, glm::vec3 position, glm::vec3 size,
                     glm::vec4 color) {
    Object& o = scene.spawn(name);
    o.transform.localPosition = position;
    auto& m = o.add<MeshRenderer>();
    m.shape = shape;
    m.size = size;
    m.color = color;
    return m;
  }

  // The canvas root, made on first use.
  Object& canvas() {
    if (!canvas_) {
      canvas_ = &scene.spawn("Canvas");
      canvas_->add<RectTransform>();
      canvas_->add<Canvas>();
      canvas_->add<EventSystem>();
    }
    return *canvas_;
  }
  // An interface object with a rectangle given by its lower-left corner and size in canvas units.
  Object& widget(const std::string& name, Object* parent, glm::vec2 lowerLeft, glm::vec2 size) {
    Object& o = scene.spawn(name, &(parent ? *parent : canvas()).transform);
    auto& rect = o.add<RectTransform>();
    rect.setAnchors(glm::vec2(0.0f));
    rect.pivot = glm::vec2(0.0f);
    rect.anchoredPosition = lowerLeft;
    rect.sizeDelta = size;
    return o;
  }
  Image& image(const std::string& name, Object* parent, glm::vec2 lowerLeft, glm::vec2 size, glm::vec4 color) {
    auto& img = widget(name, parent, lowerLeft, size).add<Image>();
    img.color = color;
    return img;
  }

private:
  Object* canvas_ = nullptr;
};

// Screen pixel of a canvas point for the default 540 x 960 screen (1.2 pixels a unit).
inline glm::ivec2 canvasPixel(glm::vec2 units) { return glm::ivec2(units * 1.2f); }

}  // namespace rc::test
