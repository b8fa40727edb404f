#pragma once
// What the game scene's features (the shop, the panels) ask of the hub that holds the record: storing it, the
// shared refreshes of the top bar, the light tap, the pointer, and the city's and the lessons' reactions.
#include <glm/glm.hpp>

#include "rewards/BonusHost.h"

class GameHub {
public:
  // Writes the record to the store.
  virtual void SavePrefs() = 0;
  // The light haptic tap of most buttons; silent while the player has haptics off.
  virtual void LightTap() = 0;
  // Shows sv.money.
  virtual void RefreshMoneyText() = 0;
  // Recomputes sv.DPS from the car levels and shows it.
  virtual void RefreshDPS() = 0;
  // Shop rows and the money label after money changed.
  virtual void MoneyRefresh() = 0;
  // Shows sv.gems.
  virtual void RefreshGemText() = 0;
  // The current pointer position in screen pixels.
  virtual glm::vec2 PointerPixels() const = 0;
  // A car was bought for the first time: it opens in the city with its passenger.
  virtual void carOpened(int carNum, bool firstHuman) = 0;
  // The camera glides to a city level's tab.
  virtual void showCityLevel(int level) = 0;
  // The lessons move on when they are at this step; true when they did.
  virtual bool lessonDone(TutorialStep step) = 0;

protected:
  ~GameHub() = default;
};
