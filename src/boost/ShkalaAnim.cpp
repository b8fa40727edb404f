/*
 * Plays one burst: onStart creates the sparks with random directions, and onFrame places and fades
 * them by elapsed time, then destroys the whole object.
 */
#include "boost/ShkalaAnim.h"

#include <algorithm>
#include <cmath>
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace {
constexpr int sparkCount = 5;
constexpr float lifetime = 0.4f;
constexpr float reach = 35.0f;
}  // namespace

void ShkalaAnim::onStart() {
  rc::Random& random = *app().random;
  for (int i = 0; i < sparkCount; ++i) {
    rc::Object& spark = scene().instantiate(ShalaPrefab, &transform());
    sparks.push_back(spark.get<rc::RectTransform>());
    images.push_back(spark.get<rc::Image>());
    images.back()->color = col;
    const float x = random.range(-1.0f, 1.0f);
    // Puts the direction on the unit circle: x = 0.6 gives y = 0.8, and the next draw picks its
    // sign.
    const float y = std::sqrt(1.0f - x * x);
    dist.emplace_back(x, random.range(0, 2) == 0 ? y : -y);
  }
}

void ShkalaAnim::onFrame(float dt) {
  time += dt;
  if (time >= lifetime) {
    scene().destroy(object());
    return;
  }
  const float p = time / lifetime;
  for (size_t i = 0; i < sparks.size(); ++i) {
    // Halfway, at 0.2 s, a spark is 17.5 units out and half transparent.
    sparks[i]->anchoredPosition = dist[i] * reach * p;
    images[i]->color = {col.r, col.g, col.b, std::clamp(1.0f - p, 0.0f, 1.0f)};
  }
}
