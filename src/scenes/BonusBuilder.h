#pragma once
// The bonus pickups of "Main": the controller on the camera, the two pickup templates and their dump section.
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"

class GameController;

// Names of the two pickup templates.
inline const std::string bucksTemplate = "BonusBucks";
inline const std::string gemTemplate = "BonusGem";

// Puts the bonus controller on the controller's object, with its clips, and registers its call and section.
void buildBonus(rc::Scene& scene, GameController& gc);
void registerBonusTemplates(rc::Templates& templates);
