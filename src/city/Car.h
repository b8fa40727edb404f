#pragma once
// A car of the city: opened when bought, drives its routes, pays out while it drives and bounces.
#include <glm/glm.hpp>
#include <vector>
#include "platform/core/Component.h"
#include "platform/render/RenderComponents.h"

class GameController;

class Car : public rc::Component {
public:
  int num = 0;
  GameController* gc = nullptr;
  std::vector<glm::vec3> route;
  int parkNum = 0;
  rc::Trail* tr = nullptr;
  bool opened = false;
  bool init = false;
  bool goAnimBool = false;
  int goAnimInt = 0;
  float goAnimFloat = 0.0f;
  float goAnimFloat1 = 0.0f;
  float time = 0.0f;
  float addTime = 0.0f;
  bool bounceAnimBool = false;
  float bounceAnimFloat = 0.0f;
  float x = 1.4f;
  float y = 1.4f;

  // Counted since launch for the state dump.
  int trips = 0;
  int payouts = 0;

  void onStart() override;
  void onFrame(float dt) override;
  void Open();
  void Go(std::vector<glm::vec3> newRoute, int newParkNum);
  void Bounce();
};
