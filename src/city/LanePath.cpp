#include "city/LanePath.h"

#include <algorithm>
#include <cmath>

namespace {

float smoothStep(float x) {
  const float t = std::clamp(x, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

LanePath::LanePath(const std::vector<glm::vec3>& route) : points_(route) {
  if (route.empty()) return;
  starts_.reserve(route.size());
  float total = 0.0f;
  starts_.push_back(total);
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    total += glm::distance(route[i], route[i + 1]);
    starts_.push_back(total);
  }
  const int count = static_cast<int>(std::ceil(total / sampleStep)) + 1;
  samples_.reserve(count);
  for (int i = 0; i < count; ++i) samples_.push_back(exactPose(std::min(static_cast<float>(i) * sampleStep, total)));
}

float LanePath::startOf(int index) const {
  if (starts_.empty()) return 0.0f;
  return starts_[std::clamp(index, 0, static_cast<int>(starts_.size()) - 1)];
}

float LanePath::legLength(int index) const {
  if (index < 0 || index + 1 >= static_cast<int>(starts_.size())) return 0.0f;
  return starts_[index + 1] - starts_[index];
}

glm::vec3 LanePath::pointAlong(float along) const {
  if (points_.empty()) return glm::vec3(0.0f);
  if (along <= 0.0f) return points_.front();
  if (along >= length()) return points_.back();
  // The first point beyond along ends the leg it lies on.
  const size_t end = std::upper_bound(starts_.begin(), starts_.end(), along) - starts_.begin();
  const size_t start = end - 1;
  const float leg = starts_[end] - starts_[start];
  if (leg <= 0.0f) return points_[start];
  return points_[start] + (points_[end] - points_[start]) * ((along - starts_[start]) / leg);
}

LanePose LanePath::exactPose(float along) const {
  LanePose pose;
  if (points_.empty()) return pose;
  pose.position = points_.front();
  if (points_.size() < 2) return pose;
  const float total = length();
  const float s = std::clamp(along, 0.0f, total);
  const float fromEnd = std::min(s, total - s);
  // The line averaged over a stretch around the car rounds each corner; the stretch shrinks to nothing at the
  // trip's ends, so a parked car stands exactly on its point.
  const float reach = std::min(cornerReach, fromEnd);
  constexpr int samples = 9;
  glm::vec3 sum(0.0f);
  for (int i = 0; i < samples; ++i)
    sum += pointAlong(s - reach + 2.0f * reach * static_cast<float>(i) / (samples - 1));
  const glm::vec3 centre = sum / static_cast<float>(samples);
  // The average's own direction, so the body faces along the rounded way it moves.
  const float step = std::max(reach, 0.05f);
  const glm::vec3 ahead = pointAlong(std::min(s + step, total)) - pointAlong(std::max(s - step, 0.0f));
  const glm::vec2 flat(ahead.x, ahead.z);
  if (glm::length(flat) > 1e-5f) pose.heading = glm::normalize(flat);
  // Right of the heading: x right, z forward.
  const glm::vec2 right(pose.heading.y, -pose.heading.x);
  const float offset = laneOffset * smoothStep(fromEnd / bayEase);
  pose.position = centre + glm::vec3(right.x, 0.0f, right.y) * offset;
  return pose;
}

LanePose LanePath::poseAt(float along) const {
  if (samples_.empty()) return exactPose(along);
  const float s = std::clamp(along, 0.0f, length());
  const int last = static_cast<int>(samples_.size()) - 1;
  const int index = std::min(static_cast<int>(s / sampleStep), last);
  if (index >= last) return samples_[last];
  // The last step is cut short at the route's end.
  const float from = static_cast<float>(index) * sampleStep;
  const float to = std::min(from + sampleStep, length());
  const float t = to > from ? std::clamp((s - from) / (to - from), 0.0f, 1.0f) : 1.0f;
  const LanePose& a = samples_[index];
  const LanePose& b = samples_[index + 1];
  // Where the way turns back on itself the body flips at once; a blend would draw it sideways.
  if (glm::dot(a.heading, b.heading) < 0.5f) return t < 0.5f ? a : b;
  LanePose pose;
  pose.position = a.position + (b.position - a.position) * t;
  const glm::vec2 heading = a.heading + (b.heading - a.heading) * t;
  pose.heading = glm::length(heading) > 1e-5f ? glm::normalize(heading) : a.heading;
  return pose;
}
