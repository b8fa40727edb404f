/*
 * Packs pictures into one square texture, left to right along shelves that stack up in y. create
 * must run before add or bind. When place finds no room, add empties the whole atlas and places
 * again, and the raised generation tells caches that their regions are void.
 */
#include "platform/gl/Atlas.h"

#include <algorithm>

namespace rc {

Atlas::~Atlas() {
  if (texture_) gl_.deleteTextures(1, &texture_);
}

void Atlas::create() {
  gl_.genTextures(1, &texture_);
  gl_.bindTexture(GL_TEXTURE_2D, texture_);
  const std::vector<uint8_t> empty(size_t(side) * side * 4, 0);
  gl_.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, empty.data());
  gl_.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Atlas::bind() const {
  gl_.activeTexture(GL_TEXTURE0);
  gl_.bindTexture(GL_TEXTURE_2D, texture_);
}

std::optional<AtlasRegion> Atlas::place(glm::ivec2 size) {
  // One texel of gap keeps linear filtering from reading a neighbour.
  if (cursorX_ + size.x + 1 > side) {
    // With the cursor at 2040, a picture 10 wide gives 2051 > 2048, so it starts a new shelf past
    // the tallest picture of this one.
    shelfY_ += shelfHeight_ + 1;
    cursorX_ = 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + size.y + 1 > side || size.x + 2 > side) return std::nullopt;
  AtlasRegion region{{cursorX_, shelfY_}, size};
  cursorX_ += size.x + 1;
  shelfHeight_ = std::max(shelfHeight_, size.y);
  return region;
}

void Atlas::reset() {
  if (beforeReset) beforeReset();
  shelfY_ = 1;
  shelfHeight_ = 0;
  cursorX_ = 1;
  ++generation_;
}

AtlasRegion Atlas::add(glm::ivec2 size, const uint8_t* rgba) {
  // The clamp to 2046 makes place succeed after a reset: 1 + 2046 + 1 is just 2048.
  size = glm::clamp(size, glm::ivec2(0), glm::ivec2(side - 2));
  auto region = place(size);
  if (!region) {
    reset();
    region = place(size);
  }
  if (size.x > 0 && size.y > 0) {
    gl_.bindTexture(GL_TEXTURE_2D, texture_);
    gl_.pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.texSubImage2D(GL_TEXTURE_2D, 0, region->origin.x, region->origin.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                      rgba);
  }
  return *region;
}

}  // namespace rc
