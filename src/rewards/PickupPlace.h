#pragma once
// Where a bonus pickup may stand on the map, and how large it shows on screen.
#include <glm/glm.hpp>
#include "platform/core/Component.h"

namespace rc {
class Scene;
}

// The tag the city gives the box of a building's lot.
inline constexpr const char* buildingTag = "Building";

// A ground point clear of every building's lot: the point itself when it is, else the nearest clear point of the
// map found in widening rings around it (the point itself when the map has none near).
glm::vec3 clearOfBuildings(const rc::Scene& scene, glm::vec3 ground);

// Holds a pickup's size on screen between a floor and a ceiling, as shares of the window's height, by scaling
// its object about its point: it no longer covers a block up close, and still reads fully zoomed out.
class PickupSize : public rc::Component {
public:
  // The pickup's width in world units at scale 1.
  float width = 4.8f;
  float minScreenShare = 0.055f;
  float maxScreenShare = 0.09f;

  // The scale that brings a pickup that many pixels wide per world unit into the range, for a window that high.
  float scaleFor(float pixelsPerUnit, float screenHeight) const;

  void onStart() override { fit(); }
  void onFrame(float) override { fit(); }

private:
  void fit();
};
