#pragma once
// The GL declarations of the platform being built: the desktop's GL with its extension prototypes, or the
// browser's GLES 3 (WebGL 2). The renderer uses only what both have.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
