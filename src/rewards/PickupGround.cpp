/*
 * Answers two questions about the map from a snapshot of its box colliders: whether a spot is open
 * ground, and whether a cloud hides a point. The constructor stores matrices and world bounds,
 * then files ground and lot boxes by index into the grid cells their bounds touch. openAt reads
 * one cell and confirms its candidates with the exact ray test, while cloudBetween walks the whole
 * list, because clouds are not in the grid. Matrices and bounds stay as built, but whether a
 * collider is active is read at query time.
 */
#include "rewards/PickupGround.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "rewards/PickupPlace.h"

namespace {

// World units a cell of the grid spans: about a small lot.
constexpr float cellSize = 4.0f;
// A ray straight down from above every roof, as far as the ground below.
constexpr float rayTop = 200.0f;
constexpr float rayLength = 400.0f;
// How far rounding may carry a box's corners.
constexpr float hair = 1e-3f;

}  // namespace

PickupGround::PickupGround(const rc::Scene& scene) {
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (rc::Component* c : scene.componentsOf<rc::BoxCollider>()) {
    auto* collider = static_cast<rc::BoxCollider*>(c);
    if (collider->destroyed()) continue;
    const std::string& tag = collider->object().tag;
    // Cloud is only provisional here: the next line drops a box whose tag is none of the three.
    const Kind kind = tag == "map" ? Kind::Ground : tag == buildingTag ? Kind::Lot : Kind::Cloud;
    if (kind == Kind::Cloud && tag != pickupCloudTag) continue;
    Box box{collider, kind, collider->transform().worldMatrix(), {}, glm::vec3(std::numeric_limits<float>::max()),
            glm::vec3(std::numeric_limits<float>::lowest())};
    box.toLocal = glm::inverse(box.toWorld);
    // The three bits of corner choose the side on x, y and z: corner 5 is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 unit(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
      const glm::vec3 world = glm::vec3(box.toWorld * glm::vec4(collider->center + unit * collider->size, 1.0f));
      box.lo = glm::min(box.lo, world - hair);
      box.hi = glm::max(box.hi, world + hair);
    }
    lo = glm::min(lo, glm::vec2(box.lo.x, box.lo.z));
    hi = glm::max(hi, glm::vec2(box.hi.x, box.hi.z));
    boxes_.push_back(box);
  }
  // Without boxes lo and hi still hold their inverted extremes, so no grid is sized; openAt checks
  // for the empty grid.
  if (boxes_.empty()) return;
  origin_ = lo;
  // The extra cell holds the far edge: a span of 8 gives 2 + 1 cells, and a spot at exactly 8
  // falls in cell 2.
  count_ = glm::ivec2(glm::ceil((hi - lo) / cellSize)) + 1;
  cells_.resize(static_cast<size_t>(count_.x) * static_cast<size_t>(count_.y));
  for (size_t i = 0; i < boxes_.size(); ++i) {
    if (boxes_[i].kind == Kind::Cloud) continue;
    const glm::ivec2 from = cellOf({boxes_[i].lo.x, boxes_[i].lo.z}), to = cellOf({boxes_[i].hi.x, boxes_[i].hi.z});
    for (int z = from.y; z <= to.y; ++z)
      for (int x = from.x; x <= to.x; ++x) cells_[static_cast<size_t>(z * count_.x + x)].push_back(static_cast<int>(i));
  }
}

glm::ivec2 PickupGround::cellOf(glm::vec2 at) const {
  const glm::vec2 cell = glm::floor((at - origin_) / cellSize);
  // A spot off the grid reads an edge cell, where openAt's bounds check rejects the boxes it lies
  // outside.
  return glm::clamp(glm::ivec2(cell), glm::ivec2(0), count_ - 1);
}

bool PickupGround::stale() const {
  return std::any_of(boxes_.begin(), boxes_.end(), [](const Box& b) { return !b.collider; });
}

bool PickupGround::openAt(glm::vec2 at) const {
  if (cells_.empty()) return false;
  const rc::Ray down{{at.x, rayTop, at.y}, {0.0f, -1.0f, 0.0f}};
  bool ground = false;
  for (int i : cells_[static_cast<size_t>(cellOf(at).y * count_.x + cellOf(at).x)]) {
    const Box& box = boxes_[static_cast<size_t>(i)];
    if (at.x < box.lo.x || at.x > box.hi.x || at.y < box.lo.z || at.y > box.hi.z) continue;
    // One ground hit is enough, but the loop must go on, since a lot later in the cell still
    // closes the spot.
    if (box.kind == Kind::Ground && ground) continue;
    if (!box.collider->isActive()) continue;
    // The same test a cast makes, so a spot is open exactly where a ray from above finds it open.
    if (!rc::rayEntersBox(*box.collider, box.toWorld, box.toLocal, down, rayLength)) continue;
    if (box.kind == Kind::Lot) return false;
    ground = true;
  }
  return ground;
}

bool PickupGround::cloudBetween(glm::vec3 eye, glm::vec3 point) const {
  const glm::vec3 d = point - eye;
  for (const Box& box : boxes_) {
    if (box.kind != Kind::Cloud || !box.collider->isActive()) continue;
    // Slab test of the segment against the cloud's box.
    float enter = 0.0f, leave = 1.0f;
    bool apart = false;
    for (int axis = 0; axis < 3 && !apart; ++axis) {
      // Along an axis the segment barely moves on, dividing would blow up, so the eye must already
      // lie within the slab.
      if (std::abs(d[axis]) < 1e-6f) {
        apart = eye[axis] < box.lo[axis] || eye[axis] > box.hi[axis];
        continue;
      }
      // Shares of the way from eye to point: from 0 to 10, a box spanning 4 to 6 gives 0.4 and
      // 0.6. One spanning 12 to 14 starts at 1.2, past leave's 1, so a cloud behind the point does
      // not count.
      float t1 = (box.lo[axis] - eye[axis]) / d[axis], t2 = (box.hi[axis] - eye[axis]) / d[axis];
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      leave = std::min(leave, t2);
      apart = enter > leave;
    }
    if (!apart) return true;
  }
  return false;
}
