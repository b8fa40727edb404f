#pragma once
// Draws a driving car in its lane: the body keeps to the right of the way it drives, half a lane from the route's
// line, rounds the corners and comes back onto the line at its parking bay. Only the body and trails move; the
// car's own position, the one its trips and payouts run on, stays on the line.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>
#include "platform/core/Component.h"

class Car;

class LaneKeeper : public rc::Component {
public:
  // Half a lane of the two-lane streets (1.8 wide).
  static constexpr float laneOffset = 0.45f;
  // Half the stretch of route a corner is rounded over.
  static constexpr float cornerReach = 1.2f;
  // Distance from either end of a trip over which the car eases into its lane.
  static constexpr float bayEase = 2.0f;

  // Where the body is drawn on the ground and the way it faces there.
  struct Pose {
    glm::vec3 position{0.0f};
    glm::vec2 heading{0.0f, 1.0f};
  };
  // The drawn pose at distance along a route, on the route's line at both ends.
  static Pose poseAlong(const std::vector<glm::vec3>& route, float along);
  // The drawn pose of the car now.
  Pose drawnPose() const;

  // Takes the car on the same object and the resting places of its body and trails.
  void onStart() override;
  // Places the body and trails at this frame's drawn pose.
  void onFrame(float dt) override;

private:
  // Distance covered along the car's current route.
  float distanceDriven() const;

  Car* car_ = nullptr;
  // Body and trails as built, in the car's own space.
  std::vector<glm::vec3> restPositions_;
};
