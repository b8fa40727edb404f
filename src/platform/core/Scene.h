#pragma once
// A scene: its objects and components, the frame loop, routines, delayed calls and deferred destroys.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/AppContext.h"
#include "platform/core/Automation.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rc {

// The app notices that reach every component.
enum class AppNotice { Pause, Resume, Quit };

class Scene {
public:
  static constexpr float fixedStep = 0.02f;
  static constexpr float maxFrameTime = 1.0f / 3.0f;

  Scene(AppContext& app, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  AppContext& app() const { return app_; }
  Automation automation;

  // Makes an empty object; its components get onCreate at scene start or, during play, at once.
  Object& spawn(const std::string& name, Transform* parent = nullptr);
  // Makes an object tree from the named template; onCreate runs inside this call, onStart before its first frame.
  Object& instantiate(const std::string& templateName, Transform* parent = nullptr);
  // Deferred to the end of the frame; children go too.
  void destroy(Object& object);
  void destroy(Component& component);

  // Runs onCreate, then onResume, then onStart for every component in build order.
  void start();
  bool started() const { return started_; }
  // One frame: pending starts, fixed steps, queued input, onFrame, routines and delayed calls, destroys.
  void frame(float dt);
  // Queues work for the input phase of the next frame (pointer events, app notices).
  void queueInput(std::function<void()> work) { input_.push_back(std::move(work)); }
  // Delivers an app notice to every component at once.
  void notify(AppNotice notice);

  float time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  uint64_t frameCount() const { return frames_; }

  Object* mainCamera() const { return mainCamera_.get(); }
  void setMainCamera(Object* object) { mainCamera_.reset(object); }
  Object* find(const std::string& name) const;
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  template <class T> T* findComponent() const {
    for (Component* c : componentsOf<T>())
      if (!c->destroyed()) return dynamic_cast<T*>(c);
    return nullptr;
  }
  template <class T> std::vector<T*> findComponents() const {
    std::vector<T*> found;
    for (Component* c : componentsOf<T>())
      if (!c->destroyed()) found.push_back(dynamic_cast<T*>(c));
    return found;
  }
  // Every component that is a T, in build order, those destroyed this frame included (check destroyed()). The
  // list of a type is made at its first search and kept up as components come and go, so a search for the
  // pickups or the colliders touches only those, never the thousands of scenery pieces.
  template <class T> const std::vector<Component*>& componentsOf() const {
    auto [entry, made] = byType_.try_emplace(std::type_index(typeid(T)));
    if (made) {
      entry->second.matches = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
      for (Component* c : components_)
        if (entry->second.matches(c)) entry->second.members.push_back(c);
    }
    return entry->second.members;
  }

  // Used by components.
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines(const Component& owner);
  void invoke(Component& owner, float delay, std::function<void()> fn);
  void cancelInvokes(const Component& owner);
  size_t routineCount() const;

private:
  friend class Object;
  struct RunningRoutine {
    uint64_t id;
    Component* owner;
    std::weak_ptr<bool> life;
    Routine::Handle handle;
    float resumeAt;
    uint64_t queuedFrame;
    bool waitsFrame;
    bool running = false;
    bool stopped = false;
  };
  // The components of one searched type, and the test that tells a newcomer belongs.
  struct TypeList {
    bool (*matches)(const Component*) = nullptr;
    std::vector<Component*> members;
  };
  struct DelayedCall {
    Component* owner;
    std::weak_ptr<bool> life;
    float dueAt;
    std::function<void()> fn;
    bool cancelled = false;
  };

  void registerComponent(Component& component);
  void create(Component& component);
  // Creates every queued component, including those made while creating.
  void createPending();
  // Resumes one routine up to its next wait, and ends it if it finished or was stopped.
  void step(size_t index);
  // Ends a routine now, or after its running step when it is the one running.
  void stop(RunningRoutine& entry);
  void runPendingStarts();
  void runFixedSteps(float dt);
  void runRoutines();
  void runDelayedCalls();
  void runDestroys();
  // The last call of a component: marked gone, its routines and delayed calls cancelled, then onDestroy.
  void endComponent(Component& c);
  void schedule(RunningRoutine& entry);
  void markDestroyed(Object& object);
  void cancelBelow(Object& object);

  AppContext& app_;
  std::string name_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Component*> components_;
  std::vector<Component*> framed_;
  mutable std::unordered_map<std::type_index, TypeList> byType_;
  std::vector<Component*> fixedStepped_;
  std::vector<Component*> pendingCreate_;
  std::vector<Component*> pendingStart_;
  std::vector<Object*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::function<void()>> input_;
  std::vector<RunningRoutine> routines_;
  std::vector<DelayedCall> delayed_;
  Ref<Object> mainCamera_;
  uint64_t nextRoutineId_ = 1;
  int buildDepth_ = 0;
  bool started_ = false;
  float time_ = 0.0f;
  float deltaTime_ = 0.0f;
  float fixedAccumulator_ = 0.0f;
  uint64_t frames_ = 0;
};

}  // namespace rc
