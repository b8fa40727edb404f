#pragma once
// Keeps the point the camera looks at in sight: a tall building that stands between the camera and that point,
// or on it, fades to a ghost while it is in the way and comes back when the view moves on.
#include <glm/glm.hpp>
#include <vector>
#include "platform/core/Component.h"
#include "platform/render/RenderComponents.h"

// The name and tag of a building's object, whose box collider is its lot.
inline constexpr const char* buildingName = "Building";

class SightClearing : public rc::Component {
public:
  // Buildings no taller than this hide nothing but their own lot.
  static constexpr float lowestInTheWay = 4.0f;
  // Half the width of the sight line kept clear around the look point.
  static constexpr float clearance = 1.0f;
  // How see-through a building in the way becomes, and how fast it fades either way (alpha per second).
  static constexpr float ghostAlpha = 0.12f;
  static constexpr float fadeRate = 4.0f;

  // Whether a building with that box (lower and upper corners) stands in the way of the sight line from eye to
  // target, widened by the clearance.
  static bool inTheWay(glm::vec3 lo, glm::vec3 hi, glm::vec3 eye, glm::vec3 target);

  // Finds the buildings among the object's children.
  void onStart() override;
  // Fades the buildings in the way out and the others back in.
  void onFrame(float dt) override;

private:
  struct Building {
    glm::vec3 lo, hi;
    std::vector<rc::MeshRenderer*> meshes;
    float alpha = 1.0f;
  };
  std::vector<Building> buildings_;
  // The camera of the last frame that looked, and whether every building had reached its goal then.
  glm::vec3 lastEye_{0.0f};
  glm::vec3 lastForward_{0.0f};
  bool settled_ = false;
};
