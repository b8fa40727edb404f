/*
 * Turns a scene into one finished frame: drawFrame clears the target, draws the 3D world, then the
 * labels that stand in it, then the interface with the platform's overlay on top. Labels,
 * interface and overlay queue their quads through the one batch, with the atlas bound after each
 * begin. init has to succeed first, because it loads the GL functions the drawing calls go
 * through.
 */
#include "platform/gl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"
#include "platform/services/Log.h"
#include "platform/ui/ScreenOverlay.h"

namespace rc {

namespace {

const glm::vec4 noCameraColor{0.55f, 0.78f, 0.85f, 1.0f};

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::string Renderer::init(Log* log, GlLookup lookup) {
  if (auto missing = gl_.load(lookup); !missing.empty()) return "the GL context lacks " + missing;
  if (auto e = batch_.init(); !e.empty()) return e;
  if (auto e = world_.init(); !e.empty()) return e;
  atlas_.create();
  // Queued quads hold atlas coordinates, so they have to be drawn while the atlas still has the
  // contents they point to.
  atlas_.beforeReset = [this] { batch_.flush(); };
  if (auto e = font_.load(); !e.empty() && log) log->line("renderer: " + e);
  return {};
}

void Renderer::drawBillboards(const Camera& camera, glm::ivec2 screen) {
  const glm::mat4 view = camera.view();
  const glm::mat4 viewProjection = camera.projection(screen) * view;
  // Pixels per world unit at a distance of one.
  const float focal = static_cast<float>(screen.y) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
  // Over the whole city, nearest last, so no roof or road cuts a label; the interface comes after.
  billboards_ = world_.billboards();
  // With the depth test off, this order alone decides which label covers another; the stable sort
  // keeps labels of equal depth in the order the world listed them, so they do not flicker.
  std::stable_sort(billboards_.begin(), billboards_.end(), [&view](const WorldBillboard& a, const WorldBillboard& b) {
    return (view * glm::vec4(a.position, 1.0f)).z > (view * glm::vec4(b.position, 1.0f)).z;
  });
  batch_.begin(screen, false);
  atlas_.bind();
  for (const WorldBillboard& b : billboards_) {
    const glm::vec4 clip = viewProjection * glm::vec4(b.position, 1.0f);
    // In a perspective view w is the distance in front of the eye. Dividing by a zero or negative
    // w would blow the point up or mirror it onto the screen.
    if (clip.w <= camera.nearPlane) continue;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    glm::vec2 center = (glm::vec2(ndc) * 0.5f + 0.5f) * glm::vec2(screen);
    // At 60 degrees on a screen 1080 high focal is about 935, so a label 10 units away gets about
    // 93.5 pixels per unit.
    float perUnit = focal / clip.w;
    if (b.minUnitShare > 0.0f) {
      // Far away the group grows back to its floor, spreading out from its anchor's point on screen.
      const glm::vec4 anchorClip = viewProjection * glm::vec4(b.floorAnchor, 1.0f);
      if (anchorClip.w > camera.nearPlane) {
        const float anchorPerUnit = focal / anchorClip.w;
        // A share of 0.02 on 1080 pixels sets a floor of 21.6 pixels per unit; an anchor at 10.8
        // gives a growth of 2, and a label 5 pixels from the anchor moves to 10. The lower bound
        // of 1 keeps near labels from shrinking.
        const float grow = std::max(1.0f, b.minUnitShare * static_cast<float>(screen.y) / anchorPerUnit);
        const glm::vec2 anchor = (glm::vec2(anchorClip) / anchorClip.w * 0.5f + 0.5f) * glm::vec2(screen);
        center = anchor + (center - anchor) * grow;
        perUnit *= grow;
      }
    }
    if (b.sprite) {
      ImageStyle style;
      style.sprite = b.sprite->sprite;
      style.color = b.sprite->color;
      style.pixelsPerUnit = perUnit;
      const glm::vec2 half(b.sprite->size * perUnit * 0.5f);
      drawer_.image(style, center - half, center + half, ndc.z);
    } else {
      TextStyle style;
      style.pixelSize = b.text->size * perUnit;
      style.bold = true;
      style.color = b.text->color;
      // The outline's alpha is scaled by the text's, so both fade out together.
      style.outline = glm::vec4(glm::vec3(b.text->outline), b.text->outline.a * b.text->color.a);
      style.outlineWidth = std::max(1.5f, style.pixelSize * 0.09f);
      style.align = b.text->alignLeft ? Label::Align::Left : Label::Align::Center;
      drawer_.text(b.text->text, style, center, center, ndc.z);
    }
  }
  batch_.end();
}

float Renderer::textWidth(const std::string& text, float fontSize, bool bold) {
  return font_.faces().textWidth(text, fontSize, bold);
}

void Renderer::drawFrame(const Scene& scene, glm::ivec2 screen) {
  gl_.drawCalls = 0;
  // begin runs only for detailed graphics, and its result is kept: it decides whether end is
  // called below and what smoothSamples reports.
  smoothed_ = scene.app().detailedGraphics && smooth_.begin(screen);
  gl_.viewport(0, 0, screen.x, screen.y);
  const Object* cameraObject = scene.mainCamera();
  const Camera* camera = cameraObject ? cameraObject->get<Camera>() : scene.findComponent<Camera>();
  // An inactive camera counts as none: the frame is then just the fallback colour and the
  // interface.
  if (camera && !camera->isActive()) camera = nullptr;
  const glm::vec4 clear = camera ? camera->clearColor : noCameraColor;
  // The scissor box and the depth mask also limit glClear, so state left by earlier drawing would
  // leave parts of the old frame or its depth behind.
  gl_.disable(GL_SCISSOR_TEST);
  gl_.depthMask(GL_TRUE);
  gl_.clearColor(clear.r, clear.g, clear.b, 1.0f);
  gl_.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (camera) {
    world_.draw(scene, *camera, screen);
    drawBillboards(*camera, screen);
  }
  batch_.begin(screen, false);
  atlas_.bind();
  drawer_.setArtwork(scene.app().artwork);
  canvas_.draw(scene);
  if (const ScreenOverlay* overlay = scene.app().overlay) drawOverlay(*overlay, screen);
  batch_.end();
  if (smoothed_) smooth_.end();
  drawCalls_ = gl_.drawCalls;
}

void Renderer::drawOverlay(const ScreenOverlay& overlay, glm::ivec2 screen) {
  // A clip left by the canvas would cut the overlay too.
  batch_.setClip(std::nullopt);
  for (const ScreenOverlay::Box& box : overlay.boxes(screen)) {
    ImageStyle style;
    style.color = box.color;
    style.cornerRadius = box.cornerRadius;
    if (box.color.a > 0.0f) drawer_.image(style, box.min, box.max);
    if (box.text.empty()) continue;
    TextStyle text;
    text.pixelSize = box.textPixels;
    text.bold = true;
    text.color = box.textColor;
    drawer_.text(box.text, text, box.min, box.max);
  }
}

std::vector<uint8_t> Renderer::readPixels(glm::ivec2 size) {
  std::vector<uint8_t> pixels(size_t(size.x) * size.y * 4);
  // Keeps rows tightly packed as the vector expects; an alignment of 8 would pad each row of an
  // odd width by 4 bytes.
  gl_.pixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.readPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return pixels;
}

}  // namespace rc
