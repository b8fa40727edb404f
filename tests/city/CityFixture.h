#pragma once
// A small city for the traffic tests: a hub without its start-up, shop rows, and levels from a made-up layout.
#include <memory>
#include <string>
#include <vector>

#include "city/Car.h"
#include "city/CityObjects.h"
#include "city/Human.h"
#include "city/LevelController.h"
#include "city/LevelFile.h"
#include "game/GameController.h"
#include "game/shop/Item.h"
#include "game/shop/UpgradeItem.h"
#include "platform/core/AppContext.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/services/SettingsStore.h"

namespace city::test {

// The hub with its own start-up and frame work switched off: the tests set its state directly.
class Hub : public GameController {
public:
  void onStart() override {}
  void onFrame(float) override {}
  void onPause() override {}
  void onResume() override {}
  void onQuit() override {}
};

// A layout with every checkpoint and spot a level's routes need plus one spot beyond them, at easily told-apart
// places:
// checkpoint n at (n, 0, 500); spot s car k parks at (100 s + 2 k, 0, 0), approaches from (100 s + 2 k, 0, 6),
// its door at 1.5 to the side; each spot has one three-point walking path ending 5 units from its first car.
inline LevelFile tinyLevel(int level) {
  LevelFile f;
  f.level = level;
  for (int n = 1; n <= checkpointsInLevel(level); ++n) f.checkpoints.push_back({float(n), 0.0f, 500.0f});
  for (int s = 0; s <= spotsInLevel(level); ++s) {
    LevelSpot spot;
    const float x = 100.0f * s;
    for (int k = 0; k < carsInLevel(level); ++k) {
      spot.parking.push_back({x + 2.0f * k, 0.0f, 0.0f});
      spot.approach.push_back({x + 2.0f * k, 0.0f, 6.0f});
      spot.doors.push_back({x + 2.0f * k + 1.5f, 0.0f, 0.0f});
    }
    spot.paths.push_back({{x - 10.0f, 0.0f, -4.0f}, {x - 10.0f, 0.0f, 0.0f}, {x - 5.0f, 0.0f, 0.0f}});
    f.spots.push_back(spot);
  }
  f.groundMin = {-20.0f, -20.0f};
  f.groundMax = {20.0f, 20.0f};
  return f;
}

// One scene with its services, the hub on the main camera, 22 shop rows and 5 upgrade rows.
class CityFixture {
public:
  CityFixture() {
    context.settings = &settings;
    context.random = &random;
    context.templates = &templates;
    context.loadScene = [](const std::string&) {};
    templates.add(humanTemplate, buildHuman);
    templates.add(carBucksTemplate, buildCarBucks);
    rc::Object& camera = scene.spawn("Main Camera");
    hub = &camera.add<Hub>();
    scene.setMainCamera(&camera);
    hub->HumanPrefab = humanTemplate;
    hub->CarBucksPrefab = carBucksTemplate;
    hub->HumanMaterials = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // No shop tab on screen: payouts refresh rows without drawing them.
    hub->tabNum = 4;
    hub->speed = 0.0f;
    for (int n = 0; n < 22; ++n) {
      auto& row = scene.spawn("Items[" + std::to_string(n) + "]").add<Item>();
      row.shop = &hub->shop;
      row.num = n;
      hub->Items[n] = &row;
    }
    for (int u = 0; u < 5; ++u) {
      auto& row = scene.spawn("ItemsU[" + std::to_string(u) + "]").add<UpgradeItem>();
      row.shop = &hub->shop;
      row.num = u;
      hub->ItemsU[u] = &row;
    }
  }

  // Levels from the made-up layout and all 22 cars at spot k of their level, unless a level is given.
  void buildCity(int onlyLevel = -1) {
    for (int level = 0; level < 3; ++level) {
      files[level] = tinyLevel(level);
      if (onlyLevel >= 0 && level != onlyLevel) continue;
      hub->lc[level] = &buildLevelMarkers(scene, files[level]);
    }
    for (int num = 0; num < 22; ++num) {
      const int level = hub->getLevel(num);
      if (!hub->lc[level]) continue;
      const int k = hub->getCarNumInParent(num);
      const LevelSpot& spot = files[level].spots[k];
      hub->cars[num] = &::buildCar(scene, *hub, num, k, spot.parking[k], spot.approach[k]);
    }
  }

  void start() { scene.start(); }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }
  // Runs frames until done() holds or the game time runs out; true if it held.
  template <class F> bool runUntil(F done, float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0.0f; t < seconds; t += dt) {
      if (done()) return true;
      scene.frame(dt);
    }
    return done();
  }
  std::vector<Human*> humans() const {
    std::vector<Human*> alive;
    for (Human* h : scene.findComponents<Human>())
      if (!h->object().destroyed()) alive.push_back(h);
    return alive;
  }

  rc::Templates templates;
  rc::Random random{7};
  rc::SettingsStore settings;
  rc::AppContext context;
  rc::Scene scene{context, "Main"};
  Hub* hub = nullptr;
  LevelFile files[3];
};

}  // namespace city::test
