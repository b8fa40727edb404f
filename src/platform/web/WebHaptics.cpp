#include "platform/web/WebHaptics.h"

#include <emscripten.h>

namespace rc {

namespace {

// A browser without vibration, or one that refuses it, changes nothing. Before the player's first touch the
// browser refuses it anyway, with a warning: it is not asked then.
EM_JS(void, vibrate, (int ms), {
  try {
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    if (typeof navigator.vibrate === "function") navigator.vibrate(ms);
  } catch (e) {
  }
});

}  // namespace

void WebHaptics::lightTap() {
  Haptics::lightTap();
  vibrate(pulseMs);
}

}  // namespace rc
