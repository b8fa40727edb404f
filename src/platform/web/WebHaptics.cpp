#include "platform/web/WebHaptics.h"

#include <emscripten.h>

namespace rc {

namespace {

// A browser without vibration, or one that refuses it, changes nothing.
EM_JS(void, vibrate, (int ms), {
  try {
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
