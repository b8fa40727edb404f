#pragma once
// The touch surface over the city: presses collect pickups, drags pan the camera, releases count as speed taps.
#include <glm/glm.hpp>
#include <vector>
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerTarget.h"

class MapController;

class Map : public rc::PointerTarget {
public:
  // The last drag step, after Rotate.
  glm::vec2 v{0.0f};
  // The camera rig; its gc is the game.
  MapController* mc = nullptr;
  // Pointer position in screen pixels at the last press.
  glm::vec2 startPos{0.0f};
  // Pointer position at the previous drag notice.
  glm::vec2 lastPos{0.0f};
  // The main camera, found at start-up.
  rc::Camera* cam = nullptr;
  // 0.4 / the width the city's picture takes in pixels (the screen width on a portrait phone): pan units per pixel.
  float delta = 0.0f;
  // The drag step turned by -16 degrees, whose x pans the rig's x, and by -42 degrees, whose y pans its z.
  glm::vec2 stepForX{0.0f};
  glm::vec2 stepForZ{0.0f};
  // The hits and the ray of the last press.
  std::vector<rc::RayHit> hits;
  rc::Ray ray;

  // Finds the camera and the pan scale.
  void onStart() override;
  // The pan scale for the window as it is now.
  void updateDelta();
  // Presses, releases, drags, pinches and the wheel; clicks pass on.
  unsigned handles() const override { return Down | Up | BeginDrag | Drag | EndDrag | Wheel | Pinch; }
  // Collects the first pickup under the press.
  void onPointerDown(const rc::PointerEvent& e) override;
  // Every release is a speed tap.
  void onPointerUp(const rc::PointerEvent& e) override;
  // Notes where the drag begins.
  void onBeginDrag(const rc::PointerEvent& e) override;
  // Pans the camera by the rotated step.
  void onDrag(const rc::PointerEvent& e) override;
  // Starts the release glide; a short drag also counts as a tap.
  void onEndDrag(const rc::PointerEvent& e) override;
  // The mouse wheel zooms a step, as the zoom buttons do.
  void onWheel(const rc::PointerEvent& e) override;
  // Two fingers zoom the view so the city follows their spread.
  void onBeginPinch(const rc::PinchEvent& e) override;
  void onPinch(const rc::PinchEvent& e) override;

  // Maps a step in screen pixels to a step of the rig's pan (x, z).
  glm::vec2 Rotate(glm::vec2 step);
};
