#pragma once
// A linked GL program made from a vertex and a fragment shader source.
#include <string>
#include "platform/gl/GlApi.h"
#include "platform/gl/Shaders.h"

namespace rc {

class ShaderProgram {
public:
  explicit ShaderProgram(const GlApi& gl) : gl_(gl) {}
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  // Compiles and links in the context's dialect; returns the compiler's message on failure, empty on success.
  std::string build(const ShaderSource& source);
  void use() const { gl_.useProgram(program_); }
  // The location of a uniform, -1 when the program has none of that name.
  GLint uniform(const char* name) const { return gl_.getUniformLocation(program_, name); }

private:
  GLuint compile(GLenum kind, const std::string& source, std::string& error);

  const GlApi& gl_;
  GLuint program_ = 0;
};

}  // namespace rc
