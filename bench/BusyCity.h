#pragma once
// The city of "Main" alone, every car bought at level 5 and past a minute of play: the fixed full city whose frames
// the city benchmark times and the frame cost check counts.
#include <string>

#include "city/Bucks.h"
#include "city/Car.h"
#include "city/CityObjects.h"
#include "city/Human.h"
#include "game/GameController.h"
#include "game/shop/Item.h"
#include "game/shop/UpgradeItem.h"
#include "platform/core/AppContext.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/services/SettingsStore.h"
#include "scenes/CityBuilder.h"

namespace ridecity::bench {

// The hub without its interface work: the city's frames are measured alone.
class CityOnlyHub : public GameController {
public:
  void onStart() override {}
  void onFrame(float) override {}
  void onPause() override {}
  void onResume() override {}
  void onQuit() override {}
};

// The city of "Main" with every car bought at level 5, past a minute of play.
class BusyCity {
public:
  BusyCity() {
    context.settings = &settings;
    context.random = &random;
    context.templates = &templates;
    context.loadScene = [](const std::string&) {};
    registerCityTemplates(templates);
    rc::Object& camera = scene.spawn("Main Camera");
    hub = &camera.add<CityOnlyHub>();
    scene.setMainCamera(&camera);
    hub->speed = 0.0f;
    hub->sv.tutorial = false;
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
    // No shop tab on screen: payouts refresh the rows but make no labels.
    hub->tabNum = 4;
    buildCity(scene, *hub);
    scene.start();
    scene.destroy(hub->FirstHuman->object());
    for (int n = 0; n < 22; ++n) {
      hub->sv.items[n] = 5;
      hub->cars[n]->Open();
      hub->cars[n]->Bounce();
      hub->GenerateHuman(0, n, false);
    }
    for (int i = 0; i < 3600; ++i) scene.frame(1.0f / 60.0f);
  }

  rc::Templates templates;
  rc::Random random{3};
  rc::SettingsStore settings;
  rc::AppContext context;
  rc::Scene scene{context, "Main"};
  CityOnlyHub* hub = nullptr;
};

}  // namespace ridecity::bench
