#pragma once
// Null-safe shortcuts for showing, hiding and writing interface objects that a bare scene may lack.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Widgets.h"

namespace rc {

// Shows or hides an object; nothing when there is none.
inline void setShown(Object* object, bool shown) {
  if (object) object->setActive(shown);
}

// Shows or hides a component's object; nothing when there is none.
inline void setShown(Component* component, bool shown) {
  if (component) component->object().setActive(shown);
}

// Writes a label's text; nothing when there is none.
inline void setText(Label* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace rc
