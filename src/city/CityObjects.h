#pragma once
// The object trees of the city: level markers, cars, passengers and the floating money label.
#include <string>

#include "city/LevelFile.h"
#include "platform/core/Scene.h"

class CityHost;
class LevelController;
class Car;
class Human;

// Names of the city's templates.
inline const std::string humanTemplate = "Human";
inline const std::string carBucksTemplate = "CarBucks";
// The floating label's own text, which the second label of a fast car shows: the speed doubles the show.
inline const std::string speedBonusText = "x2";
// The floating label never shrinks below this share of the window height per world unit (16 px cap height at 960).
inline constexpr float payoutLabelUnitShare = 0.04f;

// The root "Level[n]" with its LevelController and the marker trees CheckPoints, ParkingPos, HumanPos and
// HumanCarPos built from the file.
LevelController& buildLevelMarkers(rc::Scene& scene, const LevelFile& file);

// Car num ("Car[num]") standing at parking point at, facing toward; child 0 the body, 1 the trail, 2 the speed trail.
Car& buildCar(rc::Scene& scene, CityHost& gc, int num, int parkNum, glm::vec3 at, glm::vec3 toward);

// A passenger: child 0 an empty pivot, child 1 the body (figure and animator, hidden until placed).
rc::Object& buildHuman(rc::Scene& scene, rc::Transform* parent);

// The floating label: child 0 the coin icon, child 1 the text (the speed bonus until a payout writes its amount).
rc::Object& buildCarBucks(rc::Scene& scene, rc::Transform* parent);
