#pragma once
// The city part of "Main": the three levels with their markers and ground, the 22 cars and the first passenger.
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"

class GameController;

// Builds the levels, cars and first passenger, and wires them into the controller (lc, cars, FirstHuman).
void buildCity(rc::Scene& scene, GameController& gc);
// Templates the city makes objects from during play ("Human", "CarBucks").
void registerCityTemplates(rc::Templates& templates);
