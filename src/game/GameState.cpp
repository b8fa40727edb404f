/*
 * Builds the table that lets scripts and the dump reach GameState's fields by name through member
 * pointers. It covers everything except the record sv and playerChoices.
 */
#include "game/GameState.h"

const std::vector<StateField>& stateFields() {
  using S = GameState;
  // Built once, on the first call, so the returned reference stays valid. Entries without numbers
  // keep StateField's full int range.
  static const std::vector<StateField> fields = {
      {"tabNum", &S::tabNum, 0, 3},
      {"speed", &S::speed},
      {"uiOpened", &S::uiOpened},
      {"video", &S::video},
      {"rt", &S::rt},
      {"notifInt", &S::notifInt},
      {"deltaScreen", &S::deltaScreen},
      {"plus", &S::plus},
      {"isFistHuman", &S::isFistHuman},
      {"upgradeToReward", &S::upgradeToReward, 0, 4},
      {"multiplier", &S::multiplier},
      {"delta", &S::delta},
      {"welcomeMoney", &S::welcomeMoney},
      {"bonusMoney", &S::bonusMoney},
      {"bonusGem", &S::bonusGem},
      {"isGetMoreGem", &S::isGetMoreGem},
      {"timeTravelSec", &S::timeTravelSec},
      {"boostSpeedAnimBool", &S::boostSpeedAnimBool},
      {"boostSpeedAnimFloat", &S::boostSpeedAnimFloat},
      {"boostSpeedAnimFloat1", &S::boostSpeedAnimFloat1},
      {"speedAnimBool", &S::speedAnimBool},
  };
  return fields;
}
