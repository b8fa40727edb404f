/*
 * Runs a reusable tap marker: Anim resets it, and onFrame grows and fades it, then deactivates the
 * object instead of destroying it. Anim does not activate the object, so its caller has to.
 */
#include "boost/TapImage.h"

#include "boost/TrafficSpeed.h"

namespace {
constexpr float lifetime = 0.4f;
constexpr float startSize = 75.0f;
constexpr float growth = 100.0f;
}  // namespace

float TapImage::sizeFactor() const { return (gc->trafficPace().speed * 0.5f + 1.0f) * 0.5f; }

void TapImage::Activate() {
  image = get<rc::Image>();
  rt = get<rc::RectTransform>();
  activated = true;
}

void TapImage::Anim() {
  if (!activated) Activate();
  tapAnimFloat = 0.0f;
  const float size = startSize * sizeFactor();
  rt->sizeDelta = {size, size};
  image->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

void TapImage::onFrame(float dt) {
  if (!activated) Activate();
  tapAnimFloat += dt;
  if (tapAnimFloat < lifetime) {
    // The speed is read afresh each frame. At rest, 0.2 s in, the side is (75 + 50) * 0.5 = 62.5.
    const float size = (startSize + growth * tapAnimFloat / lifetime) * sizeFactor();
    rt->sizeDelta = {size, size};
    image->color = {1.0f, 1.0f, 1.0f, 1.0f - tapAnimFloat / lifetime};
  } else {
    tapAnimFloat = 0.0f;
    object().setActive(false);
  }
}
