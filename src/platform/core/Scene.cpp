/*
 * Owns a scene's objects and takes their components from creation to the last call. A new
 * component joins the raw pointer lists at once and gets onCreate right away during play, or waits
 * in a queue before the scene starts and while a template is being built. frame() then drives
 * steps, input, routines and delayed calls in a fixed order. Callbacks may add to the very lists
 * being walked, so those loops go by index up to a count taken beforehand. Destroys only mark and
 * queue; runDestroys frees memory last, so pointers hold through the rest of the frame.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Templates.h"

namespace rc {

Scene::Scene(AppContext& app, std::string name) : app_(app), name_(std::move(name)) { automation.setScene(name_); }

Scene::~Scene() {
  // Closing the scene destroys everything in it; components get their last call while all still exist.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c->created_ && !c->destroyed_) {
      // Marked before the call, so a destroy() of this component from inside onDestroy returns
      // early.
      c->destroyed_ = true;
      c->onDestroy();
    }
  // A suspended coroutine is freed only by destroy(), which also runs the destructors of its
  // locals; doing it here lets those still reach the objects.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // Children first would be nicer, but every object goes at once: drop the links, then the objects.
  for (auto& o : objects_) {
    o->transform.parent_ = nullptr;
    o->transform.children_.clear();
  }
  objects_.clear();
}

Object& Scene::spawn(const std::string& name, Transform* parent) {
  objects_.push_back(std::make_unique<Object>(*this, name));
  Object& object = *objects_.back();
  if (parent) object.transform.setParent(parent);
  return object;
}

// Components made by the builder stay queued until the outermost build ends, so their onCreate
// sees the whole tree. With a template that instantiates another, buildDepth_ goes 1, 2, 1, 0 and
// only the last step creates them.
Object& Scene::instantiate(const std::string& templateName, Transform* parent) {
  ++buildDepth_;
  Object* made = nullptr;
  try {
    made = &app_.templates->get(templateName)(*this, parent);
  } catch (...) {
    // Without this a failed build would leave the depth above 0, and no later component would be
    // created at once during play.
    --buildDepth_;
    throw;
  }
  --buildDepth_;
  if (started_ && buildDepth_ == 0) createPending();
  return *made;
}

void Scene::registerComponent(Component& component) {
  components_.push_back(&component);
  // Lists exist only for types already searched for; this keeps them equal to a fresh scan. The
  // match is a dynamic_cast, so the component must be fully constructed by now.
  for (auto& [type, list] : byType_)
    if (list.matches(&component)) list.members.push_back(&component);
  if (component.framed_) framed_.push_back(&component);
  if (component.fixedStepped_) fixedStepped_.push_back(&component);
  if (started_ && buildDepth_ == 0)
    create(component);
  else
    pendingCreate_.push_back(&component);
}

// Safe to reach twice for one component, as created_ is set before onCreate runs. A component
// without a start of its own counts as started here, since frame() skips those that are not.
void Scene::create(Component& component) {
  if (component.created_ || component.destroyed_) return;
  component.created_ = true;
  component.onCreate();
  if (component.startable_)
    pendingStart_.push_back(&component);
  else
    component.started_ = true;
}

void Scene::createPending() {
  // onCreate may make more objects (a list filling its rows); they are created in the same pass, in build order.
  while (!pendingCreate_.empty()) {
    // The queue is emptied first because onCreate can append to it, which would invalidate a loop
    // over it.
    auto batch = std::move(pendingCreate_);
    pendingCreate_.clear();
    for (Component* c : batch) create(*c);
  }
}

void Scene::start() {
  createPending();
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i)
    if (components_[i]->created_ && !components_[i]->destroyed_) components_[i]->onResume();
  // Set only after the onResume round: components made in that round are queued, and the
  // createPending below creates them. From here on new ones are created as they register.
  started_ = true;
  createPending();
  runPendingStarts();
}

void Scene::runPendingStarts() {
  // Starts may make new objects; those wait for the next round.
  auto batch = std::move(pendingStart_);
  pendingStart_.clear();
  for (Component* c : batch) {
    if (c->destroyed_ || c->started_) continue;
    // A component disabled or hidden before its start waits until it is enabled and shown.
    if (!c->enabled || !c->owner_->activeInHierarchy()) {
      // Goes back on the emptied queue, so it is tried again next frame and not in this loop.
      pendingStart_.push_back(c);
      continue;
    }
    c->started_ = true;
    c->onStart();
  }
}

void Scene::frame(float dt) {
  // A long stall counts as at most a third of a second, so game time falls behind and the number
  // of fixed steps stays bounded. A negative dt counts as 0.
  dt = std::clamp(dt, 0.0f, maxFrameTime);
  deltaTime_ = dt;
  time_ += dt;
  ++frames_;
  runPendingStarts();
  runFixedSteps(dt);
  // Taken out first, so input queued by this work waits for the next frame.
  auto input = std::move(input_);
  input_.clear();
  for (auto& work : input) work();
  const size_t count = framed_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = framed_[i];
    if (c->started_ && c->isActive()) c->onFrame(dt);
  }
  runRoutines();
  runDelayedCalls();
  runDestroys();
}

// Spends frame time in steps of 0.02 and carries the rest over: with 0.05 gathered it runs two
// steps and keeps 0.01. The small tolerance lets a step run when float rounding leaves the sum
// just under 0.02.
void Scene::runFixedSteps(float dt) {
  fixedAccumulator_ += dt;
  while (fixedAccumulator_ >= fixedStep - 1e-6f) {
    fixedAccumulator_ -= fixedStep;
    const size_t count = fixedStepped_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = fixedStepped_[i];
      if (c->started_ && c->isActive()) c->onFixedStep(fixedStep);
    }
  }
}

void Scene::notify(AppNotice notice) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // Components still waiting for onCreate get no notice, nor do those whose onDestroy has been
    // called.
    if (c->destroyed_ || !c->created_) continue;
    switch (notice) {
      case AppNotice::Pause: c->onPause(); break;
      case AppNotice::Resume: c->onResume(); break;
      case AppNotice::Quit: c->onQuit(); break;
    }
  }
}

// Searches in spawn order, so the first of several equal names wins. Objects marked for
// destruction are passed over though they still exist until the frame's end.
Object* Scene::find(const std::string& name) const {
  for (const auto& o : objects_)
    if (o->name == name && !o->destroyed_) return o.get();
  return nullptr;
}

void Scene::schedule(RunningRoutine& entry) {
  const RoutineWait wait = entry.handle.promise().wait;
  // A frame wait compares frame numbers: queued in frame 10, it is not due when runRoutines comes
  // in frame 10, but is in 11. A wait of 0.5 seconds at time 2.0 resumes in the first frame whose
  // time reaches 2.5.
  entry.waitsFrame = wait.kind != RoutineWait::Kind::Seconds;
  entry.resumeAt = time_ + wait.seconds;
  entry.queuedFrame = frames_;
}

// Takes over the coroutine and runs it to its first wait before returning, so a routine that never
// waits has already ended when the caller gets the id.
RoutineId Scene::startRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  const uint64_t id = nextRoutineId_++;
  // Listed before its first step, so that a stop from inside that step finds it.
  const size_t index = routines_.size();
  routines_.push_back(RunningRoutine{id, &owner, owner.lifeToken(), handle, 0.0f, 0, false});
  step(index);
  return RoutineId{id};
}

void Scene::step(size_t index) {
  routines_[index].running = true;
  Routine::Handle handle = routines_[index].handle;
  handle.resume();  // may start routines, which appends to routines_
  // Looked up again after the resume, because an append may have moved the array. The index still
  // holds, as entries are erased only at the end of runRoutines.
  RunningRoutine& entry = routines_[index];
  entry.running = false;
  if (entry.stopped || handle.done()) {
    handle.destroy();
    entry.handle = nullptr;
  } else {
    schedule(entry);
  }
}

void Scene::stop(RunningRoutine& entry) {
  if (!entry.handle) return;
  // A routine that stops itself is destroyed once its step returns, never while it runs.
  if (entry.running) {
    entry.stopped = true;
    return;
  }
  entry.handle.destroy();
  // The emptied entry stays in the list, so stopping one routine from inside another does not
  // shift the indexes runRoutines is using.
  entry.handle = nullptr;
}

void Scene::stopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id.value) stop(r);
}

void Scene::stopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner) stop(r);
}

size_t Scene::routineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return r.handle && !r.stopped; }));
}

void Scene::runRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!routines_[i].handle) continue;
    // The life token is tested first: once it has expired the owner pointer must not be read.
    if (routines_[i].life.expired() || routines_[i].owner->destroyed_) {
      routines_[i].handle.destroy();
      routines_[i].handle = nullptr;
      continue;
    }
    const bool due = routines_[i].waitsFrame ? frames_ > routines_[i].queuedFrame : time_ >= routines_[i].resumeAt;
    if (due) step(i);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r.handle; }),
                  routines_.end());
}

void Scene::invoke(Component& owner, float delay, std::function<void()> fn) {
  delayed_.push_back(DelayedCall{&owner, owner.lifeToken(), time_ + delay, std::move(fn)});
}

void Scene::cancelInvokes(const Component& owner) {
  // Only flagged here, since the cancel may come from a delayed call while the list is being
  // walked.
  for (auto& d : delayed_)
    if (d.owner == &owner) d.cancelled = true;
}

// Calls due in the same frame run in the order they were queued, not by due time. One queued by
// another call waits for the next frame, even with no delay.
void Scene::runDelayedCalls() {
  const size_t count = delayed_.size();
  for (size_t i = 0; i < count; ++i) {
    if (delayed_[i].cancelled) continue;
    if (delayed_[i].life.expired() || delayed_[i].owner->destroyed_) {
      delayed_[i].cancelled = true;
      continue;
    }
    if (time_ < delayed_[i].dueAt) continue;
    delayed_[i].cancelled = true;
    // Moved out before the call, because fn may queue another one and so reallocate delayed_ under
    // itself.
    auto fn = std::move(delayed_[i].fn);
    fn();
  }
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const auto& d) { return d.cancelled; }),
                 delayed_.end());
}

void Scene::cancelBelow(Object& object) {
  for (auto& c : object.components_) {
    stopRoutines(*c);
    cancelInvokes(*c);
  }
  for (Transform* child : object.transform.children()) cancelBelow(child->object());
}

void Scene::destroy(Object& object) {
  if (object.destroyed_) return;
  pendingDestroy_.push_back(&object);
  // The whole subtree is marked now, so find() stops returning it, while its components get
  // onDestroy later in runDestroys.
  markDestroyed(object);
}

void Scene::markDestroyed(Object& object) {
  object.destroyed_ = true;
  for (Transform* child : object.transform.children()) markDestroyed(child->object());
}

void Scene::destroy(Component& component) {
  // Queued once; a component of an object already going goes with it.
  if (component.destroyed_ || component.destroyQueued_ || component.owner_->destroyed_) return;
  component.destroyQueued_ = true;
  pendingComponentDestroy_.push_back(&component);
}

void Scene::endComponent(Component& c) {
  c.destroyed_ = true;
  stopRoutines(c);
  cancelInvokes(c);
  c.onDestroy();
}

void Scene::runDestroys() {
  // Destroying may queue more; loop until settled.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    // A queued component whose object went since is freed with the object, not on its own.
    components.erase(std::remove_if(components.begin(), components.end(), [](Component* c) { return c->destroyed_; }),
                     components.end());
    for (Component* c : components) endComponent(*c);

    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    std::vector<Object*> doomed;
    // Walks the children as they are now. A child destroyed before its parent is collected twice;
    // the destroyed_ test below keeps its components from a second onDestroy.
    std::function<void(Object&)> collect = [&](Object& o) {
      o.freeing_ = true;
      doomed.push_back(&o);
      for (Transform* child : o.transform.children()) collect(child->object());
    };
    for (Object* o : objects) collect(*o);
    for (Object* o : doomed)
      for (auto& c : o->components_)
        if (!c->destroyed_) endComponent(*c);

    auto isDoomedComponent = [](Component* c) { return c->destroyed_; };
    // These lists hold plain pointers and the test reads the component, so they must be purged
    // before anything is freed below.
    for (std::vector<Component*>* list : {&components_, &framed_, &fixedStepped_, &pendingStart_, &pendingCreate_})
      list->erase(std::remove_if(list->begin(), list->end(), isDoomedComponent), list->end());
    for (auto& [type, list] : byType_)
      list.members.erase(std::remove_if(list.members.begin(), list.members.end(), isDoomedComponent),
                         list.members.end());
    for (Component* c : components) {
      auto& list = c->owner_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
    for (Object* o : doomed) o->transform.detach();
    for (Object* o : doomed) o->transform.children_.clear();
    // Tests freeing_ and not destroyed_: an object destroyed by an onDestroy in this round may be
    // marked but not yet collected, and must live until the next round ends its components.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& p) { return p->freeing_; }),
                   objects_.end());
  }
}

}  // namespace rc
