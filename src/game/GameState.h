#pragma once
// The game scene's own state, free of widgets: the record and what the controller keeps in memory between
// frames, with their starting values; the boost's own state is its base. The controller holds it as its base, so its fields read as gc.NAME.
#include <array>
#include <limits>
#include <variant>
#include <vector>

#include "boost/BoostState.h"
#include "game/RewardType.h"
#include "game/Save.h"
#include "settings/PlayerSettings.h"

struct GameState : BoostState {
  // The current record; replaced as a whole whenever it is read from the store.
  Save sv;
  // The shop tab on screen: 0, 1, 2 the city levels, 3 the upgrades.
  int tabNum = 0;
  // Per tab: something there can be bought or unlocked (the dot on its button).
  std::array<bool, 4> notifInt{};
  // Interface units per screen pixel, set at start-up.
  float deltaScreen = 0.0f;
  // Levels bought by the last car purchase.
  int plus = 1;
  // The last car purchase was the very first car.
  bool isFistHuman = false;
  // The upgrade that waits for a rewarded video.
  int upgradeToReward = 0;
  // The level factor of the last car price computed.
  float multiplier = 1.0f;
  // The level ratio (level / top level) of the last car price computed.
  float delta = 0.0f;
  // A rewarded video has been asked for.
  bool video = false;
  // What the asked-for video pays for.
  rewardType rt = rewardType::welcome;
  // The offline earnings the welcome panel offers.
  int welcomeMoney = 0;
  // The money a bonus-money panel offers.
  int bonusMoney = 0;
  // The gems a bonus-gem panel offers.
  int bonusGem = 0;
  // How many open panels share the backdrop Background.
  int uiOpened = 0;
  // The gem panel was opened to get more gems.
  bool isGetMoreGem = false;
  // The seconds of the time travel on offer.
  int timeTravelSec = 0;
  // The player's choices from the settings panel, read at start-up.
  PlayerSettings playerChoices;
};

// One field of the state that scripts set (`set gc.NAME`) and the dump shows, with the range a script may set.
struct StateField {
  const char* name;
  std::variant<int GameState::*, float GameState::*, bool GameState::*, std::array<bool, 4> GameState::*,
               rewardType GameState::*>
      member;
  // The range of an int field; the reward type's range is its enum's.
  int min = std::numeric_limits<int>::min();
  int max = std::numeric_limits<int>::max();
};

// The scriptable fields in dump order, one line each.
const std::vector<StateField>& stateFields();
