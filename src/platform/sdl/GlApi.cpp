/*
 * Fills each pointer of the GL table by name and stops at the first one SDL cannot find.
 */
#include "platform/sdl/GlApi.h"

#include <SDL2/SDL.h>

namespace rc {

std::string GlApi::load() {
#define RC_GL_LOAD(glName, member)                                             \
  member = reinterpret_cast<decltype(member)>(SDL_GL_GetProcAddress(#glName)); \
  if (!member) return #glName;
  RC_GL_FUNCTIONS(RC_GL_LOAD)
#undef RC_GL_LOAD
  return {};
}

}  // namespace rc
