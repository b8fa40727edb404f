#include "scenes/CityBuilder.h"

void buildCity(rc::Scene&, GameController&) {}

void registerCityTemplates(rc::Templates&) {}
