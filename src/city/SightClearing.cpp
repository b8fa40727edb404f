/*
 * Fades buildings that cut the line from the camera to the ground point it looks at. onStart
 * gathers the boxes and mesh pointers once, so buildings added or moved later go unnoticed. From
 * then on, onFrame tests each box with inTheWay and steps its alpha towards a goal, resting once
 * the camera is still and the fades are done.
 */
#include "city/SightClearing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace {

void collectMeshes(rc::Object& o, std::vector<rc::MeshRenderer*>& out) {
  if (auto* mesh = o.get<rc::MeshRenderer>()) out.push_back(mesh);
  for (size_t i = 0; i < o.childCount(); ++i) collectMeshes(o.child(i), out);
}

}  // namespace

bool SightClearing::inTheWay(glm::vec3 lo, glm::vec3 hi, glm::vec3 eye, glm::vec3 target) {
  if (hi.y - lo.y <= lowestInTheWay) return false;
  lo -= glm::vec3(clearance, 0.0f, clearance);
  hi += glm::vec3(clearance, 0.0f, clearance);
  // Slab test of the segment against the widened box.
  const glm::vec3 d = target - eye;
  float enter = 0.0f, leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // Dividing by a near-zero span would blow up; the segment keeps its place on this axis, so one
    // check settles it.
    if (std::abs(d[axis]) < 1e-6f) {
      if (eye[axis] < lo[axis] || eye[axis] > hi[axis]) return false;
      continue;
    }
    // Fractions of the way from eye to target: from height 20 down to 0, a box from 0 to 10 gives
    // 1 and 0.5, swapped to 0.5 and 1.
    float t1 = (lo[axis] - eye[axis]) / d[axis], t2 = (hi[axis] - eye[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  return true;
}

void SightClearing::onStart() {
  for (size_t i = 0; i < object().childCount(); ++i) {
    rc::Object& child = object().child(i);
    const auto* box = child.get<rc::BoxCollider>();
    if (child.name != buildingName || !box) continue;
    // No transform is applied, so the collider's box must be in the same space as the camera
    // position.
    Building b{box->center - box->size * 0.5f, box->center + box->size * 0.5f, {}, 1.0f};
    collectMeshes(child, b.meshes);
    buildings_.push_back(std::move(b));
  }
}

void SightClearing::onFrame(float dt) {
  const rc::Object* camera = scene().mainCamera();
  if (!camera) return;
  const glm::vec3 eye = camera->transform.position();
  const glm::vec3 forward = camera->transform.forward();
  // With the camera still and every fade done, the next frame would change nothing.
  if (settled_ && eye == lastEye_ && forward == lastForward_) return;
  lastEye_ = eye;
  lastForward_ = forward;
  settled_ = true;
  // The look point: where the camera's axis meets the ground.
  const bool looksDown = forward.y < -0.01f;
  // The ground is height 0: from height 10 with forward.y -0.5, the point lies 20 units along.
  const glm::vec3 target = looksDown ? eye + forward * (-eye.y / forward.y) : eye;
  for (Building& b : buildings_) {
    const float goal = looksDown && inTheWay(b.lo, b.hi, eye, target) ? ghostAlpha : 1.0f;
    const float step = fadeRate * dt;
    // Clamping lands exactly on the goal, which the exact comparisons below rely on.
    const float alpha = b.alpha < goal ? std::min(goal, b.alpha + step) : std::max(goal, b.alpha - step);
    if (alpha != goal) settled_ = false;
    if (alpha == b.alpha) continue;
    b.alpha = alpha;
    for (rc::MeshRenderer* mesh : b.meshes) mesh->color.a = alpha;
  }
}
