#include "ads/ZPrivacy.h"

#include "platform/core/Scene.h"
#include "platform/services/Devices.h"
#include "platform/services/SettingsStore.h"
#include "sound/SoundCues.h"

void ZPrivacy::onCreate() {
  // Only the presence of the setting counts, whatever its value.
  if (app().settings->has(acceptKey)) {
    app().loadScene(gameScene);
    return;
  }
  // Gone at once, so the gate takes a press from the very first frame; the object goes at the frame's end.
  if (!black) return;
  black->object().setActive(false);
  scene().destroy(black->object());
}

void ZPrivacy::onStart() {
  if (btnReadPolicy)
    btnReadPolicy->addListener([this] {
      if (app().browser) app().browser->open(policyAddress);
    });
  if (btnAcceptPolicy)
    btnAcceptPolicy->addListener([this] {
      playCue(app(), Cue::Accept);
      app().loadScene(gameScene);
      app().settings->setInt(acceptKey, 1);
    });
}
