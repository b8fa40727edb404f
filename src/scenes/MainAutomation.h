#pragma once
// What scripts and tests reach in "Main": the controller's calls, state setters and the dump sections.
#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"

class GameController;

namespace rc {
class Object;
class Component;
}  // namespace rc

// Registers the calls, the "sv" and "gc" setters and the sv, gc, ui, rows and upgrades dump sections.
void setupMainAutomation(rc::Scene& scene, GameController& gc);

// One interface or world object as the dump shows it: active, and text, color, sprite, fill,
// interactable, anchored and size where they apply; null for a missing object.
nlohmann::ordered_json describeObject(const rc::Object* object);
nlohmann::ordered_json describeObject(const rc::Component* component);
