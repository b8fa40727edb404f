#pragma once
// Coins or gems flying from a reward's panel to their counter when the player takes it: a picture of what the
// taking did, which changes nothing of the game.
#include <glm/glm.hpp>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

class RewardFlight : public rc::Component {
public:
  // Template of one icon, an interface image.
  std::string IconPrefab;
  // Where the icons set off and where they land, in canvas units of the whole screen; set by the maker.
  glm::vec2 from{0.0f};
  glm::vec2 to{0.0f};
  // Seconds since the flight was made.
  float time = 0.0f;

  // Makes the icons around the starting point.
  void onStart() override;
  // Moves the icons along their arcs one after another; removes the flight when the last has landed.
  void onFrame(float dt) override;

private:
  std::vector<rc::RectTransform*> icons_;
  std::vector<glm::vec2> starts_;
};
