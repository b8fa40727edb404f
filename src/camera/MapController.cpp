/*
 * Turns a pan position, a zoom and a level position into the place of the camera's object. Drags
 * move the pan directly, while zoom and level requests set up glides that onFrame advances before
 * it fits the lens and places the camera. Recalculate blends the framing fields from the level
 * position, and UpdateCamPos combines them with pan and zoom, so the blend has to come first. The
 * first zoom request is special: until its glide ends, canZoom stays false and further requests
 * are dropped.
 */
#include "camera/MapController.h"

#include <algorithm>
#include <cmath>
#include "camera/MapHost.h"
#include "effects/ButtonPop.h"
#include "effects/HalfSmooth.h"
#include "platform/core/AppContext.h"
#include "platform/physics/Camera.h"
#include "platform/ui/Canvas.h"

namespace {

// One framing value for the suburb, the center and the metropolis.
struct Framing {
  float suburb, center, metropolis;
};
// The min values place the camera at zoom 0 and the max values at zoom 1; the delta values are the
// pan's span at zoom 0.
constexpr Framing minXs{-26.5f, -27.7f, -36.62f};
constexpr Framing maxXs{-43.7f, -49.6f, -60.9f};
constexpr Framing deltaXs{34.5f, 36.0f, 61.55f};
constexpr Framing maxYs{123.4f, 148.2f, 201.2f};
constexpr Framing minZs{-31.1f, -39.1f, -44.4f};
constexpr Framing maxZs{-76.3f, -91.5f, -119.2f};
constexpr Framing deltaZs{22.17f, 40.63f, 62.5f};
constexpr Framing deltaCams{0.0f, 65.0f, 145.0f};
constexpr Framing centerXs{0.6f, 0.27f, 0.55f};
constexpr Framing centerZs{0.673f, 0.42f, 0.59f};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// At t 0.75 the second half is 2 * 0.25 = 0.5 through, so the result lies midway between y and z.
float MapController::LerpThree(float x, float y, float z, float t) {
  if (t < 0.5f) return x + (y - x) * clamp01(2.0f * t);
  return y + (z - y) * clamp01(2.0f * (t - 0.5f));
}

void MapController::onStart() {
  gc = get<MapHost>();
  mapY = 1.0f;
  mapX = centerX = 0.6f;
  mapZ = centerZ = 0.673f;
  begining = true;
  canZoom = false;
  // Needs begining already set: the request then takes the first-zoom branch and heads for the
  // nearest view.
  if (gc->tutorialRunning()) Zoom(true, -1.0f);
  inertia = glm::vec2(0.0f);
  levelChangeAnimFloat = static_cast<float>(gc->lastOpenedLevel()) * 0.5f;
  Recalculate();
  FrameView();
  UpdateCamPos();
}

void MapController::onFrame(float dt) {
  // Fully out, the pan has no effect on the position, so this reset causes no jump and the next
  // zoom-in heads for the level's centre.
  if (mapY >= 1.0f) {
    mapX = centerX;
    mapZ = centerZ;
  }
  if (levelChangeAnimBool) LevelChangeAnim(dt);
  if (camChangeBool) CamAnim(dt);
  mapX = softEdge(mapX);
  mapZ = softEdge(mapZ);
  if (inertAnimBool) InertAnim(dt);
  FrameView();
  UpdateCamPos();
}

float MapController::softEdge(float value) {
  // Per frame, not per second: the pull is the same at any frame rate.
  if (value < 0.0f) value += (0.0f - value) * 0.02f * 7.0f;
  // A coordinate of 1.1 loses 0.1 * 0.14 and becomes 1.086.
  if (value > 1.0f) value += (value - 1.0f) * -0.02f * 7.0f;
  return value;
}

void MapController::DragMap(glm::vec2 drag) {
  // Tests the zoom's target, not mapY, so drags are already ignored while the view is still
  // gliding out.
  if (camChangeFloatCurrent == 1.0f) return;
  // The pan's span shrinks as the view moves out, so steps grow from 1x at zoom 0 to 5x near zoom
  // 1.
  const float k = mapY * 4.0f + 1.0f;
  inertAnimBool = false;
  const glm::vec2 step = drag * k;
  inertiaInt += 1;
  inertia += step;
  mapX += step.x;
  mapZ += step.y;
}

void MapController::Inert() {
  // Without a recorded step there is no mean to take, and the divisions below would be by zero.
  if (inertiaInt < 1) return;
  startInertiaX = inertia.x / static_cast<float>(inertiaInt);
  startInertiaZ = inertia.y / static_cast<float>(inertiaInt);
  inertAnimFloat = 0.0f;
  inertAnimBool = true;
  inertiaInt = 0;
  inertia = glm::vec2(0.0f);
}

void MapController::InertAnim(float dt) {
  inertAnimFloat += dt;
  if (inertAnimFloat < 1.0f) {
    // The push fades linearly: at 0.5 s a call adds a quarter of the mean drag step.
    mapX += startInertiaX * 0.5f * (1.0f - inertAnimFloat);
    mapZ += startInertiaZ * 0.5f * (1.0f - inertAnimFloat);
  } else {
    inertAnimBool = false;
  }
}

void MapController::ZoomButton(bool zoomIn) { Zoom(zoomIn, -1.0f); }

void MapController::Zoom(bool zoomIn, float current) {
  if (gc) gc->LightTap();
  if (!canZoom && !begining) return;
  camChangeBool = true;
  camChangeFloat = 0.0f;
  camChangeFloatStart = mapY;
  // The first request ignores both arguments and goes to zoom 0.
  if (begining) {
    begining = false;
    camSpeed = 0.25f;
    camChangeFloatCurrent = 0.0f;
  } else if (current >= 0.0f) {
    camSpeed = 0.1f;
    camChangeFloatCurrent = current;
  } else {
    camSpeed = 1.0f;
    // Steps from the target rather than from mapY, so quick presses add up: two zoom-ins from 1
    // aim at 0.5 even in mid-glide.
    camChangeFloatCurrent = clamp01(camChangeFloatCurrent + (zoomIn ? -0.25f : 0.25f));
  }
}

void MapController::PinchStart() { pinchFrom = camChangeFloatCurrent; }

void MapController::Pinch(float spread) {
  if (begining) return Zoom(true, -1.0f);
  if (!canZoom) return;
  const float fromHeight = minY + pinchFrom * (maxY - minY);
  // In the suburb, a pinch from zoom 1 with spread 2 halves the height from 123.4 to 61.7, which
  // gives a target of about 0.35.
  const float height = fromHeight / std::max(spread, 0.01f);
  const float target = clamp01((height - minY) / std::max(maxY - minY, 0.01f));
  // An unchanged target must not restart the glide that is already heading there.
  if (target == camChangeFloatCurrent) return;
  camChangeBool = true;
  camChangeFloat = 0.0f;
  camChangeFloatStart = mapY;
  camSpeed = 1.0f;
  camChangeFloatCurrent = target;
}

void MapController::PanAsked() {
  if (camChangeFloatCurrent != 1.0f || !canZoom || !ZoomButton1 || !ZoomButton1->activeInHierarchy()) return;
  if (auto* pop = ZoomButton1->get<ButtonPop>()) pop->Pulse();
}

void MapController::CamAnim(float dt) {
  // At camSpeed 1 the glide takes 1 / 1.5 = 0.67 s, at 0.25 about 2.7 s and at 0.1 about 6.7 s.
  camChangeFloat += dt * 1.5f * camSpeed;
  if (camChangeFloat >= 1.0f) {
    if (camSpeed <= 0.1f) {
      if (ZoomButton1 && !ZoomButton1->activeSelf()) ZoomButton1->setActive(true);
      if (ZoomButton2 && !ZoomButton2->activeSelf()) ZoomButton2->setActive(true);
    }
    canZoom = true;
    camChangeBool = false;
  }
  mapY = HalfSmooth(camChangeFloatStart, camChangeFloatCurrent, camChangeFloat);
  UpdateCamPos();
}

void MapController::LevelChangeAnimate(float to) {
  // Starts from the current position, so a request in mid-glide carries on without a jump.
  levelChangeAnimFloatFrom = levelChangeAnimFloat;
  levelChangeAnimFloatTo = to * 0.5f;
  const float d = std::abs(levelChangeAnimFloatFrom - levelChangeAnimFloatTo);
  // One level is a distance of 0.5 and gives the full length of 1. An equal level gives length 0,
  // and LevelChangeAnim then stops before dividing by it.
  levelChangeAnimFloat2 = d < 0.5f ? 2.0f * d : 1.0f;
  levelChangeAnimFloat1 = 0.0f;
  levelChangeAnimBool = true;
}

void MapController::LevelChangeAnim(float dt) {
  levelChangeAnimFloat1 += dt * 1.3f;
  if (levelChangeAnimFloat1 < levelChangeAnimFloat2) {
    const float s = clamp01(levelChangeAnimFloat1 / levelChangeAnimFloat2);
    const float e = 3.0f * s * s - 2.0f * s * s * s;
    levelChangeAnimFloat = levelChangeAnimFloatFrom * (1.0f - e) + levelChangeAnimFloatTo * e;
    Recalculate();
  } else {
    levelChangeAnimBool = false;
  }
}

void MapController::Recalculate() {
  const float t = levelChangeAnimFloat;
  auto lerp = [t](const Framing& f) { return LerpThree(f.suburb, f.center, f.metropolis, t); };
  minX = lerp(minXs);
  maxX = lerp(maxXs);
  deltaX = lerp(deltaXs);
  maxY = lerp(maxYs);
  minZ = lerp(minZs);
  maxZ = lerp(maxZs);
  deltaZ = lerp(deltaZs);
  deltaCam = lerp(deltaCams);
  centerX = lerp(centerXs);
  centerZ = lerp(centerZs);
}

void MapController::UpdateCamPos() {
  const float c = clamp01(mapY);
  // In the suburb at zoom 0 with mapX 0.6, x is 34.5 * 0.6 - 26.5 = -5.8; at zoom 1 the pan term
  // vanishes and x is -43.7.
  const float x = deltaCam + (deltaX + (0.0f - deltaX) * c) * mapX + minX + c * (maxX - minX);
  const float y = minY + c * (maxY - minY);
  const float z = (deltaZ + (0.0f - deltaZ) * c) * mapZ + minZ + c * (maxZ - minZ);
  transform().localPosition = {x, y, z};
}

void MapController::FrameView() {
  const glm::ivec2 screen = app().screenSize;
  // Stored even without a camera on this object, since the map surface reads framedWidth from it
  // for its pan scale.
  lens = frameView(screen, rc::Canvas::unitsPerPixel(screen), column);
  if (auto* camera = get<rc::Camera>()) {
    camera->fieldOfView = lens.fieldOfView;
    camera->lensShift = lens.shift;
    camera->viewportMin = lens.viewportMin;
    camera->viewportMax = lens.viewportMax;
  }
}
