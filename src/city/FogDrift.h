#pragma once
// Lets the puffs of a fog bank drift slowly about their places, each on its own loop, so the cloud is never still.
#include <glm/glm.hpp>
#include <vector>
#include "platform/core/Component.h"

class FogDrift : public rc::Component {
public:
  // How far a puff strays from its place, and the seconds of its slowest loop.
  static constexpr float reach = 0.45f;
  static constexpr float slowestLoop = 24.0f;
  // Every this many frames each puff takes a step.
  static constexpr size_t puffsInTurn = 8;

  // Notes where each puff of the bank stands.
  void onStart() override;
  // Moves each puff along its loop.
  void onFrame(float dt) override;

private:
  std::vector<glm::vec3> places_;
  float time_ = 0.0f;
  size_t turn_ = 0;
};
