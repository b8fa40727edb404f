#include "city/FogBank.h"
#include "city/MeshPiece.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderComponents.h"

namespace {

using Shape = rc::MeshRenderer::Shape;

// The most a building rises above its lot's height: a tower's antenna.
constexpr float roofExtra = 2.2f;
constexpr float headroom = 0.8f;
// Puffs spread along the edges this far apart.
constexpr float puffPitch = 3.0f;

// A stable value in [0, 1) per puff, so the edge is uneven but the same every run.
float jitter(int i) {
  const float v = std::sin(static_cast<float>(i) * 12.9898f + 4.1414f) * 43758.547f;
  return v - std::floor(v);
}

void puff(rc::Scene& scene, rc::Object& bank, glm::vec3 at, float radius, int i) {
  static const glm::vec4 tones[] = {rgb(247, 249, 252), rgb(233, 238, 245), rgb(240, 244, 249)};
  piece(scene, bank, "Puff", Shape::Sphere, at, glm::vec3(radius * 2.0f), tones[i % 3]);
}

// Puffs along the segment a-b at height y, radii between lo and hi, kept under the ceiling.
void puffRow(rc::Scene& scene, rc::Object& bank, glm::vec2 a, glm::vec2 b, float y, float lo, float hi, int& count) {
  const float length = glm::distance(a, b);
  const int n = std::max(1, static_cast<int>(std::ceil(length / puffPitch)));
  for (int i = 0; i <= n; ++i) {
    const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(n));
    const float radius = lo + (hi - lo) * jitter(count);
    const float centre = std::min(y, fogCeiling - radius);
    puff(scene, bank, {p.x, centre, p.y}, radius, count++);
  }
}

}  // namespace

float fogTop(const LevelFile& file) {
  float tallest = 0.0f;
  for (const LevelLot& lot : file.lots) tallest = std::max(tallest, lot.height);
  return std::min(tallest + roofExtra + headroom, fogCeiling - 1.5f);
}

rc::Object& buildFogBank(rc::Scene& scene, const std::string& name, const LevelFile& file) {
  rc::Object& bank = scene.spawn(name);
  const glm::vec2 lo = file.groundMin - glm::vec2(0.5f), hi = file.groundMax + glm::vec2(0.5f);
  const glm::vec2 centre = (lo + hi) * 0.5f, extent = hi - lo;
  const float top = fogTop(file);
  piece(scene, bank, "Cover", Shape::Box, {centre.x, top / 2.0f, centre.y}, {extent.x, top, extent.y},
        rgb(238, 242, 247));
  // Round puffs break the cover's edges, top and foot, so it reads as a cloud bank rather than a block.
  int count = 0;
  const glm::vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (int side = 0; side < 4; ++side) {
    const glm::vec2 a = corners[side], b = corners[(side + 1) % 4];
    puffRow(scene, bank, a, b, top - 0.4f, 1.4f, 2.4f, count);
    puffRow(scene, bank, a, b, 0.6f, 1.2f, 2.2f, count);
  }
  for (float z = lo.y + 4.0f; z < hi.y - 2.0f; z += 7.0f)
    puffRow(scene, bank, {lo.x + 4.0f, z}, {hi.x - 4.0f, z}, top - 0.8f, 1.5f, 2.5f, count);
  return bank;
}
