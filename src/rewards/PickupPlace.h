#pragma once
// Where a bonus pickup may stand on the map, and how large it shows on screen.
#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "platform/core/Component.h"
#include "rewards/PickupGround.h"

namespace rc {
class Camera;
class Scene;
}

// The tag the city gives the box of a building's lot.
inline constexpr const char* buildingTag = "Building";

// The city gives the cover of a locked level's cloud bank a box with this tag, as wide as its puffs reach.
inline constexpr const char* pickupCloudTag = "Cloud";

// A ground point clear of every building's lot where seen says a pickup shows: the point itself when it is, else
// the nearest such point of the map found in widening rings around it, or none when there is none near.
std::optional<glm::vec3> clearOfBuildings(const rc::Scene& scene, const PickupGround& ground, glm::vec3 point,
                                          const std::function<bool(glm::vec2)>& seen);

// The open ground nearest the viewport point near where seen says a pickup shows, among points spread over the
// viewport rectangle from roomMin to roomMax: for a drop whose own neighbourhood is all hidden, as under a cloud.
std::optional<glm::vec3> openInView(const PickupGround& ground, const rc::Camera& camera, glm::ivec2 screen,
                                    glm::vec2 near, glm::vec2 roomMin, glm::vec2 roomMax,
                                    const std::function<bool(glm::vec2)>& seen);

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
