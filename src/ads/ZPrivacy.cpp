#include "ads/ZPrivacy.h"

#include "platform/core/Scene.h"
#include "platform/services/Devices.h"
#include "platform/services/SettingsStore.h"

void ZPrivacy::onCreate() {
  // Only the presence of the setting counts, whatever its value.
  if (app().settings->has(acceptKey)) {
    app().loadScene(gameScene);
    return;
  }
  if (black) scene().destroy(black->object());
}

void ZPrivacy::onStart() {
  if (btnReadPolicy)
    btnReadPolicy->addListener([this] {
      if (app().browser) app().browser->open(policyAddress);
    });
  if (btnAcceptPolicy)
    btnAcceptPolicy->addListener([this] {
      app().loadScene(gameScene);
      app().settings->setInt(acceptKey, 1);
    });
}
