#pragma once
// Fireworks: throws pairs of particles to both sides for 0.4 s of fixed steps, then retires.
#include <string>
#include "platform/core/Component.h"

class Salut : public rc::Component {
public:
  // The particle templates, looked up at start-up.
  std::string SalutPartPrefabL;
  std::string SalutPartPrefabR;
  // Advanced by 0.02 per fixed step.
  float timer = 0.0f;
  // The emission threshold.
  float deltaTime = 0.0f;
  // Advanced by the real fixed step length.
  float timer1 = 0.0f;

  // Looks up the particle templates by name.
  void onStart() override;
  // Emits a pair when due; removes this component once 0.4 s have passed.
  void onFixedStep(float dt) override;

private:
  // Makes one particle under the emitter, opaque white.
  void emit(const std::string& prefab);
};
