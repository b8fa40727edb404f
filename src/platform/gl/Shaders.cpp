/*
 * Keeps the GLSL bodies of the renderer's programs and hands them out by name. shaderSources pairs
 * vertex and fragment bodies into a table, shaderSource searches it, and withDialect puts the
 * version line in front for the context at hand. The mesh, detailed mesh and shadow vertex bodies
 * use aPosition and the model columns without declaring them, because the table joins
 * instanceInputs in front. Colours leave the fragment stages already multiplied by their alpha,
 * except for clouds, whose alpha is a coverage.
 */
#include "platform/gl/Shaders.h"

#include <stdexcept>
#include <string_view>

namespace rc {

namespace {

// Maps pixels to clip space: on a screen 1920 wide, x = 480 becomes 480 / 1920 * 2 - 1 = -0.5.
// Depth passes through unchanged with w = 1, so it must arrive normalised. The attribute slots
// follow the field order of QuadBatch::Vertex, and a change to one needs the other. Shape and fill
// are flat because they hold for the whole quad, while the local position is interpolated: the
// fragment stage measures the rounded corners and the fill from it. A radial fill starts at the +y
// axis and turns toward +x, so an amount of 0.25 keeps the quarter between them.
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

// What every instanced mesh program reads first: the shape's points and its model matrix, one per instance, in
// the attribute slots the world renderer binds.
const char* instanceInputs = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
)";

const char* plainMeshVertex = R"(layout(location = 5) in vec4 aColor;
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

// Plain frames: flat faces, whose normal comes from the screen-space slope of the world position.
const char* plainMeshFragment = R"(precision highp float;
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

// Hands the fragment stage what it needs to paint walls without textures. The column lengths of
// the model matrix give the shape's world size along its own axes, even when it is turned. The
// seed is the instance's placed x and z, taken before any drift, so a building keeps its pattern
// of lit windows. The facade holds bay width, storey height and kind: 2 is a curtain wall, 3
// leaves walls bare, 4 is a cloud, and others are houses. Width and height divide, so painted
// walls need them above zero. A wall 10 wide with bays of 3 gets floor(3.33 + 0.5) = 3 bays.
const char* detailedMeshVertex = R"(layout(location = 5) in vec4 aColor;
layout(location = 6) in vec3 aDrift;
layout(location = 7) in vec3 aFacade;
uniform mat4 uViewProjection;
uniform float uTime;
out vec3 vWorld;
out vec4 vColor;
out vec3 vLocal;
flat out vec3 vScale;
flat out vec3 vFacade;
flat out vec2 vSeed;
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
  vLocal = aPosition;
  vScale = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
  vFacade = aFacade;
  vSeed = aModel3.xz;
  gl_Position = uViewProjection * world;
}
)";

// Painted shapes of detailed frames: flat faces as the plain program has them, with the facades' windows, doors
// and roof parts and a soft darkening of walls toward the ground; and clouds shaded round.
const char* detailedMeshFragment = R"(precision highp float;
in vec3 vWorld;
in vec4 vColor;
in vec3 vLocal;
flat in vec3 vScale;
flat in vec3 vFacade;
flat in vec2 vSeed;
uniform vec3 uEye;
uniform vec3 uToLight;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.547); }

// 1 inside [lo, hi] on both axes, with edges smoothed over one pixel's worth of t.
float inside(vec2 t, vec2 lo, vec2 hi, vec2 pixel) {
  vec2 a = smoothstep(lo - pixel, lo + pixel, t) * (1.0 - smoothstep(hi - pixel, hi + pixel, t));
  return a.x * a.y;
}

// The roof: a rim of parapet round the edge and a plant box off its centre.
vec3 roof(vec3 rgb) {
  vec2 p = vLocal.xz * vScale.xz, halfSize = 0.5 * vScale.xz;
  float edge = min(halfSize.x - abs(p.x), halfSize.y - abs(p.y));
  vec2 pixel = fwidth(p);
  float rim = 1.0 - smoothstep(0.18 - pixel.x, 0.18 + pixel.x, edge);
  vec2 spot = (vec2(hash(vSeed), hash(vSeed + 7.0)) - 0.5) * halfSize;
  float plant = inside(p - spot, -0.22 * halfSize, 0.22 * halfSize, pixel);
  rgb = mix(rgb * 0.86, rgb * 1.08, rim);
  return mix(rgb, vec3(0.55, 0.57, 0.6), plant * step(1.2, min(halfSize.x, halfSize.y)));
}

vec3 facade(vec3 rgb) {
  int kind = int(vFacade.z + 0.5);
  if (vLocal.y > 0.499) return roof(rgb);
  if (kind == 3 || vLocal.y < -0.499) return rgb;
  // Along the face: across its width u and up its height h, in world units.
  bool acrossX = abs(abs(vLocal.x) - 0.5) < 0.002;
  float width = acrossX ? vScale.z : vScale.x;
  float u = (acrossX ? vLocal.z : vLocal.x) * width + 0.5 * width;
  float h = (vLocal.y + 0.5) * vScale.y;
  float bays = max(1.0, floor(width / vFacade.x + 0.5));
  vec2 cell = vec2(u / width * bays, h / vFacade.y);
  vec2 pixel = fwidth(cell);
  // Windows fade into the wall once a cell is a few pixels small, so far views stay calm and cheap.
  float near = 1.0 - smoothstep(0.18, 0.4, max(pixel.x, pixel.y));
  if (near <= 0.0) return rgb;
  vec2 index = floor(cell), t = fract(cell);
  float face = acrossX ? sign(vLocal.x) : 2.0 * sign(vLocal.z);
  float lit = hash(index + vSeed * 3.1 + face);
  if (kind == 2) {
    // Curtain wall: wide panes between thin mullions, a darker floor slab at each level.
    float pane = inside(t, vec2(0.06, 0.16), vec2(0.94, 0.92), pixel);
    vec3 glass = mix(rgb * 0.62, vec3(0.78, 0.86, 0.92), 0.25 * t.y);
    glass = mix(glass, vec3(1.0, 0.9, 0.62), step(0.86, lit) * 0.7);
    return mix(rgb * 0.78, mix(rgb * 0.78, glass, pane), near) ;
  }
  // A house: one window a bay, a door in the middle bay of the ground floor.
  bool door = index.y < 0.5 && abs(index.x - floor(bays * 0.5)) < 0.5 && face < 0.0;
  float open = door ? inside(t, vec2(0.3, 0.0), vec2(0.7, 0.72), pixel)
                    : inside(t, vec2(0.28, 0.38), vec2(0.72, 0.8), pixel);
  vec3 pane = door ? vec3(0.42, 0.27, 0.18) : mix(vec3(0.3, 0.38, 0.46), vec3(0.98, 0.88, 0.6), step(0.8, lit));
  float frame = door ? 0.0 : inside(t, vec2(0.24, 0.33), vec2(0.76, 0.84), pixel) - open;
  rgb = mix(rgb, vec3(0.96), frame * near);
  return mix(rgb, pane, open * near);
}

void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  if (int(vFacade.z + 0.5) == 4) {
    // A puff of cloud: shaded by its round normal, so no facet shows; where it turns away from the eye its rim
    // thins into the samples of the pixel, a soft edge instead of a polygon's outline.
    vec3 round = normalize(vLocal);
    float light = 0.6 + 0.4 * max(dot(round, uToLight), 0.0);
    float facing = dot(round, normalize(uEye - vWorld));
    float cover = smoothstep(0.02, 0.42, facing);
    fragColor = vec4(vColor.rgb * light, cover);
    return;
  }
  float light = 0.6 + 0.4 * max(dot(n, uToLight), 0.0);
  vec3 rgb = vColor.rgb;
  rgb = facade(rgb);
  // Walls take less light low down, where the street and the buildings round them shade it.
  if (abs(n.y) < 0.5) light *= mix(0.8, 1.0, smoothstep(0.0, 3.5, vWorld.y));
  fragColor = vec4(rgb * light * vColor.a, vColor.a);
}
)";

// Shadows: each point of a shape laid along the sun's ray onto the plane of the shadows, one dark wash.
const char* shadowVertex = R"(uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform float uShadowHeight;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  float lift = max(world.y - uShadowHeight, 0.0);
  world.xz -= uToLight.xz * (lift / uToLight.y);
  world.y = uShadowHeight;
  gl_Position = uViewProjection * world;
}
)";

// The vertex stage has already slid each point along the light: with uToLight (0.6, 0.8, 0) a
// point 4 above the plane moves 0.6 * 4 / 0.8 = 3 units toward -x. That division needs the light
// above the horizon. Here the colour and its alpha are scaled together, giving an alpha of 0.3, so
// a premultiplied blend leaves 70% of the ground's colour. A pixel blended twice would keep only
// 49%, so an even shade needs each pixel covered once.
const char* shadowFragment = R"(precision highp float;
out vec4 fragColor;
void main() { fragColor = vec4(0.05, 0.07, 0.14, 1.0) * 0.3; }
)";

// Trail points arrive in world space, so there is no model matrix and instanceInputs is not joined
// in front. Slot 1 is therefore the colour here, where the mesh programs have a model column, and
// the two vertex layouts cannot be swapped.
const char* trailVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The alpha is multiplied in after interpolation, so vertex colours stay straight: (1, 0.5, 0,
// 0.5) leaves as (0.5, 0.25, 0, 0.5). No light is applied.
const char* trailFragment = R"(precision highp float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

}  // namespace

// The table is built on the first call and lives until the program ends, so references into it
// stay valid.
const std::vector<ShaderSource>& shaderSources() {
  // The std::string around instanceInputs makes the plus join text, as two character pointers
  // cannot be added. The inputs must come first, since GLSL needs a declaration before its use.
  static const std::vector<ShaderSource> sources = {
      {"interface", interfaceVertex, interfaceFragment},
      {"mesh", std::string(instanceInputs) + plainMeshVertex, plainMeshFragment},
      {"detailedMesh", std::string(instanceInputs) + detailedMeshVertex, detailedMeshFragment},
      {"shadow", std::string(instanceInputs) + shadowVertex, shadowFragment},
      {"trail", trailVertex, trailFragment},
  };
  return sources;
}

// Compares the text of the names, case included, and returns a reference into the static table
// rather than a copy.
const ShaderSource& shaderSource(const std::string& name) {
  for (const ShaderSource& s : shaderSources())
    if (name == s.name) return s;
  throw std::logic_error("no shader named " + name);
}

// GLSL wants the version line before anything but blanks and comments, so it cannot follow part of
// a body. The fragment bodies set a float precision themselves because ES has no default there;
// desktop GLSL accepts the line as well.
std::string withDialect(std::string_view body, GlDialect dialect) {
  const std::string_view header = dialect == GlDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
  return std::string(header) + std::string(body);
}

}  // namespace rc
