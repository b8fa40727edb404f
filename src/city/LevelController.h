#pragma once
// One city level's waypoint lists, built from its marker objects at start-up, and its route lookup.
#include <glm/glm.hpp>
#include <vector>
#include "platform/core/Component.h"

class LevelController : public rc::Component {
public:
  // The level's number, 0 suburb, 1 center, 2 metropolis; picks its part of the route table.
  int level = 0;
  // Marker whose child n - 1 is checkpoint n.
  rc::Object* CheckPoints = nullptr;
  // Marker whose child i is spot i: child 0 the parking points, child 1 the approach points.
  rc::Object* ParkingPos = nullptr;
  // Marker whose child i holds the walking paths of spot i.
  rc::Object* HumanPos = nullptr;
  // Marker whose child i holds the door points of spot i.
  rc::Object* HumanCarPos = nullptr;

  // Checkpoint positions by number; CP[0] is the zero vector.
  std::vector<glm::vec3> CP;
  // PP[spot][k]: the parking point and the approach point of car k.
  std::vector<std::vector<std::vector<glm::vec3>>> PP;
  // HP[spot][path]: the points of one walking path in order.
  std::vector<std::vector<std::vector<glm::vec3>>> HP;
  // HCP[spot][k]: the door point of car k.
  std::vector<std::vector<glm::vec3>> HCP;
  // The four lists are built.
  bool init = false;

  // Builds the lists from the markers.
  void onStart() override;
  // Turns the markers into CP, PP, HP and HCP and sets init; leaves init false on a broken layout.
  void Build();
  // The route of car carNum from spot p1 to spot p2; the caller owns it.
  std::vector<glm::vec3> GetPath(int p1, int p2, int carNum) const;
};
