/*
 * Holds the GLSL bodies of the interface, mesh and trail programs and hands them out by name from
 * one table. The bodies carry no version line, so withDialect has to put one in front before they
 * are compiled. Attribute locations are fixed in the text and must match the vertex layouts set up
 * on the CPU side.
 */
#include "platform/gl/Shaders.h"

#include <stdexcept>
#include <string_view>

namespace rc {

namespace {

// Positions come in pixels and leave in clip space: on an 800 by 600 screen (400, 300) becomes (0,
// 0) and (800, 600) becomes (1, 1). Shape and fill are flat, taken from one vertex of each
// triangle, so its corners should carry equal values.
const char* interfaceVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vColor = aColor;
  vShape = aShape;
  vFill = aFill;
  gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, aPosition.z, 1.0);
}
)";

// Shape: half width, half height, corner radius (pixels), textured flag. Fill: method, amount, grey.
const char* interfaceFragment = R"(precision highp float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
uniform sampler2D uAtlas;
out vec4 fragColor;

float roundRect(vec2 p, vec2 halfSize, float radius) {
  radius = min(radius, min(halfSize.x, halfSize.y));
  vec2 q = abs(p) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

bool outsideFill() {
  int method = int(vFill.x + 0.5);
  float amount = vFill.y;
  if (method == 0 || amount >= 1.0) return false;
  vec2 t = vLocal / max(2.0 * vShape.xy, vec2(1e-4)) + 0.5;
  if (method == 1) return t.x > amount;
  if (method == 2) return t.y > amount;
  float angle = atan(vLocal.x, vLocal.y);
  if (angle < 0.0) angle += 6.2831853;
  return angle / 6.2831853 > amount;
}

void main() {
  if (outsideFill()) discard;
  vec4 c;
  if (vShape.w > 0.5) {
    c = texture(uAtlas, vUv);
  } else {
    float d = roundRect(vLocal, vShape.xy, vShape.z);
    c = vec4(clamp(0.5 - d, 0.0, 1.0));
  }
  c *= vec4(vColor.rgb * vColor.a, vColor.a);
  float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(luma), vFill.z);
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

const char* meshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec3 aDrift;
uniform mat4 uViewProjection;
uniform float uTime;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  // A drifting shape wanders on a loop of its own: reach, pace (radians a second) and phase. Still shapes, most
  // of the world, skip the sines.
  if (aDrift.x > 0.0) {
    float turn = uTime * aDrift.y;
    world.xyz += aDrift.x * vec3(sin(turn + aDrift.z), 0.4 * sin(0.7 * turn + 1.3 * aDrift.z), cos(0.9 * turn + aDrift.z));
  }
  vWorld = world.xyz;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Flat faces: the normal comes from the screen-space slope of the world position.
const char* meshFragment = R"(precision highp float;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  float light = 0.6 + 0.4 * max(dot(n, uToLight), 0.0);
  vec3 rgb = vColor.rgb * light;
  fragColor = vec4(rgb * vColor.a, vColor.a);
}
)";

// Trail corners arrive in world space, so no model matrix is applied.
const char* trailVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* trailFragment = R"(precision highp float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

}  // namespace

const std::vector<ShaderSource>& shaderSources() {
  // Built on the first call and kept until the process ends, so references handed out by
  // shaderSource stay valid.
  static const std::vector<ShaderSource> sources = {
      {"interface", interfaceVertex, interfaceFragment},
      {"mesh", meshVertex, meshFragment},
      {"trail", trailVertex, trailFragment},
  };
  return sources;
}

const ShaderSource& shaderSource(const std::string& name) {
  for (const ShaderSource& s : shaderSources())
    if (name == s.name) return s;
  throw std::logic_error("no shader named " + name);
}

std::string withDialect(const char* body, GlDialect dialect) {
  // GLSL accepts only blanks and comments ahead of the version line, so it has to lead the text.
  const std::string_view header = dialect == GlDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
  return std::string(header) + body;
}

}  // namespace rc
