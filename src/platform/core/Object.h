#pragma once
// A scene object: name, tag, active flag, transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace rc {

class Scene;

class Object {
public:
  Object(Scene& scene, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  std::string name;
  std::string tag;
  Transform transform{*this};

  Scene& scene() const { return scene_; }
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Deactivating cancels the routines and delayed calls of every component below.
  void setActive(bool active);

  template <class T, class... Args> T& add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    // Only components that override the start, per-frame or fixed-step call join the scene's lists for
    // them; scenery that never ticks then costs nothing per frame.
    component->framed_ = !std::is_same_v<decltype(&T::onFrame), void (Component::*)(float)>;
    component->fixedStepped_ = !std::is_same_v<decltype(&T::onFixedStep), void (Component::*)(float)>;
    component->startable_ = !std::is_same_v<decltype(&T::onStart), void (Component::*)()>;
    attach(std::move(component));
    return ref;
  }
  template <class T> T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  // Searches this object and then its descendants, depth first.
  template <class T> T* getInChildren() const {
    if (T* t = get<T>()) return t;
    for (Transform* child : transform.children())
      if (T* t = child->object().getInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Object* parent() const;
  size_t childCount() const { return transform.childCount(); }
  Object& child(size_t index) const { return transform.child(index).object(); }
  // The first descendant with the name, depth first, or null.
  Object* find(const std::string& childName) const;

  std::weak_ptr<bool> lifeToken() const { return life_; }
  bool destroyed() const { return destroyed_; }

private:
  friend class Scene;
  void attach(std::unique_ptr<Component> component);

  Scene& scene_;
  bool active_ = true;
  bool destroyed_ = false;
  // Freed at the end of the destroy step that is running; later destroys wait for their own step.
  bool freeing_ = false;
  // Place in the scene's spawn order, the order of the scene's object list.
  uint64_t spawnIndex_ = 0;
  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rc

template <class T> T* rc::Component::get() const { return owner_->get<T>(); }
