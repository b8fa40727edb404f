#include "city/LaneKeeper.h"

#include <algorithm>
#include <cmath>

#include "city/Car.h"

namespace {

// The point at distance along a polyline, clamped to its ends.
glm::vec3 pointAlong(const std::vector<glm::vec3>& route, float along) {
  if (along <= 0.0f) return route.front();
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    const float length = glm::distance(route[i], route[i + 1]);
    if (along <= length) return length > 0.0f ? route[i] + (route[i + 1] - route[i]) * (along / length) : route[i];
    along -= length;
  }
  return route.back();
}

float routeLength(const std::vector<glm::vec3>& route) {
  float total = 0.0f;
  for (size_t i = 0; i + 1 < route.size(); ++i) total += glm::distance(route[i], route[i + 1]);
  return total;
}

float smoothStep(float x) {
  const float t = std::clamp(x, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

LaneKeeper::Pose LaneKeeper::poseAlong(const std::vector<glm::vec3>& route, float along) {
  Pose pose;
  if (route.empty()) return pose;
  pose.position = route.front();
  if (route.size() < 2) return pose;
  const float total = routeLength(route);
  const float s = std::clamp(along, 0.0f, total);
  const float fromEnd = std::min(s, total - s);
  // The line averaged over a stretch around the car rounds each corner; the stretch shrinks to nothing at the
  // trip's ends, so a parked car stands exactly on its point.
  const float reach = std::min(cornerReach, fromEnd);
  constexpr int samples = 9;
  glm::vec3 sum(0.0f);
  for (int i = 0; i < samples; ++i)
    sum += pointAlong(route, s - reach + 2.0f * reach * static_cast<float>(i) / (samples - 1));
  const glm::vec3 centre = sum / static_cast<float>(samples);
  // The average's own direction, so the body faces along the rounded way it moves.
  const float step = std::max(reach, 0.05f);
  const glm::vec3 ahead = pointAlong(route, std::min(s + step, total)) - pointAlong(route, std::max(s - step, 0.0f));
  const glm::vec2 flat(ahead.x, ahead.z);
  if (glm::length(flat) > 1e-5f) pose.heading = glm::normalize(flat);
  // Right of the heading: x right, z forward.
  const glm::vec2 right(pose.heading.y, -pose.heading.x);
  const float offset = laneOffset * smoothStep(fromEnd / bayEase);
  pose.position = centre + glm::vec3(right.x, 0.0f, right.y) * offset;
  return pose;
}

float LaneKeeper::distanceDriven() const {
  const std::vector<glm::vec3>& route = car_->route;
  float along = 0.0f;
  for (int i = 0; i < car_->goAnimInt && i + 1 < static_cast<int>(route.size()); ++i)
    along += glm::distance(route[i], route[i + 1]);
  if (car_->goAnimInt + 1 < static_cast<int>(route.size()) && car_->goAnimFloat1 > 0.0f) {
    const float t = std::clamp(car_->goAnimFloat / car_->goAnimFloat1, 0.0f, 1.0f);
    along += t * glm::distance(route[car_->goAnimInt], route[car_->goAnimInt + 1]);
  }
  return along;
}

LaneKeeper::Pose LaneKeeper::drawnPose() const {
  Pose pose;
  pose.position = transform().position();
  const glm::vec3 forward = transform().forward();
  if (glm::length(glm::vec2(forward.x, forward.z)) > 1e-5f) pose.heading = glm::normalize(glm::vec2(forward.x, forward.z));
  if (!car_ || !car_->goAnimBool || car_->route.size() < 2) return pose;
  return poseAlong(car_->route, distanceDriven());
}

void LaneKeeper::onStart() {
  car_ = get<Car>();
  for (size_t i = 0; i < object().childCount(); ++i) restPositions_.push_back(object().child(i).transform.localPosition);
}

void LaneKeeper::onFrame(float) {
  if (!car_) return;
  const Pose pose = drawnPose();
  // Into the car's own space, which turns with each leg and stretches with the bounce.
  const glm::quat inverse = glm::inverse(transform().rotation());
  const glm::vec3 scale = transform().localScale;
  glm::vec3 shift = inverse * (pose.position - transform().position());
  shift = glm::vec3(shift.x / scale.x, 0.0f, shift.z / scale.z);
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
