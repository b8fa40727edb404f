#include "scenes/CityBuilder.h"

#include <fmt/format.h>

#include "city/Assets.h"
#include "city/Car.h"
#include "city/CarTable.h"
#include "city/CityAutomation.h"
#include "city/CityObjects.h"
#include "city/FogBank.h"
#include "city/Human.h"
#include "city/LevelController.h"
#include "city/LevelFile.h"
#include "city/RouteTable.h"
#include "city/Scenery.h"
#include "city/Traffic.h"
#include "game/GameController.h"
#include "platform/services/Log.h"

namespace {

// Body colours of the passengers.
std::vector<glm::vec4> humanMaterials() {
  return {{0.90f, 0.30f, 0.25f, 1.0f}, {0.25f, 0.55f, 0.90f, 1.0f}, {0.95f, 0.75f, 0.20f, 1.0f},
          {0.30f, 0.75f, 0.40f, 1.0f}, {0.65f, 0.40f, 0.80f, 1.0f}, {0.95f, 0.55f, 0.70f, 1.0f}};
}

std::array<LevelFile, levelCount> loadLevels(rc::Scene& scene) {
  std::array<LevelFile, levelCount> files;
  for (int n = 0; n < levelCount; ++n) {
    files[n] = loadLevelFile(fmt::format("{}/levels/level{}.json", assetsDir(), n), n);
    if (rc::Log* log = scene.app().log)
      for (const std::string& warning : files[n].warnings) log->line(warning);
  }
  return files;
}

// Each car starts at its own spot: spot k for the car k of a level, which uses the higher spots of the center
// and the metropolis for first trips.
int startSpot(int num) { return carNumInLevel(num); }

}  // namespace

void buildCity(rc::Scene& scene, GameController& gc) {
  // The route file is read and checked here, at start-up, so a bad one stops the game before play.
  routeTable();
  gc.HumanPrefab = humanTemplate;
  gc.CarBucksPrefab = carBucksTemplate;
  gc.HumanMaterials = humanMaterials();

  const std::array<LevelFile, levelCount> files = loadLevels(scene);
  for (int n = 0; n < levelCount; ++n) {
    LevelController& lc = buildLevelMarkers(scene, files[n]);
    buildScenery(scene, files[n], scene.spawn(fmt::format("Scenery[{}]", n)));
    gc.lc[n] = &lc;
  }
  // The center and the metropolis lie under cloud until their cars can be bought.
  gc.Tuman2 = &buildFogBank(scene, "Tuman2", files[1]);
  gc.Tuman3 = &buildFogBank(scene, "Tuman3", files[2]);

  // Built before the cars, so each frame the claims are made before any car moves.
  Traffic& traffic = scene.spawn("Traffic").add<Traffic>();
  for (int num = 0; num < carCount; ++num) {
    const int k = carNumInLevel(num);
    const int spot = startSpot(num);
    const LevelSpot& at = files[cityLevelOf(num)].spots[spot];
    Car& car = buildCar(scene, gc, num, spot, at.parking[k], at.approach[k]);
    gc.cars[num] = &car;
    car.traffic = &traffic;
    traffic.cars[num] = &car;
    gc.CarSpeedTrails[num] = car.speedTrail;
  }

  // The first passenger waits beside car 0 until the first purchase.
  rc::Object& first = buildHuman(scene, nullptr);
  first.name = "FirstHuman";
  first.transform.setPosition(files[0].spots[startSpot(0)].doors[0]);
  Human& human = *first.get<Human>();
  human.isFistHuman = true;
  human.gc = &gc;
  gc.FirstHuman.reset(&human);

  addCityDump(scene, gc, traffic);
}

void registerCityTemplates(rc::Templates& templates) {
  templates.add(humanTemplate, buildHuman);
  templates.add(carBucksTemplate, buildCarBucks);
}
