/*
 * Turns a pair of GLSL bodies into one linked GL program. Each body gets its version line and is
 * compiled alone; the first failure ends the build with a log that names the stage. A current GL
 * context is needed to build, use and destroy it.
 */
#include "platform/gl/ShaderProgram.h"

#include <vector>

namespace rc {

ShaderProgram::~ShaderProgram() {
  if (program_) gl_.deleteProgram(program_);
}

GLuint ShaderProgram::compile(GLenum kind, const std::string& source, std::string& error) {
  GLuint shader = gl_.createShader(kind);
  const char* text = source.c_str();
  gl_.shaderSource(shader, 1, &text, nullptr);
  gl_.compileShader(shader);
  GLint ok = 0;
  gl_.getShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::vector<char> log(4096);
    gl_.getShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    gl_.deleteShader(shader);
    return 0;
  }
  return shader;
}

std::string ShaderProgram::build(const ShaderSource& source) {
  std::string error;
  GLuint vs = compile(GL_VERTEX_SHADER, withDialect(source.vertex, gl_.dialect), error);
  if (!vs) return error;
  GLuint fs = compile(GL_FRAGMENT_SHADER, withDialect(source.fragment, gl_.dialect), error);
  if (!fs) {
    // The vertex shader already exists at this point, so it has to be released before returning.
    gl_.deleteShader(vs);
    return error;
  }
  program_ = gl_.createProgram();
  gl_.attachShader(program_, vs);
  gl_.attachShader(program_, fs);
  gl_.linkProgram(program_);
  // An attached shader is only marked for deletion; GL frees it when the program holding it goes.
  gl_.deleteShader(vs);
  gl_.deleteShader(fs);
  GLint ok = 0;
  gl_.getProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok) return {};
  std::vector<char> log(4096);
  gl_.getProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return std::string("link: ") + log.data();
}

}  // namespace rc
