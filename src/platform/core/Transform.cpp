/*
 * Stores local values and works out world ones by walking up the parents on each call, so there is
 * no cached matrix to refresh. World setters convert back through the parent. Links run both ways,
 * and detach and setParent change both sides together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace rc {

glm::quat eulerDegrees(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied to a vector from right to left: the turn about z comes first, then x, then y.
  return qy * qx * qz;
}

void Transform::detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  // World values are read before the links change. Without keepWorld the local values stay and the
  // object may move; scale is not adjusted either way. The new parent must not lie below this
  // transform, or the walk up would never end.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal: with 3 children, setAsLastSibling passes 3, the list now holds 2,
  // and index 2 is its end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

glm::mat4 Transform::localMatrix() const {
  // Translation, rotation and scale written straight in: the same numbers as multiplying the three out, at a
  // fraction of the cost, and every car and passenger asks for it several times a frame.
  glm::mat4 m = glm::mat4_cast(localRotation);
  m[0] *= localScale.x;
  m[1] *= localScale.y;
  m[2] *= localScale.z;
  m[3] = glm::vec4(localPosition, 1.0f);
  return m;
}

glm::mat4 Transform::worldMatrix() const {
  return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  if (!parent_) return localPosition;
  return glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition, 1.0f));
}

void Transform::setPosition(glm::vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  // Needs an invertible parent matrix, so no parent scale may be 0.
  localPosition = glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(glm::quat world) {
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void Transform::lookAt(glm::vec3 target) {
  const glm::vec3 dir = target - position();
  // A target at this position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  const glm::vec3 f = glm::normalize(dir);
  const float yaw = std::atan2(f.x, f.z);
  // Negated because a positive turn about x tips forward down: a target straight up gives -90
  // degrees. The clamp keeps rounding from pushing asin out of its range.
  const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
  setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
}

}  // namespace rc
