#pragma once
// What a pending rewarded video pays for; stored as a 32-bit int.
enum class rewardType : int {
  welcome = 0,
  maxSpeed = 1,
  bonusGem = 2,
  bonusMoney = 3,
  timeTravel5 = 4,
  timeTravel30 = 5,
  upgrade = 6,
  getMoreGem = 7,
};
