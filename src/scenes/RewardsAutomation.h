#pragma once
// What scripts and tests reach of the rewards in "Main": the panel operations and the panels and afk dump sections.
#include "platform/core/Scene.h"

class GameController;

void setupRewardsAutomation(rc::Scene& scene, GameController& gc);
