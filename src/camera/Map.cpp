#include "camera/Map.h"

#include <algorithm>
#include <cmath>
#include "camera/MapController.h"
#include "camera/MapHost.h"
#include "platform/core/Scene.h"
#include "rewards/BonusBucks.h"

namespace {

constexpr float rayLength = 500.0f;
// A drag shorter than this in pan units on both axes still counts as a tap.
constexpr float tapSlop = 0.05f;

glm::vec2 rotated(glm::vec2 v, float degrees) {
  const float a = glm::radians(degrees);
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

}  // namespace

void Map::onStart() {
  updateDelta();
  cam = scene().mainCamera()->get<rc::Camera>();
}

void Map::updateDelta() {
  // A landscape window frames the city in the room beside the interface; a drag then pans as far as the same
  // movement across a portrait phone's city would.
  const float framed = mc->lens.framedWidth > 0.0f ? mc->lens.framedWidth : static_cast<float>(app().screenSize.x);
  delta = 0.4f / std::max(framed, 1.0f);
}

void Map::onPointerDown(const rc::PointerEvent& e) {
  updateDelta();
  startPos = e.position;
  ray = cam->screenPointToRay(e.position, app().screenSize);
  hits = rc::raycastAll(scene(), ray, rayLength);
  for (const rc::RayHit& hit : hits) {
    if (hit.tag != "money") continue;
    if (auto* pickup = hit.object->get<BonusBucks>()) pickup->Get(true);
    break;
  }
}

void Map::onPointerUp(const rc::PointerEvent&) { mc->gc->mapTapped(); }

void Map::onBeginDrag(const rc::PointerEvent& e) {
  lastPos = e.position;
  mc->PanAsked();
}

void Map::onDrag(const rc::PointerEvent& e) {
  v = Rotate(lastPos - e.position);
  mc->DragMap(v);
  lastPos = e.position;
}

void Map::onEndDrag(const rc::PointerEvent& e) {
  mc->Inert();
  if (delta * std::abs(startPos.x - e.position.x) < tapSlop && delta * std::abs(startPos.y - e.position.y) < tapSlop)
    mc->gc->mapTapped();
}

void Map::onWheel(const rc::PointerEvent& e) {
  if (e.wheel > 0.0f) mc->ZoomButton(true);
  if (e.wheel < 0.0f) mc->ZoomButton(false);
}

void Map::onBeginPinch(const rc::PinchEvent&) { mc->PinchStart(); }

void Map::onPinch(const rc::PinchEvent& e) { mc->Pinch(e.spread); }

glm::vec2 Map::Rotate(glm::vec2 step) {
  stepForX = rotated(step, -16.0f) * delta;
  stepForZ = rotated(step, -42.0f) * delta;
  return {stepForX.x, stepForZ.y};
}
