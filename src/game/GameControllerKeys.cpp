// What the keys reach in the game: the panel on top and the map's zoom.
#include <utility>

#include "camera/MapController.h"
#include "game/GameController.h"
#include "settings/SettingsPanel.h"

bool GameController::closeTopPanel() {
  // Each panel closes as its own close button closes it, so the backdrop count stays right and an offer on
  // the welcome-back panel is collected rather than lost.
  using Close = void (GameController::*)();
  const std::pair<rc::Object*, Close> panels[] = {
      {WelcomePanel, &GameController::CloseWelcome},
      {MaxSpeedPanel, &GameController::CloseMaxSpeedPanel},
      {TimeTravelPanel, &GameController::CloseTimeTravelPanel},
      {TimeTravellingPanel, nullptr},
      {TimeTravelEarnedPanel, &GameController::CloseOpenTimeTravelEarned},
      {GetMoreGemsPanel, &GameController::CloseGetMoreGems},
      {BonusGemPanel, &GameController::CloseBonusGemPanel},
      {BonusMoneyPanel, &GameController::CloseBonusMoneyPanel},
      {settingsPanel ? &settingsPanel->object() : nullptr, &GameController::CloseSettings},
  };
  // The one drawn last lies on top.
  const std::pair<rc::Object*, Close>* top = nullptr;
  for (const auto& entry : panels) {
    if (!entry.first || !entry.first->activeInHierarchy()) continue;
    if (!top || entry.first->transform.siblingIndex() > top->first->transform.siblingIndex()) top = &entry;
  }
  if (!top) return false;
  // The time-travel clock runs to its end on its own.
  if (top->second) (this->*(top->second))();
  return true;
}

void GameController::chooseTab(int tab) { Tab(tab); }

void GameController::zoomMap(bool zoomIn) {
  if (mc) mc->ZoomButton(zoomIn);
}
