#pragma once
// One RGBA texture shared by glyphs and painted sprites, filled shelf by shelf and emptied when full.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>
#include "platform/gl/GlApi.h"

namespace rc {

// A place in the atlas, in texels.
struct AtlasRegion {
  glm::ivec2 origin{0};
  glm::ivec2 size{0};
};

class Atlas {
public:
  static constexpr int side = 2048;

  explicit Atlas(const GlApi& gl) : gl_(gl) {}
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;
  ~Atlas();

  void create();
  void bind() const;
  // Stores a picture (premultiplied RGBA rows from the top); empties the atlas first when it is full.
  AtlasRegion add(glm::ivec2 size, const uint8_t* rgba);
  // Texture coordinates of a texel corner.
  static glm::vec2 uv(glm::ivec2 texel) { return glm::vec2(texel) / static_cast<float>(side); }
  // Grows each time the atlas is emptied, so caches know their regions are gone.
  uint64_t generation() const { return generation_; }
  // Called just before the atlas is emptied (the drawing queued so far must go out first).
  std::function<void()> beforeReset;

private:
  std::optional<AtlasRegion> place(glm::ivec2 size);
  void reset();

  const GlApi& gl_;
  GLuint texture_ = 0;
  int shelfY_ = 1;
  int shelfHeight_ = 0;
  int cursorX_ = 1;
  uint64_t generation_ = 0;
};

}  // namespace rc
