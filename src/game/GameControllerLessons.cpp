// The controller's side of the bonus pickups and the first-run tutorial.
#include "game/GameController.h"

#include "tutorial/Tutorial.h"

BonusLessons* GameController::bonusLessons() { return tutorial.get(); }

void GameController::showMultiplier() {
  if (MultplierImage) MultplierImage->object().setActive(true);
}

void GameController::showBoostButtons() {
  if (MaxSpeedButton) MaxSpeedButton->setActive(true);
  if (TimeTravelButton) TimeTravelButton->setActive(true);
}

void GameController::finishTutorial() {
  sv.tutorial = false;
  SavePrefs();
  if (SettingsButton) SettingsButton->setActive(true);
}
