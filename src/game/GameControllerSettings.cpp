// The controller's side of the settings panel: opening it, the stored choices and the fresh start.
#include "game/GameController.h"

#include "platform/core/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "settings/SettingsPanel.h"
#include "sound/SoundCues.h"

void GameController::Settings() {
  // Open already: a second press must not count the backdrop twice.
  if (!settingsPanel || settingsPanel->shown()) return;
  LightTap();
  settingsPanel->Open();
  panelStack.open();
}

void GameController::CloseSettings() {
  if (settingsPanel) settingsPanel->Close();
}

void GameController::ReadPlayerSettings() {
  playerChoices = readPlayerSettings(*app().settings, app().log);
  app().detailedGraphics = playerChoices.highGraphics;
  if (app().audio) applySoundChoices(*app().audio, playerChoices);
  if (settingsPanel) settingsPanel->Refresh();
}

void GameController::changePlayerSettings(const PlayerSettings& settings) {
  playerChoices = settings;
  app().detailedGraphics = playerChoices.highGraphics;
  writePlayerSettings(*app().settings, playerChoices);
  if (app().audio) applySoundChoices(*app().audio, playerChoices);
}

void GameController::resetProgress() {
  // The old record goes to a file of its own before anything is overwritten, so a change of mind loses nothing.
  app().settings->keepCopy("sv.before-reset", saveToText(sv), "the progress before the reset");
  // A new player's record; the consent and the player's choices are not progress and stay as they are.
  sv = Save{};
  SavePrefs();
  // The scene starts over from the fresh record: no cars, the first-run lessons again.
  app().loadScene(scene().name());
}
