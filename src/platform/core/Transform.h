#pragma once
// Position, rotation and scale of an object, and its place among its parent's children.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace rc {

class Object;

// Euler angles in degrees, applied about z, then x, then y.
glm::quat eulerDegrees(glm::vec3 degrees);

// The transform of one object: local values plus derived world values.
class Transform {
public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  Object& object() const { return owner_; }
  Transform* parent() const { return parent_; }
  // Re-parents; with keepWorld the world position is kept.
  void setParent(Transform* parent, bool keepWorld = false);

  size_t childCount() const { return children_.size(); }
  Transform& child(size_t index) const { return *children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;
  glm::vec3 position() const;
  void setPosition(glm::vec3 world);
  glm::quat rotation() const;
  void setRotation(glm::quat world);
  void setLocalEuler(glm::vec3 degrees) { localRotation = eulerDegrees(degrees); }
  glm::vec3 forward() const;
  // Turns the object so that its forward axis points at the target.
  void lookAt(glm::vec3 target);

private:
  friend class Object;
  friend class Scene;
  void detach();

  Object& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace rc
