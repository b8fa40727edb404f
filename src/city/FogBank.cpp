#include "city/FogBank.h"
#include "city/MeshPiece.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/render/RenderComponents.h"

namespace {

using Shape = rc::MeshRenderer::Shape;

// The most a building rises above its lot's height: a tower's antenna.
constexpr float roofExtra = 2.2f;
constexpr float headroom = 0.8f;
// Puffs sit this far apart on the cover's faces, each pushed about by up to a third of it, so no rows show;
// the smallest puff still overlaps its neighbours, so no piece of a flat face shows between them.
constexpr float puffPitch = 3.2f;
constexpr float smallestPuff = 2.4f;
constexpr float largestPuff = 3.6f;
// How far a puff strays from its place as it drifts, and the seconds of the slowest puff's loop.
constexpr float puffReach = 0.45f;
constexpr float slowestLoop = 24.0f;

// A stable value in [0, 1) per puff and draw, so the bank is uneven but the same every run.
float jitter(int i, int draw) {
  const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(draw) * 78.233f + 4.1414f) * 43758.547f;
  return v - std::floor(v);
}

// White with a touch of blue, from shaded to bright. Above one, so the light's shading mostly saturates and the
// facets of a puff melt into a soft glow; the darker puffs keep some shade, which gives the bank its depth.
glm::vec4 puffTone(float brightness) {
  const float v = 1.3f + 0.36f * brightness;
  return {v * 0.965f, v * 0.98f, v, 1.0f};
}

void puff(rc::Scene& scene, rc::Object& bank, glm::vec3 at, int& count) {
  const float radius = smallestPuff + (largestPuff - smallestPuff) * jitter(count, 3);
  // Never up into the camera's near plane at the nearest zoom.
  at.y = std::min(at.y, fogCeiling - radius);
  rc::Object& p = piece(scene, bank, "Puff", Shape::Sphere, at, glm::vec3(radius * 2.0f), puffTone(jitter(count, 4)));
  // Each puff on a loop of its own pace and phase, so the bank never moves as one; only the drawing drifts.
  const float n = static_cast<float>(count + 1);
  rc::MeshRenderer& mesh = *p.get<rc::MeshRenderer>();
  mesh.drift.reach = puffReach;
  mesh.drift.loop = slowestLoop / (1.0f + 0.6f * std::fmod(n * 0.618034f, 1.0f));
  mesh.drift.phase = n * 2.399963f;
  mesh.facade.kind = rc::MeshRenderer::Facade::Kind::Cloud;
  ++count;
}

// Puffs over one upright face of the cover from a to b, tier above tier up to its top.
void puffWall(rc::Scene& scene, rc::Object& bank, glm::vec2 a, glm::vec2 b, float top, int& count) {
  const float length = glm::distance(a, b);
  const glm::vec2 along = (b - a) / std::max(length, 1e-4f), out(along.y, -along.x);
  const int across = std::max(1, static_cast<int>(std::ceil(length / puffPitch)));
  const int tiers = std::max(1, static_cast<int>(std::ceil(top / puffPitch)));
  for (int t = 0; t <= tiers; ++t)
    for (int i = 0; i <= across; ++i) {
      const float shift = (jitter(count, 0) - 0.5f) * puffPitch * 0.66f;
      const glm::vec2 p = a + along * std::clamp(static_cast<float>(i) * length / across + shift, 0.0f, length) +
                          out * (jitter(count, 1) - 0.3f) * 0.8f;
      const float y = std::clamp(top * static_cast<float>(t) / tiers + (jitter(count, 2) - 0.5f) * puffPitch * 0.5f,
                                 0.4f, top);
      puff(scene, bank, {p.x, y, p.y}, count);
    }
}

// Puffs over the cover's top, on a grid pushed about cell by cell.
void puffTop(rc::Scene& scene, rc::Object& bank, glm::vec2 lo, glm::vec2 hi, float top, int& count) {
  const glm::vec2 extent = hi - lo;
  const int nx = std::max(1, static_cast<int>(std::ceil(extent.x / puffPitch)));
  const int nz = std::max(1, static_cast<int>(std::ceil(extent.y / puffPitch)));
  for (int i = 0; i <= nx; ++i)
    for (int j = 0; j <= nz; ++j) {
      const glm::vec2 cell(static_cast<float>(i) / nx, static_cast<float>(j) / nz);
      const glm::vec2 shift = (glm::vec2(jitter(count, 0), jitter(count, 1)) - 0.5f) * puffPitch * 0.66f;
      const glm::vec2 p = glm::clamp(lo + extent * cell + shift, lo, hi);
      puff(scene, bank, {p.x, top - 0.4f + jitter(count, 2) * 0.8f, p.y}, count);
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
  // The opaque core hides the level; the puffs over every face of it make it a cloud instead of a slab.
  rc::Object& cover = piece(scene, bank, "Cover", Shape::Box, {centre.x, top / 2.0f, centre.y},
                            {extent.x, top, extent.y}, puffTone(0.6f));
  // A box as far as the puffs reach, so a pickup is never dropped where the cloud hides it.
  cover.tag = cloudTag;
  auto& reach = cover.add<rc::BoxCollider>();
  const float puffsOut = largestPuff + 0.6f;
  reach.center = {0.0f, puffsOut / 2.0f, 0.0f};
  reach.size = {extent.x + 2.0f * puffsOut, top + puffsOut, extent.y + 2.0f * puffsOut};
  int count = 0;
  const glm::vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (int side = 0; side < 4; ++side) puffWall(scene, bank, corners[side], corners[(side + 1) % 4], top, count);
  puffTop(scene, bank, lo, hi, top, count);
  return bank;
}
