/*
 * Links an object to its parent, children, components and scene. Attaching a component hands it to
 * the scene for creation, and switching an object off has the scene cancel the timed work below
 * it.
 */
#include "platform/core/Object.h"

#include "platform/core/Scene.h"

namespace rc {

Object::Object(Scene& scene, std::string name) : name(std::move(name)), scene_(scene) {}

Object::~Object() {
  // Children are destroyed with their parent, so only the link to the parent needs undoing.
  transform.detach();
  for (Transform* child : transform.children_) child->parent_ = nullptr;
}

bool Object::activeInHierarchy() const {
  // One inactive ancestor is enough to make this false, while each object keeps its own flag.
  for (const Object* o = this; o; o = o->parent())
    if (!o->active_) return false;
  return true;
}

void Object::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (!active) scene_.cancelBelow(*this);
}

Object* Object::parent() const { return transform.parent() ? &transform.parent()->object() : nullptr; }

Object* Object::find(const std::string& childName) const {
  for (Transform* child : transform.children()) {
    if (child->object().name == childName) return &child->object();
    if (Object* deeper = child->object().find(childName)) return deeper;
  }
  return nullptr;
}

void Object::attach(std::unique_ptr<Component> component) {
  // The owner is set before registration, which may run onCreate at once.
  component->owner_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  scene_.registerComponent(ref);
}

}  // namespace rc
