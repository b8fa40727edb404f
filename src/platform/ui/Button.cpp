#include "platform/ui/Button.h"

namespace rc {

void Button::click() {
  if (!interactable || !isActive()) return;
  // Handlers may add handlers; run the ones present now.
  auto handlers = onClick_;
  for (auto& h : handlers) h();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

}  // namespace rc
