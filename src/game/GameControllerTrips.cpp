// The trip operations of the hub: car numbering, starting a car's trip and making passengers.
#include "camera/MapController.h"
#include "city/Car.h"
#include "city/CarTable.h"
#include "city/Human.h"
#include "city/LevelController.h"
#include "game/GameController.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

int GameController::getLevel(int carNum) { return cityLevelOf(carNum); }

int GameController::getCarNumInParent(int carNum) { return carNumInLevel(carNum); }

void GameController::tripEnded(int carNum) {
  GenerateHuman(1, carNum, false);
  GenerateHuman(0, carNum, false);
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
