/*
 * Creates its icons as children at start, then moves, fades and turns them from one shared
 * progress value until the whole object is removed. The four lists are filled in step, so one
 * index means the same icon in each.
 */
#include "effects/MoneyAnim.h"

#include <algorithm>
#include <cmath>
#include "effects/HalfSmooth.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace {
constexpr int iconCount = 8;
constexpr float lifetime = 0.4f;
constexpr float radius = 35.0f;
}  // namespace

void MoneyAnim::onStart() {
  for (int i = 0; i < iconCount; ++i) {
    rc::Object& icon = scene().instantiate(BucksPrefab, &transform());
    buckses.push_back(icon.get<rc::RectTransform>());
    images.push_back(icon.get<rc::Image>());
  }
  rc::Random& random = *app().random;
  for (int i = 0; i < iconCount; ++i) {
    const float x = random.range(-1.0f, 1.0f);
    // Completes x to a vector of length 1, so the icons all fly equally far: x = 0.6 gives y = 0.8
    // or -0.8.
    float y = std::sqrt(1.0f - x * x);
    if (random.range(0, 2) == 1) y = -y;
    dist.emplace_back(x, y);
    float r = random.range(100.0f, 200.0f);
    if (random.range(0, 2) == 1) r = -r;
    rot.push_back(r);
  }
}

void MoneyAnim::onFrame(float dt) {
  time += dt;
  if (time >= lifetime) {
    scene().destroy(object());
    return;
  }
  const float p = time / lifetime;
  for (size_t i = 0; i < buckses.size(); ++i) {
    buckses[i]->anchoredPosition = {HalfSmooth(0.0f, dist[i].x, p) * radius, HalfSmooth(0.0f, dist[i].y, p) * radius};
    images[i]->color = {1.0f, 1.0f, 1.0f, std::clamp(1.0f - p, 0.0f, 1.0f)};
    // Turns on by half the starting angle, as from 120 to 180 degrees.
    buckses[i]->transform().setLocalEuler({0.0f, 0.0f, HalfSmooth(rot[i], 1.5f * rot[i], p)});
  }
}
