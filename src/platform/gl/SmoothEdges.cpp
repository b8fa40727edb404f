/*
 * Gives a frame several samples a pixel by drawing it into renderbuffers of its own, then
 * averaging them into the framebuffer that was bound before. `begin` notes that target, makes or
 * reuses the buffers and binds them; the caller draws, and `end` copies the result across. Call
 * `end` only after a `begin` that returned true, since it relies on the target and size kept
 * there.
 */
#include "platform/gl/SmoothEdges.h"

#include <algorithm>

namespace rc {

namespace {

// Four samples smooth the city's long straight edges well; more cost fill rate a phone does not have.
constexpr int wantedSamples = 4;

}  // namespace

SmoothEdges::~SmoothEdges() { release(); }

// Zeroing the names makes a second call harmless, so a rebuild, a failed build and the destructor
// can all come here.
void SmoothEdges::release() {
  if (framebuffer_) gl_.deleteFramebuffers(1, &framebuffer_);
  if (color_) gl_.deleteRenderbuffers(1, &color_);
  if (depth_) gl_.deleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

bool SmoothEdges::make(glm::ivec2 size, int samples) {
  release();
  gl_.genFramebuffers(1, &framebuffer_);
  gl_.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.genRenderbuffers(1, &color_);
  gl_.bindRenderbuffer(GL_RENDERBUFFER, color_);
  gl_.renderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  gl_.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl_.genRenderbuffers(1, &depth_);
  gl_.bindRenderbuffer(GL_RENDERBUFFER, depth_);
  // With a stencil: the shadows mark the ground they have darkened.
  gl_.renderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
  gl_.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = gl_.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Empties the error queue, so a refused allocation is not blamed on some later call.
  while (gl_.getError() != GL_NO_ERROR) {
  }
  gl_.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
  if (!complete) {
    release();
    return false;
  }
  size_ = size;
  samples_ = samples;
  return true;
}

bool SmoothEdges::begin(glm::ivec2 size) {
  if (refused_) return false;
  gl_.getIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target_);
  GLint targetSamples = 0, most = 0;
  gl_.getIntegerv(GL_SAMPLES, &targetSamples);
  // OpenGL ES cannot resolve into a multisampled target. This does not set `refused_`, as the next
  // target may differ.
  if (targetSamples > 1) return false;
  if (size != size_ || !framebuffer_) {
    gl_.getIntegerv(GL_MAX_SAMPLES, &most);
    // A driver limit of 2 gives 2 samples; a limit of 1 or 0 ends in a refusal.
    const int samples = std::min(wantedSamples, static_cast<int>(most));
    if (samples < 2 || !make(size, samples)) {
      refused_ = true;
      return false;
    }
  }
  gl_.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void SmoothEdges::end() {
  // The interface clips with the scissor, which would clip the copy too.
  gl_.disable(GL_SCISSOR_TEST);
  gl_.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target_));
  gl_.blitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
}

}  // namespace rc
