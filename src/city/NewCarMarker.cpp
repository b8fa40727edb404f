/*
 * Watches the parent car's opened flag and, when it turns true between two frames, runs a
 * countdown during which the ring and arrow are shown, scaled and animated. Without a parent car
 * it stays hidden.
 */
#include "city/NewCarMarker.h"

#include <algorithm>
#include <cmath>

#include "city/Car.h"
#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"

namespace {

// The ring's radius and the arrow's height over the ground, in the car's own units.
constexpr float ringRadius = 0.9f;
constexpr float arrowHeight = 1.6f;

}  // namespace

void NewCarMarker::onStart() {
  if (rc::Object* parent = object().parent()) car_ = parent->get<Car>();
  show(false);
}

void NewCarMarker::show(bool shown) {
  // Switches the children and not this object, whose onFrame has to go on watching the car.
  for (size_t i = 0; i < object().childCount(); ++i) object().child(i).setActive(shown);
}

void NewCarMarker::onFrame(float dt) {
  if (!car_) return;
  // The first frame only records the state, as seen_ is still false.
  if (seen_ && car_->opened && !wasOpened_) {
    left = showSeconds;
    show(true);
  }
  wasOpened_ = car_->opened;
  seen_ = true;
  if (left <= 0.0f) return;
  left = std::max(0.0f, left - dt);
  if (left == 0.0f) {
    show(false);
    return;
  }
  // Never smaller on screen than its floor, so it shows fully zoomed out as well as up close.
  float grow = 1.0f;
  if (const rc::Object* eye = scene().mainCamera())
    if (const auto* camera = eye->get<rc::Camera>()) {
      const float depth = glm::dot(transform().position() - eye->transform.position(), eye->transform.forward());
      const float height = static_cast<float>(app().screenSize.y);
      // Pixels per world unit at the mark's depth: window height over the height the camera sees
      // there. The floor of 0.1 keeps the divisor positive at or behind the camera.
      const float perUnit = height / (2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f)) / std::max(depth, 0.1f);
      const float ringPixels = 2.0f * ringRadius * car_->transform().localScale.x * perUnit;
      // In a window 1000 high the floor is 70 pixels, so a ring of 35 is doubled and one of 140
      // keeps its size.
      grow = std::max(1.0f, minScreenShare * height / std::max(ringPixels, 1e-3f));
    }
  const float shown = showSeconds - left;
  const float pulse = 1.0f + 0.12f * std::sin(shown * 6.0f);
  transform().localScale = glm::vec3(grow);
  if (object().childCount() > 0) object().child(0).transform.localScale = glm::vec3(pulse, 1.0f, pulse);
  if (object().childCount() > 1)
    object().child(1).transform.localPosition = {0.0f, arrowHeight + 0.25f * std::abs(std::sin(shown * 4.0f)), 0.0f};
}
