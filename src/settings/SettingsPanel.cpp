#include "settings/SettingsPanel.h"

#include "effects/Popup.h"
#include "platform/core/AppContext.h"
#include "platform/core/Object.h"
#include "platform/services/Devices.h"
#include "platform/ui/Shown.h"

namespace {

using rc::setShown;

}  // namespace

bool SettingsPanel::shown() const { return object().activeSelf(); }

bool SettingsPanel::resetAsked() const { return ResetConfirm && ResetConfirm->activeSelf(); }

void SettingsPanel::Open() {
  setShown(Controls, true);
  setShown(ResetConfirm, false);
  Refresh();
  object().setActive(true);
  if (auto* popup = object().get<Popup>()) popup->Open();
}

void SettingsPanel::Close() {
  if (!shown()) return;
  if (host) host->hapticTap();
  setShown(ResetConfirm, false);
  object().setActive(false);
  if (host) host->settingsClosed();
}

void SettingsPanel::ToggleHaptics() {
  if (!host) return;
  PlayerSettings settings = host->playerSettings();
  settings.haptics = !settings.haptics;
  host->changePlayerSettings(settings);
  // Turned on, the switch answers with the tap it brings back; turned off, it stays still.
  host->hapticTap();
  Refresh();
}

void SettingsPanel::ToggleGraphics() {
  if (!host) return;
  PlayerSettings settings = host->playerSettings();
  settings.highGraphics = !settings.highGraphics;
  host->changePlayerSettings(settings);
  host->hapticTap();
  Refresh();
}

void SettingsPanel::AskReset() {
  if (host) host->hapticTap();
  setShown(Controls, false);
  setShown(ResetConfirm, true);
}

void SettingsPanel::CancelReset() {
  if (host) host->hapticTap();
  setShown(ResetConfirm, false);
  setShown(Controls, true);
}

void SettingsPanel::ConfirmReset() {
  if (!resetAsked() || !host) return;
  host->hapticTap();
  host->resetProgress();
}

void SettingsPanel::OpenPrivacyPolicy() {
  if (host) host->hapticTap();
  if (app().browser) app().browser->open(policyAddress);
}

void SettingsPanel::Refresh() {
  const PlayerSettings choices = host ? host->playerSettings() : PlayerSettings{};
  if (HapticsImage) HapticsImage->color = choices.haptics ? OnColor : OffColor;
  if (HapticsText) HapticsText->text = choices.haptics ? "On" : "Off";
  if (GraphicsImage) GraphicsImage->color = choices.highGraphics ? OnColor : OffColor;
  if (GraphicsText) GraphicsText->text = choices.highGraphics ? "High" : "Low";
  if (VersionText && app().appInfo) VersionText->text = "Version " + app().appInfo->version;
}
