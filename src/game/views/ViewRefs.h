#pragma once
// The one list of the views' references: the dump's "ui" section shows the ones marked for it, in this order,
// and a test checks that every one is set once the scene is built.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

struct MainViews;

// One widget or object a view holds, by the name the dump and the test give it.
struct ViewRef {
  std::string name;
  const rc::Object* object = nullptr;
  // Shown in the dump's "ui" section.
  bool dumped = true;
  // The dump shows this label's text as the object's own (an overlay and its message).
  const rc::Label* textFrom = nullptr;
};

// Every reference of the views, the dumped ones first in dump order.
std::vector<ViewRef> viewRefs(const MainViews& views);
