/*
 * Keeps the fixed list of key names and offers a key to the scene's key targets, skipping inactive
 * components, until one takes it.
 */
#include "platform/ui/KeyTarget.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/ScreenOverlay.h"

namespace rc {

const std::vector<std::string>& keyNames() {
  static const std::vector<std::string> names = {"Back", "Plus", "Minus", "0", "1", "2", "3",
                                                 "4",    "5",    "6",     "7", "8", "9"};
  return names;
}

bool isKeyName(const std::string& name) {
  const auto& names = keyNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The key is not checked against keyNames here, so an unlisted name reaches the targets too.
bool pressKey(Scene& scene, const std::string& key) {
  // An ad over the whole window holds the keys too: nothing behind it changes unseen.
  if (const ScreenOverlay* overlay = scene.app().overlay; overlay && overlay->coversScreen()) return true;
  for (KeyTarget* target : scene.findComponents<KeyTarget>()) {
    // KeyTarget is not a Component itself, so the cast crosses to the object's other base; a
    // target that is no component counts as active.
    const auto* component = dynamic_cast<const Component*>(target);
    if (component && !component->isActive()) continue;
    if (target->onKey(key)) return true;
  }
  return false;
}

}  // namespace rc
