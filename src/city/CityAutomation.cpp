/*
 * Turns the cars and living passengers into ordered JSON for the state dump. The two registered
 * callbacks build their arrays afresh from the current state at each call.
 */
#include "city/CityAutomation.h"

#include "city/Car.h"
#include "city/CarTable.h"
#include "city/CityHost.h"
#include "city/Human.h"

namespace {

nlohmann::ordered_json point(glm::vec3 p) { return nlohmann::ordered_json::array({p.x, p.y, p.z}); }

}  // namespace

nlohmann::ordered_json dumpCars(const CityHost& gc) {
  nlohmann::ordered_json cars = nlohmann::ordered_json::array();
  // Cars the scene lacks are skipped, so an entry's place in the array can differ from its car
  // number; readers must go by num.
  for (int num = 0; num < carCount; ++num) {
    const Car* car = gc.cityCar(num);
    if (!car) continue;
    nlohmann::ordered_json c;
    c["num"] = car->num;
    c["opened"] = car->opened;
    c["parkNum"] = car->parkNum;
    c["goAnimBool"] = car->goAnimBool;
    c["position"] = point(car->transform().position());
    // A car at rest away from its route's end has a passenger aboard and is about to set off.
    if (!car->route.empty()) c["routeEnd"] = point(car->route.back());
    c["trips"] = car->trips;
    c["payouts"] = car->payouts;
    c["driveTime"] = car->driveTime;
    cars.push_back(c);
  }
  return cars;
}

nlohmann::ordered_json dumpHumans(const rc::Scene& scene) {
  nlohmann::ordered_json humans = nlohmann::ordered_json::array();
  for (const Human* human : scene.findComponents<Human>()) {
    // A passenger already marked destroyed has ended its walk and must not be listed as alive.
    if (human->object().destroyed()) continue;
    nlohmann::ordered_json h;
    h["carNum"] = human->carNum;
    h["type"] = human->type;
    h["position"] = point(human->transform().position());
    h["walking"] = human->goAnimBool;
    h["running"] = human->run;
    humans.push_back(h);
  }
  return humans;
}

void addCityDump(rc::Scene& scene, const CityHost& gc) {
  // Both callbacks hold references, so gc and the scene must outlive the sections.
  scene.automation.addSection("cars", [&gc] { return dumpCars(gc); });
  scene.automation.addSection("humans", [&scene] { return dumpHumans(scene); });
}
