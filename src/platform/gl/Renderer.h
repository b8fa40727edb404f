#pragma once
// Draws one frame of a scene: the world through the main camera, world labels, then the interface canvas.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>
#include "platform/gl/Atlas.h"
#include "platform/gl/CanvasRenderer.h"
#include "platform/gl/Font.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/InterfaceDrawer.h"
#include "platform/gl/QuadBatch.h"
#include "platform/gl/SmoothEdges.h"
#include "platform/gl/WorldRenderer.h"

namespace rc {

class Camera;
class Log;
class Scene;
class ScreenOverlay;

class Renderer {
public:
  Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Loads the GL functions of the current context through the platform's lookup, the shaders and the font; returns an error text.
  // A missing font is only logged: the frame is drawn without text.
  std::string init(Log* log, GlLookup lookup);
  // Draws into the bound framebuffer, which has this size in pixels.
  void drawFrame(const Scene& scene, glm::ivec2 screen);
  // Reads the bound framebuffer: RGBA rows from the bottom, made opaque.
  std::vector<uint8_t> readPixels(glm::ivec2 size);
  const GlApi& gl() const { return gl_; }
  // The draw calls the last frame made, world and interface together.
  int drawCalls() const { return drawCalls_; }
  // Width of one line of text in canvas units at a font size, as the interface font sets it; an estimate without it.
  float textWidth(const std::string& text, float fontSize, bool bold);
  // The interface font, for measuring text as it is drawn.
  Font& font() { return font_; }
  // Samples of the last smoothed frame; 0 when the frame was drawn without its own multisampling.
  int smoothSamples() const { return smoothed_ ? smooth_.samples() : 0; }

private:
  void drawBillboards(const Camera& camera, glm::ivec2 screen);
  // What the platform shows above the interface, such as an ad on screen.
  void drawOverlay(const ScreenOverlay& overlay, glm::ivec2 screen);

  GlApi gl_;
  Atlas atlas_{gl_};
  Font font_{atlas_};
  QuadBatch batch_{gl_};
  InterfaceDrawer drawer_{batch_, atlas_, font_};
  WorldRenderer world_{gl_};
  // The last draw's billboards, far to near.
  std::vector<WorldBillboard> billboards_;
  CanvasRenderer canvas_{batch_, drawer_};
  int drawCalls_ = 0;
  SmoothEdges smooth_{gl_};
  bool smoothed_ = false;
};

}  // namespace rc
