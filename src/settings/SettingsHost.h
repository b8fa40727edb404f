#pragma once
// What the settings panel asks of the game: the stored choices, the light tap, the backdrop and a fresh start.
#include "settings/PlayerSettings.h"

class SettingsHost {
public:
  // The player's current choices.
  virtual const PlayerSettings& playerSettings() const = 0;
  // Takes changed choices and stores them.
  virtual void changePlayerSettings(const PlayerSettings& settings) = 0;
  // A light tap, when the player has haptics on.
  virtual void LightTap() = 0;
  // The panel closed: the shared backdrop counts it down.
  virtual void settingsClosed() = 0;
  // Keeps the current progress aside as a file and starts again as a new player.
  virtual void resetProgress() = 0;

protected:
  ~SettingsHost() = default;
};
