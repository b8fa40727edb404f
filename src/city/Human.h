#pragma once
// A passenger walking to a parked car (or away from one) along its spot's walking paths.
#include <glm/glm.hpp>
#include <vector>
#include "platform/core/Component.h"
#include "platform/render/RenderComponents.h"

class CityHost;

class Human : public rc::Component {
public:
  // The passenger placed in the scene, held back until car 0 is first bought.
  bool isFistHuman = false;
  // The game, which holds the city's cars and levels and starts a car's trip.
  CityHost* gc = nullptr;
  // The car this passenger belongs to; -1 until set.
  int carNum = -1;
  // The car's level.
  int level = 0;
  // The walk, computed once.
  std::vector<glm::vec3> route;
  // 0 going to the car, 1 leaving it.
  int type = 0;
  // The body's animator.
  rc::Animator* animator = nullptr;
  // No waits before walking.
  bool permanent = false;
  // Walking.
  bool goAnimBool = false;
  // Index in route of the current segment's start.
  int goAnimInt = 0;
  // Progress along the current segment.
  float goAnimFloat = 0.0f;
  // The current segment's length in progress units (world units x 0.5).
  float goAnimFloat1 = 0.0f;
  // Running the last leg to the car.
  bool run = false;

  // Set once the passenger has started its car's trip or finished its walk; it is then removed.
  bool gone = false;

  // Finds the animator, sets up the first passenger, and waits for the level's lists.
  void onStart() override;
  // One step of the walk, and the arrival at the car.
  void onFrame(float dt) override;
  // Starts walking the computed route.
  void Go();
  // Computes the route at the car's spot and places the passenger at the start of its walking path.
  void RecalculatePath();
  // Waits frame by frame for the level's lists, then sets off (or waits first when going to the car).
  rc::Routine waitLevelInit();
  // Hidden, then standing, then walking; the first passenger stays hidden until released.
  rc::Routine wait();
  // Progress units a walking frame of dt seconds adds.
  float Step(float dt) const;
  // Gives the passenger object's body a colour drawn from the game's passenger colours.
  static void PickMaterial(const CityHost& gc, rc::Object& human);

private:
  // Starts the car's trip if asked, and removes the passenger.
  void Leave(bool startTrip);
  // Activates or deactivates the body (child 1).
  void SetBodyShown(bool shown);
};
