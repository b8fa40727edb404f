// What the keys reach in the game: the panel on top and the map's zoom.
#include <algorithm>
#include <array>

#include "camera/MapController.h"
#include "game/GameController.h"

bool GameController::closeTopPanel() {
  // In the order the scene builds them: a later one lies over an earlier one.
  const std::array<rc::Object*, 8> panels = {WelcomePanel,        MaxSpeedPanel,         TimeTravelPanel,
                                             TimeTravellingPanel, TimeTravelEarnedPanel, GetMoreGemsPanel,
                                             BonusGemPanel,       BonusMoneyPanel};
  auto open = [](rc::Object* panel) { return panel && panel->activeInHierarchy(); };
  auto top = std::find_if(panels.rbegin(), panels.rend(), open);
  if (top == panels.rend()) return false;
  (*top)->setActive(false);
  // The dim backgrounds stay only while a panel is left to dim for.
  if (std::none_of(panels.begin(), panels.end(), open)) {
    if (Background) Background->setActive(false);
    if (Background2) Background2->setActive(false);
  }
  return true;
}

void GameController::chooseTab(int tab) { Tab(tab); }

void GameController::zoomMap(bool zoomIn) {
  if (mc) mc->ZoomButton(zoomIn);
}
