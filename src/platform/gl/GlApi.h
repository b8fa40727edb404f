#pragma once
// The OpenGL functions the renderer uses, loaded through SDL from the current context (no loader library).
#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL_opengl.h>
#include <string>

#include "platform/gl/GlFunctions.h"
#include "platform/gl/Shaders.h"

namespace rc {

// The function pointers of one GL context; valid while that context is current.
struct GlApi {
#define RC_GL_MEMBER(glName, member) decltype(&::glName) member = nullptr;
  RC_GL_FUNCTIONS(RC_GL_MEMBER)
#undef RC_GL_MEMBER

  // The GLSL the context compiles: GLES contexts take the ES dialect.
  GlDialect dialect = GlDialect::Desktop330;

  // Looks every function up in the current context and tells its dialect; returns the first missing name, empty
  // on success.
  std::string load();
};

}  // namespace rc
