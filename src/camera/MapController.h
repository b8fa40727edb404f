#pragma once
// The camera rig: places the main camera from pan, zoom and level controls, with glides and soft edges.
#include <glm/glm.hpp>
#include "camera/ViewFraming.h"
#include "platform/core/Component.h"

class MapHost;

class MapController : public rc::Component {
public:
  // The game on the same object, which takes the taps and says where the rig starts.
  MapHost* gc = nullptr;
  // The zoom-in and zoom-out buttons; shown again at the end of a slow zoom glide.
  rc::Object* ZoomButton1 = nullptr;
  rc::Object* ZoomButton2 = nullptr;
  // A zoom glide runs.
  bool camChangeBool = false;
  // Zoom: 0 nearest, 1 farthest.
  float mapY = 0.0f;
  // Progress of the zoom glide, 0 to 1; the zoom it began at; its target.
  float camChangeFloat = 0.0f;
  float camChangeFloatStart = 0.0f;
  float camChangeFloatCurrent = 1.0f;
  // Framing of the current level.
  float minX = 0.0f, maxX = 0.0f, deltaX = 0.0f, minY = 29.13f, maxY = 0.0f, minZ = 0.0f, maxZ = 0.0f, deltaZ = 0.0f,
        deltaCam = 0.0f;
  // No zoom has been asked for yet.
  bool begining = true;
  // The first zoom glide has ended.
  bool canZoom = false;
  // Pan position; may leave 0..1 while dragging.
  float mapX = 0.0f;
  float mapZ = 0.0f;
  // Mean drag step at the release: the release glide's starting step.
  float startInertiaX = 0.0f;
  float startInertiaZ = 0.0f;
  // Sum and count of the pan steps of the current drag.
  glm::vec2 inertia{0.0f};
  int inertiaInt = 0;
  // Pan position used while fully zoomed out.
  float centerX = 0.0f;
  float centerZ = 0.0f;
  // The release glide runs; its elapsed seconds.
  bool inertAnimBool = false;
  float inertAnimFloat = 0.0f;
  // The level glide runs; the level position (0 suburb, 0.5 center, 1 metropolis).
  bool levelChangeAnimBool = false;
  float levelChangeAnimFloat = 0.0f;
  // Counter and length of the level glide, and its ends.
  float levelChangeAnimFloat1 = 0.0f;
  float levelChangeAnimFloat2 = 0.0f;
  float levelChangeAnimFloatFrom = 0.0f;
  float levelChangeAnimFloatTo = 0.0f;
  // Speed factor of the current zoom glide.
  float camSpeed = 1.0f;
  // The zoom target when the current pinch began.
  float pinchFrom = 1.0f;
  // The interface column the city keeps clear of; set by the scene.
  InterfaceColumn column;
  // The lens for the window as it was at the last frame.
  ViewLens lens;

  // Centres the view over the last opened level, fully out; the tutorial zooms in at once.
  void onStart() override;
  // Centring, the level and zoom glides, soft edges, the release glide, then the camera position.
  void onFrame(float dt) override;

  // One pan step from the map surface.
  void DragMap(glm::vec2 drag);
  // The drag has ended: starts the release glide from the mean step.
  void Inert();
  // A zoom button: one step in or out.
  void ZoomButton(bool zoomIn);
  // A zoom request: current below 0 is one step, otherwise a slow glide to that zoom.
  void Zoom(bool zoomIn, float current);
  // A pinch began: it zooms from the target of now.
  void PinchStart();
  // The pinch's fingers are spread times as far apart as at its start: the target becomes the zoom whose camera
  // height is the start's over the spread, so the city follows the fingers, within the zoom's limits and gliding
  // there as a button's step does. The first pinch, as any first request, starts the first zoom.
  void Pinch(float spread);
  // A drag began. Fully out the whole level is in view and there is nothing to pan to, so the view stays put and
  // the zoom-in button pops to say where panning starts.
  void PanAsked();
  // Glides to city level to (0, 1 or 2).
  void LevelChangeAnimate(float to);

  // Framing fields from the level position.
  void Recalculate();
  // Places the camera's object from pan, zoom and framing.
  void UpdateCamPos();
  // Fits the camera's lens to the window's size, so a resize re-frames the city.
  void FrameView();
  // One step of the release glide.
  void InertAnim(float dt);
  // One step of the zoom glide.
  void CamAnim(float dt);
  // One step of the level glide.
  void LevelChangeAnim(float dt);
  // Blends the three levels' values: x at t 0, y at 0.5, z at 1.
  static float LerpThree(float x, float y, float z, float t);

private:
  // Pulls a pan coordinate back by 14 % of its overshoot.
  static float softEdge(float value);
};
