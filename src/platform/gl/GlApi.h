#pragma once
// The OpenGL functions the renderer uses, looked up in the current context by the platform (no loader library).
#include <string>

#include "platform/gl/GlFunctions.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/Shaders.h"

namespace rc {

// The platform's lookup of a GL function by name in the current context; null when it has none.
using GlLookup = void* (*)(const char* name);

// The function pointers of one GL context; valid while that context is current.
struct GlApi {
#define RC_GL_MEMBER(glName, member) decltype(&::glName) member = nullptr;
  RC_GL_FUNCTIONS(RC_GL_MEMBER)
#undef RC_GL_MEMBER

  // Draw calls made since the renderer last set it to zero: the cost a phone's GPU and WebGL's checks pay per call.
  mutable int drawCalls = 0;

  // The GLSL the context compiles: GLES contexts take the ES dialect.
  GlDialect dialect = GlDialect::Desktop330;

  // Looks every function up in the current context and tells its dialect; returns the first missing name, empty
  // on success.
  std::string load(GlLookup lookup);
};

}  // namespace rc
