/*
 * Holds the fixed table of upgrades and the functions that write each one's effect line from its
 * level.
 */
#include "game/rules/Upgrades.h"

#include "platform/core/Numbers.h"

namespace rules {

namespace {

std::string populationText(int level) { return "Current population is: " + std::to_string(10 * level + 10) + "%"; }
std::string walkText(int level) { return "Current speed of humans is: " + std::to_string(level + 5) + "km/h"; }
std::string shareText(int level) { return "Current offline limit is: " + std::to_string(10 * level + 10) + "%"; }
// Must agree with the limit in welcomeOffer: level 2 reads 03:00:00 there and here.
std::string timeText(int level) { return "Current offline limit is: " + rc::pad2(level + 1) + ":00:00"; }
std::string boostText(int level) {
  return "Current limit of boost is: " + rc::fixed1(static_cast<float>(level) * 0.1f + 2.0f);
}

}  // namespace

const std::array<Upgrade, upgradeCount>& upgrades() {
  // The rows follow UpgradeNum, since callers index by number; moving one would give an upgrade
  // another's price factor and text.
  static const std::array<Upgrade, upgradeCount> table{{
      {"Population", "plus", 1, populationText},
      {"Walking speed", "speed", 4, walkText},
      {"Offline share", "coin", 3, shareText},
      {"Offline time", "clock", 2, timeText},
      {"Boost limit", "speed", 5, boostText},
  }};
  return table;
}

}  // namespace rules
