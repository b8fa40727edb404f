#pragma once
// The city's sections of the state dump: "cars" and "humans".
#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"

class CityHost;
class Traffic;

// Per car: num, opened, parkNum, goAnimBool, position, trips, payouts, driveTime, its drawn body (centre,
// heading, length, width) and whether it waits in traffic and for which car.
nlohmann::ordered_json dumpCars(const CityHost& gc);
// Per passenger alive: carNum, type, position, walking, running.
nlohmann::ordered_json dumpHumans(const rc::Scene& scene);
// Registers both sections with the scene's automation, and the setter traffic.rules.
void addCityDump(rc::Scene& scene, const CityHost& gc, Traffic& traffic);
