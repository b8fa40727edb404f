#pragma once
// The settings panel: sound, music, haptics and graphics switches, reset progress behind a confirmation, the
// privacy policy, the progress card, the version and the credits. It lies on the panel's card, which stays hidden
// until the panel opens.
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Widgets.h"
#include "settings/SettingsHost.h"

class SettingsPanel : public rc::Component {
public:
  SettingsHost* host = nullptr;
  // The panel's usual controls; hidden while the reset waits for its confirmation.
  rc::Object* Controls = nullptr;
  // The reset's question with its confirm and cancel buttons.
  rc::Object* ResetConfirm = nullptr;
  // The haptics switch's face and its caption.
  rc::Image* HapticsImage = nullptr;
  rc::Label* HapticsText = nullptr;
  // The sound and music switches' faces and captions.
  rc::Image* SoundImage = nullptr;
  rc::Label* SoundText = nullptr;
  rc::Image* MusicImage = nullptr;
  rc::Label* MusicText = nullptr;
  // The graphics switch's face and its caption, "High" or "Low".
  rc::Image* GraphicsImage = nullptr;
  rc::Label* GraphicsText = nullptr;
  // The version line, filled from the app's identity.
  rc::Label* VersionText = nullptr;
  // The switch's colours when on and off.
  glm::vec4 OnColor{1.0f}, OffColor{1.0f};
  // The address of the privacy-policy page, from the configuration.
  std::string policyAddress;

  // Shows the panel with its usual controls.
  void Open();
  // Hides the panel, leaving every choice as it stands.
  void Close();
  // Turns haptics on or off and stores the choice.
  void ToggleHaptics();
  // Turns the game's sounds on or off and stores the choice; off is silent at once.
  void ToggleSound();
  // Turns the music on or off and stores the choice.
  void ToggleMusic();
  // Switches the graphics between high and low and stores the choice.
  void ToggleGraphics();
  // Shows the reset's confirmation instead of the usual controls.
  void AskReset();
  // Back to the usual controls; nothing changes.
  void CancelReset();
  // Keeps the progress aside and starts again as a new player.
  void ConfirmReset();
  // Opens the privacy-policy page in the browser.
  void OpenPrivacyPolicy();

  // The panel is open.
  bool shown() const;
  // The reset waits for its confirmation.
  bool resetAsked() const;
  // Shows the switch and the version as they stand.
  void Refresh();

private:
  // Turns one of the player's choices over and stores it.
  void toggle(bool PlayerSettings::*choice);
  // A switch's face and caption for its choice.
  void showSwitch(rc::Image* face, rc::Label* caption, bool on, const char* onText, const char* offText) const;
};
