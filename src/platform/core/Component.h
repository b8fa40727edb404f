#pragma once
// The base of every behaviour attached to an object; hooks have empty defaults.
#include <cstdint>
#include <functional>
#include <memory>
#include "platform/core/Routine.h"

namespace rc {

class Object;
class Scene;
class Transform;
struct AppContext;

class Component {
public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // While the object is being made.
  virtual void onCreate() {}
  // Once, before the component's first frame.
  virtual void onStart() {}
  virtual void onFrame(float dt) {}
  virtual void onFixedStep(float dt) {}
  virtual void onPause() {}
  virtual void onResume() {}
  virtual void onQuit() {}
  virtual void onDestroy() {}

  bool enabled = true;
  // Enabled and on an object active in the hierarchy.
  bool isActive() const;

  Object& object() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  AppContext& app() const;
  template <class T> T* get() const;

  // Starts a routine; it runs at once up to its first wait.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  // Calls fn once after delay game seconds, unless the component goes first.
  void invoke(float delay, std::function<void()> fn);

  // Shared token that expires when the component is destroyed; used by weak references.
  std::weak_ptr<bool> lifeToken() const { return life_; }
  bool destroyed() const { return destroyed_; }

private:
  friend class Object;
  friend class Scene;
  Object* owner_ = nullptr;
  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
  bool framed_ = false;
  bool fixedStepped_ = false;
  bool startable_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  // Place in the scene's build order: the scene's lists hold their members in this order.
  uint64_t buildIndex_ = 0;
};

// A reference to a component or object that reads as null once its target is destroyed.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(T* target) { reset(target); }
  void reset(T* target) {
    target_ = target;
    life_ = target ? target->lifeToken() : std::weak_ptr<bool>();
  }
  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

private:
  T* target_ = nullptr;
  std::weak_ptr<bool> life_;
};

}  // namespace rc

// Objects and components are used together everywhere.
#include "platform/core/Object.h"
