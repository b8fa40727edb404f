#pragma once
// The ground a bonus pickup may land on, as the level's boxes seen from straight above: the map's ground, the
// buildings' lots and the clouds over locked levels, kept in a grid of cells so a spot is tested against the few
// boxes near it instead of by rays through every collider of the scene.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

namespace rc {
class Scene;
}

class PickupGround {
public:
  // Gathers the scene's boxes tagged "map", building and cloud as they stand now; the city's boxes stand still.
  explicit PickupGround(const rc::Scene& scene);

  // A box it was made from has gone since, so it must be made again.
  bool stale() const;
  // The spot is on the map's ground and on no building's lot, as a ray from straight above would find it.
  bool openAt(glm::vec2 at) const;
  // The line of sight from the eye to the point passes through a cloud that is showing.
  bool cloudBetween(glm::vec3 eye, glm::vec3 point) const;

private:
  enum class Kind { Ground, Lot, Cloud };
  struct Box {
    rc::Ref<rc::BoxCollider> collider;
    Kind kind;
    glm::mat4 toWorld, toLocal;
    // The world corners of the box, a hair wide of it.
    glm::vec3 lo, hi;
  };
  // The cell of a spot, clamped to the grid.
  glm::ivec2 cellOf(glm::vec2 at) const;

  std::vector<Box> boxes_;
  // The boxes over each cell, cell by cell along x, then row by row along z.
  std::vector<std::vector<int>> cells_;
  glm::vec2 origin_{0.0f};
  glm::ivec2 count_{0};
};
