/*
 * Forwards a component's requests to its owner object and that object's scene. The owner pointer
 * starts null, so none of these methods may be called from a constructor.
 */
#include "platform/core/Component.h"

#include "platform/core/Scene.h"

namespace rc {

bool Component::isActive() const { return enabled && !destroyed_ && owner_->activeInHierarchy(); }

Transform& Component::transform() const { return owner_->transform; }

Scene& Component::scene() const { return owner_->scene(); }

AppContext& Component::app() const { return owner_->scene().app(); }

// Passing the component along ties the routine to it, which lets stopAllRoutines find it later.
RoutineId Component::startRoutine(Routine routine) { return scene().startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(RoutineId id) { scene().stopRoutine(id); }

void Component::stopAllRoutines() { scene().stopRoutines(*this); }

void Component::invoke(float delay, std::function<void()> fn) { scene().invoke(*this, delay, std::move(fn)); }

}  // namespace rc
