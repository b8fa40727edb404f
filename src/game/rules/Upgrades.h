#pragma once
// The five upgrades, declared once: their numbers by name, and each one's name, icon, price factor and effect line.
#include <array>
#include <string>

namespace rules {

// The upgrades by number, as the record's itemsU and the shop's upgrade rows hold them.
enum UpgradeNum : int {
  populationUpgrade = 0,
  walkUpgrade = 1,
  offlineShareUpgrade = 2,
  offlineTimeUpgrade = 3,
  boostLimitUpgrade = 4,
};
// The number of upgrades.
inline constexpr int upgradeCount = 5;

// One upgrade: its row's name and icon, what its price is multiplied by, and its effect line at a level.
struct Upgrade {
  const char* name;
  const char* icon;
  int priceFactor;
  std::string (*effect)(int level);
};

// Every upgrade, by number.
const std::array<Upgrade, upgradeCount>& upgrades();

}  // namespace rules
