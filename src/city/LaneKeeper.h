#pragma once
// Draws a driving car in its lane: the body keeps to the right of the way it drives, half a lane from the route's
// line, rounds the corners and comes back onto the line at its parking bay. Only the body and trails move; the
// car's own position, the one its trips and payouts run on, stays on the line.
#include <glm/glm.hpp>
#include <vector>
#include "city/LanePath.h"
#include "platform/core/Component.h"

class Car;

class LaneKeeper : public rc::Component {
public:
  static constexpr float laneOffset = LanePath::laneOffset;
  using Pose = LanePose;
  // The drawn pose at distance along a route, on the route's line at both ends.
  static Pose poseAlong(const std::vector<glm::vec3>& route, float along);
  // The drawn pose of the car now.
  Pose drawnPose() const;

  // Takes the car on the same object and the resting places of its body and trails.
  void onStart() override;
  // Places the body and trails at this frame's drawn pose; a parked car's stay where they were put.
  void onFrame(float dt) override;

private:
  // Puts the body and trails back where they were built.
  void PlaceAtRest();

  Car* car_ = nullptr;
  // Body and trails as built, in the car's own space.
  std::vector<glm::vec3> restPositions_;
  // The parts stand at their resting places, so a parked car needs no work.
  bool atRest_ = true;
};
