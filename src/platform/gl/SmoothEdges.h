#pragma once
// Smooth edges for a frame: draws into a multisampled framebuffer and resolves it into the one that was bound.
// A target that is multisampled already (a page's antialiased canvas) or a driver that offers no samples is drawn
// straight, as before.
#include <glm/glm.hpp>
#include "platform/gl/GlApi.h"

namespace rc {

class SmoothEdges {
public:
  explicit SmoothEdges(const GlApi& gl) : gl_(gl) {}
  SmoothEdges(const SmoothEdges&) = delete;
  SmoothEdges& operator=(const SmoothEdges&) = delete;
  ~SmoothEdges();

  // Binds the multisampled framebuffer of this size in place of the bound one; false when the frame is drawn
  // straight into the bound one instead.
  bool begin(glm::ivec2 size);
  // Resolves the frame into the framebuffer that was bound at `begin` and binds that again.
  void end();
  // Samples of the last multisampled frame; 0 when none has been drawn.
  int samples() const { return samples_; }

private:
  // Makes the framebuffer for this size; false when the driver refuses it.
  bool make(glm::ivec2 size, int samples);
  void release();

  const GlApi& gl_;
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
  int samples_ = 0;
  GLint target_ = 0;
  // A driver that refused once is not asked again.
  bool refused_ = false;
};

}  // namespace rc
