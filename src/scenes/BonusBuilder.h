#pragma once
// The bonus pickups of "Main": the controller on the camera, the two pickup templates and their dump section.
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"

class BonusController;

// Names of the two pickup templates.
inline const std::string bucksTemplate = "BonusBucks";
inline const std::string gemTemplate = "BonusGem";

// Puts the bonus controller on the hub's object (the main camera's), with its clips, and registers its call and
// dump section.
BonusController& buildBonus(rc::Scene& scene, rc::Object& hub);
void registerBonusTemplates(rc::Templates& templates);
