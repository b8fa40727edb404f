#pragma once
// The game scene "Main", built in code, and the templates it makes objects from.
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"

void buildMainScene(rc::Scene& scene);
void registerMainTemplates(rc::Templates& templates);
