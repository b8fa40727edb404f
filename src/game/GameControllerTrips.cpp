// The trip operations of the hub: car numbering, starting a car's trip and making passengers.
#include "camera/MapController.h"
#include "city/Car.h"
#include "city/Human.h"
#include "city/LevelController.h"
#include "game/GameController.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

int GameController::getLevel(int carNum) {
  if (carNum < 5) return 0;
  if (carNum < 12) return 1;
  return 2;
}

int GameController::getCarNumInParent(int carNum) {
  if (carNum < 5) return carNum;
  if (carNum < 12) return carNum - 5;
  return carNum - 12;
}

void GameController::SetCarPath(int carNum) {
  Car& car = *cars[carNum];
  const int p1 = car.parkNum;
  // Destinations are always spots 0..4, whatever the level; a car never stays.
  const int p2 = (p1 + app().random->range(0, 4) + 1) % 5;
  car.Go(lc[getLevel(carNum)]->GetPath(p1, p2, carNum), p2);
  // The tutorial pulls the camera out to show the first trip.
  if (sv.tutorial && mc) mc->Zoom(false, 1.0f);
}

void GameController::GenerateHuman(int type, int carNum, bool permanent) {
  rc::Object& made = scene().instantiate(HumanPrefab);
  Human* human = made.get<Human>();
  human->type = type;
  human->gc = this;
  human->carNum = carNum;
  human->level = getLevel(carNum);
  human->permanent = permanent;
  Human::PickMaterial(*this, made);
}
