/*
 * Turns the live cars and passengers into JSON for the scene's state dump, and lets a setter
 * switch the traffic rules. Registration stores callbacks, so a section reads the city as it
 * stands when its callback runs. Both dump functions only read; the setter is the one path here
 * that changes the game.
 */
#include "city/CityAutomation.h"

#include "city/Car.h"
#include "city/CarTable.h"
#include "city/CityHost.h"
#include "city/Human.h"
#include "city/LaneKeeper.h"
#include "city/Traffic.h"
#include "platform/core/Automation.h"

namespace {

nlohmann::ordered_json point(glm::vec3 p) { return nlohmann::ordered_json::array({p.x, p.y, p.z}); }

}  // namespace

// Cars the host does not have are left out, so an entry's index need not be its car number: with
// only car 3 missing, car 4 is entry 3. Match entries by num.
nlohmann::ordered_json dumpCars(const CityHost& gc) {
  nlohmann::ordered_json cars = nlohmann::ordered_json::array();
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
    // The body as drawn, for measuring the traffic without a window.
    if (const auto* keeper = car->get<LaneKeeper>()) {
      // Left out for a car without a LaneKeeper. This is the drawn pose, reported apart from the
      // car's own position above.
      const LanePose pose = keeper->drawnPose();
      const glm::vec2 size = Traffic::bodySize(car->num);
      c["drawn"] = {{"centre", point(pose.position)},
                    {"heading", {pose.heading.x, pose.heading.y}},
                    {"length", size.x},
                    {"width", size.y}};
    }
    c["waiting"] = car->waitTime > 0.0f;
    c["waitingFor"] = car->waitingFor;
    c["waitTime"] = car->waitTime;
    c["longestWait"] = car->longestWait;
    cars.push_back(c);
  }
  return cars;
}

nlohmann::ordered_json dumpHumans(const rc::Scene& scene) {
  nlohmann::ordered_json humans = nlohmann::ordered_json::array();
  for (const Human* human : scene.findComponents<Human>()) {
    // The search can still return a passenger already marked destroyed.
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

// The callbacks keep references to scene, gc and traffic, so all three must outlive their use.
void addCityDump(rc::Scene& scene, const CityHost& gc, Traffic& traffic) {
  // For benchmarks and tests that compare with free driving; not a player's setting.
  scene.automation.addSetter("traffic", [&traffic](const std::string& path, const std::string& value) -> std::string {
    if (path != "rules") return "no field \"traffic." + path + "\"; fields: rules";
    traffic.rules = rc::parseBoolStrict(value);
    return {};
  });
  scene.automation.addSection("cars", [&gc] { return dumpCars(gc); });
  scene.automation.addSection("humans", [&scene] { return dumpHumans(scene); });
}
