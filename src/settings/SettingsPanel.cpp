/*
 * Opens and closes the settings card and turns the player's choices over. The host owns the
 * choices: a toggle copies them, flips one field, hands the copy back and redraws from what the
 * host then holds. Whether the card's object is active is the panel's whole open state, and the
 * usual controls and the reset question take turns on it.
 */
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
  // Closing during the reset question leaves the controls hidden, so opening has to bring them
  // back.
  setShown(Controls, true);
  setShown(ResetConfirm, false);
  // Redrawn before the card becomes active, so it appears with the current choices.
  Refresh();
  object().setActive(true);
  if (auto* popup = object().get<Popup>()) popup->Open();
}

void SettingsPanel::Close() {
  // Without this, closing a hidden panel would report settingsClosed again for a single opening.
  if (!shown()) return;
  if (host) host->LightTap();
  setShown(ResetConfirm, false);
  object().setActive(false);
  if (host) host->settingsClosed();
}

void SettingsPanel::toggle(bool PlayerSettings::*choice) {
  if (!host) return;
  PlayerSettings settings = host->playerSettings();
  settings.*choice = !(settings.*choice);
  host->changePlayerSettings(settings);
  // Turned on, the haptics switch answers with the tap it brings back; turned off, it stays still.
  host->LightTap();
  Refresh();
}

void SettingsPanel::ToggleHaptics() { toggle(&PlayerSettings::haptics); }

void SettingsPanel::ToggleSound() { toggle(&PlayerSettings::sound); }

void SettingsPanel::ToggleMusic() { toggle(&PlayerSettings::music); }

void SettingsPanel::ToggleGraphics() { toggle(&PlayerSettings::highGraphics); }

void SettingsPanel::AskReset() {
  if (host) host->LightTap();
  setShown(Controls, false);
  setShown(ResetConfirm, true);
}

void SettingsPanel::CancelReset() {
  if (host) host->LightTap();
  setShown(ResetConfirm, false);
  setShown(Controls, true);
}

void SettingsPanel::ConfirmReset() {
  // Acts just while the question is showing, so a stray call cannot wipe progress.
  if (!resetAsked() || !host) return;
  host->LightTap();
  host->resetProgress();
}

void SettingsPanel::OpenPrivacyPolicy() {
  if (host) host->LightTap();
  if (app().browser) app().browser->open(policyAddress);
}

void SettingsPanel::showSwitch(rc::Image* face, rc::Label* caption, bool on, const char* onText,
                               const char* offText) const {
  if (face) face->color = on ? OnColor : OffColor;
  if (caption) caption->text = on ? onText : offText;
}

void SettingsPanel::Refresh() {
  // With no host the switches show the defaults of PlayerSettings.
  const PlayerSettings choices = host ? host->playerSettings() : PlayerSettings{};
  showSwitch(HapticsImage, HapticsText, choices.haptics, "On", "Off");
  showSwitch(SoundImage, SoundText, choices.sound, "On", "Off");
  showSwitch(MusicImage, MusicText, choices.music, "On", "Off");
  showSwitch(GraphicsImage, GraphicsText, choices.highGraphics, "High", "Low");
  if (VersionText && app().appInfo) VersionText->text = "Version " + app().appInfo->version;
}
