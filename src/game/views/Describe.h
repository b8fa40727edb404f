#pragma once
// One interface or world object as the dump shows it.
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"

// Active, and text, color, sprite, fill, interactable, anchored and size where they apply; null for a missing
// object.
nlohmann::ordered_json describeObject(const rc::Object* object);
nlohmann::ordered_json describeObject(const rc::Component* component);
