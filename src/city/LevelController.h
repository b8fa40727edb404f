#pragma once
// One city level's waypoint lists, built from its marker objects at start-up, and its route lookup.
#include <glm/glm.hpp>
#include <vector>
#include "platform/core/Component.h"

class GameController;

class LevelController : public rc::Component {
public:
  int level = 0;
  GameController* gc = nullptr;
  rc::Object* CheckPoints = nullptr;
  rc::Object* ParkingPos = nullptr;
  rc::Object* HumanPos = nullptr;
  rc::Object* HumanCarPos = nullptr;

  std::vector<glm::vec3> CP;
  std::vector<std::vector<std::vector<glm::vec3>>> PP;
  std::vector<std::vector<std::vector<glm::vec3>>> HP;
  std::vector<std::vector<glm::vec3>> HCP;
  bool init = false;

  void onStart() override;
  // The route of car carNum from spot p1 to spot p2; the caller owns it.
  std::vector<glm::vec3> GetPath(int p1, int p2, int carNum) const;
};
