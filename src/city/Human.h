#pragma once
// A passenger walking to a parked car (or away from one) along its spot's walking paths.
#include <glm/glm.hpp>
#include <vector>
#include "platform/core/Component.h"
#include "platform/render/RenderComponents.h"

class GameController;

class Human : public rc::Component {
public:
  bool isFistHuman = false;
  GameController* gc = nullptr;
  int carNum = -1;
  int level = 0;
  std::vector<glm::vec3> route;
  int type = 0;
  rc::Animator* animator = nullptr;
  bool permanent = false;
  bool goAnimBool = false;
  int goAnimInt = 0;
  float goAnimFloat = 0.0f;
  float goAnimFloat1 = 0.0f;
  bool run = false;

  void onStart() override;
  void onFrame(float dt) override;
  void Go();
  void RecalculatePath();
};
