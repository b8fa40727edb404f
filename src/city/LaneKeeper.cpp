/*
 * Moves a car's child parts each frame so they follow the rounded lane path while the car's own
 * transform stays on the route's line. The resting places are recorded once at start, by child
 * index, and both placing loops rely on that order. While the car drives, the pose looked up by
 * distance driven is turned into the car's local space. When it stops, the parts are put back once
 * and then left alone.
 */
#include "city/LaneKeeper.h"

#include <cmath>

#include "city/Car.h"

// Builds a whole path for a single pose, so it costs far more than a lookup in the car's stored
// lane.
LaneKeeper::Pose LaneKeeper::poseAlong(const std::vector<glm::vec3>& route, float along) {
  return LanePath(route).exactPose(along);
}

LaneKeeper::Pose LaneKeeper::drawnPose() const {
  if (car_ && car_->goAnimBool && !car_->lane.empty()) return car_->lane.poseAt(car_->distanceDriven());
  Pose pose;
  pose.position = transform().position();
  const glm::vec3 forward = transform().forward();
  // A car pointing straight up or down has no ground direction, so the default heading (0, 1)
  // stays.
  if (glm::length(glm::vec2(forward.x, forward.z)) > 1e-5f) pose.heading = glm::normalize(glm::vec2(forward.x, forward.z));
  return pose;
}

void LaneKeeper::onStart() {
  car_ = get<Car>();
  for (size_t i = 0; i < object().childCount(); ++i) restPositions_.push_back(object().child(i).transform.localPosition);
}

void LaneKeeper::onFrame(float) {
  if (!car_) return;
  if (!car_->goAnimBool || car_->lane.empty()) {
    if (!atRest_) PlaceAtRest();
    return;
  }
  atRest_ = false;
  const Pose pose = drawnPose();
  // Into the car's own space, which turns with each leg and stretches with the bounce.
  const glm::quat inverse = glm::inverse(transform().rotation());
  // Children are scaled with their parent, so the shift is divided by the scale to come out in
  // world units.
  const glm::vec3 scale = transform().localScale;
  glm::vec3 shift = inverse * (pose.position - transform().position());
  shift = glm::vec3(shift.x / scale.x, 0.0f, shift.z / scale.z);
  // The heading's y holds world z: (0, 1) gives 0 degrees, (1, 0) gives 90.
  const glm::quat facing = glm::angleAxis(std::atan2(pose.heading.x, pose.heading.y), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat turn = glm::normalize(inverse * facing);
  for (size_t i = 0; i < object().childCount() && i < restPositions_.size(); ++i) {
    rc::Transform& part = object().child(i).transform;
    // The body keeps its own height, which hides the first car under the street until it is bought.
    const glm::vec3 rest = i == 0 ? glm::vec3(0.0f, part.localPosition.y, 0.0f) : restPositions_[i];
    part.localPosition = shift + turn * rest;
    part.localRotation = turn;
  }
}

void LaneKeeper::PlaceAtRest() {
  atRest_ = true;
  for (size_t i = 0; i < object().childCount() && i < restPositions_.size(); ++i) {
    rc::Transform& part = object().child(i).transform;
    part.localPosition = i == 0 ? glm::vec3(0.0f, part.localPosition.y, 0.0f) : restPositions_[i];
    part.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
}
