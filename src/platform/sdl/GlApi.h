/*
 * Keeps a single list of GL functions as a macro that takes another macro, and expands it twice:
 * in GlApi to declare a pointer per entry, and in load() to fill each one. A function added to the
 * list is thus declared and looked up with no further edit. The pointers start null, so load()
 * must run with a context current and return an empty string before any of them is called.
 * GL_GLEXT_PROTOTYPES has to be defined ahead of the SDL header, since the member types are taken
 * from the prototypes it enables.
 */
#pragma once
// The OpenGL functions the renderer uses, loaded through SDL from the current context (no loader library).
#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL_opengl.h>
#include <string>

// Each entry: the GL name (used only for its type and to look it up) and our member name.
#define RC_GL_FUNCTIONS(X)                              \
  X(glGetString, getString)                             \
  X(glGetError, getError)                               \
  X(glViewport, viewport)                               \
  X(glClearColor, clearColor)                           \
  X(glClear, clear)                                     \
  X(glEnable, enable)                                   \
  X(glDisable, disable)                                 \
  X(glBlendFunc, blendFunc)                             \
  X(glDepthMask, depthMask)                             \
  X(glDepthFunc, depthFunc)                             \
  X(glFrontFace, frontFace)                             \
  X(glCullFace, cullFace)                               \
  X(glScissor, scissor)                                 \
  X(glReadPixels, readPixels)                           \
  X(glPixelStorei, pixelStorei)                         \
  X(glFinish, finish)                                   \
  X(glGenTextures, genTextures)                         \
  X(glDeleteTextures, deleteTextures)                   \
  X(glBindTexture, bindTexture)                         \
  X(glActiveTexture, activeTexture)                     \
  X(glTexImage2D, texImage2D)                           \
  X(glTexSubImage2D, texSubImage2D)                     \
  X(glTexParameteri, texParameteri)                     \
  X(glCreateShader, createShader)                       \
  X(glDeleteShader, deleteShader)                       \
  X(glShaderSource, shaderSource)                       \
  X(glCompileShader, compileShader)                     \
  X(glGetShaderiv, getShaderiv)                         \
  X(glGetShaderInfoLog, getShaderInfoLog)               \
  X(glCreateProgram, createProgram)                     \
  X(glDeleteProgram, deleteProgram)                     \
  X(glAttachShader, attachShader)                       \
  X(glLinkProgram, linkProgram)                         \
  X(glGetProgramiv, getProgramiv)                       \
  X(glGetProgramInfoLog, getProgramInfoLog)             \
  X(glUseProgram, useProgram)                           \
  X(glGetUniformLocation, getUniformLocation)           \
  X(glUniform1i, uniform1i)                             \
  X(glUniform2f, uniform2f)                             \
  X(glUniform3f, uniform3f)                             \
  X(glUniformMatrix4fv, uniformMatrix4fv)               \
  X(glGenVertexArrays, genVertexArrays)                 \
  X(glDeleteVertexArrays, deleteVertexArrays)           \
  X(glBindVertexArray, bindVertexArray)                 \
  X(glGenBuffers, genBuffers)                           \
  X(glDeleteBuffers, deleteBuffers)                     \
  X(glBindBuffer, bindBuffer)                           \
  X(glBufferData, bufferData)                           \
  X(glBufferSubData, bufferSubData)                     \
  X(glEnableVertexAttribArray, enableVertexAttribArray) \
  X(glVertexAttribPointer, vertexAttribPointer)         \
  X(glVertexAttribDivisor, vertexAttribDivisor)         \
  X(glDrawArrays, drawArrays)                           \
  X(glDrawArraysInstanced, drawArraysInstanced)         \
  X(glDrawElementsInstanced, drawElementsInstanced)     \
  X(glDrawElements, drawElements)                       \
  X(glGenFramebuffers, genFramebuffers)                 \
  X(glDeleteFramebuffers, deleteFramebuffers)           \
  X(glBindFramebuffer, bindFramebuffer)                 \
  X(glFramebufferRenderbuffer, framebufferRenderbuffer) \
  X(glCheckFramebufferStatus, checkFramebufferStatus)   \
  X(glGenRenderbuffers, genRenderbuffers)               \
  X(glDeleteRenderbuffers, deleteRenderbuffers)         \
  X(glBindRenderbuffer, bindRenderbuffer)               \
  X(glRenderbufferStorage, renderbufferStorage)

namespace rc {

// The function pointers of one GL context; valid while that context is current.
struct GlApi {
// The entry X(glClear, clear) turns into decltype(&::glClear) clear = nullptr, so a member gets
// the exact signature and calling convention of the GL prototype and a wrong argument fails to
// compile. The operand of decltype is not evaluated, so naming the function here calls nothing and
// needs no symbol at link time. The leading :: picks the global GL function from inside namespace
// rc.
#define RC_GL_MEMBER(glName, member) decltype(&::glName) member = nullptr;
  // Expands to one member per entry, in list order. load() walks the same list in the same order,
  // which decides the name it reports when several are missing. The helper macro is undefined
  // right after, so it does not leak into files that include this header.
  RC_GL_FUNCTIONS(RC_GL_MEMBER)
#undef RC_GL_MEMBER

  // Looks every function up in the current context; returns the first missing name, empty on success.
  std::string load();
};

}  // namespace rc
