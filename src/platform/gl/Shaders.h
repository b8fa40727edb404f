#pragma once
// Every shader of the renderer, written once in the part of GLSL that desktop GL 3.3 and GLES 3.0 share;
// only the version line differs between the two.
#include <string>
#include <string_view>
#include <vector>

namespace rc {

// The GLSL a context compiles.
enum class GlDialect { Desktop330, Es300 };

// One program's sources, without their version line.
struct ShaderSource {
  const char* name;
  std::string vertex;
  std::string fragment;
};

// The table of every program the renderer builds.
const std::vector<ShaderSource>& shaderSources();
// The program of that name; a missing name is a programming error and throws.
const ShaderSource& shaderSource(const std::string& name);
// The full source for a dialect: its version line, then the body.
std::string withDialect(std::string_view body, GlDialect dialect);

}  // namespace rc
