#include "game/rules/Economy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Numbers.h"

namespace rules {

namespace {

// Base price of each upgrade level; later levels all cost the last entry.
constexpr int upgradeBase[10] = {10000, 20000, 50000, 50000, 100000, 500000, 500000, 1000000, 5000000, 10000000};
constexpr int upgradeBaseAbove = 20000000;

// How much of each earlier car's top level the unlock conditions ask for (conditions 1..3).
constexpr float conditionFactor[4] = {0.0f, 0.5f, 0.6666667f, 0.7692308f};

// Conditions of car n in the full refresh: every car but the first three looks three cars back.
int fullConditionCount(int n) { return n < 3 ? n : 3; }

// Conditions of car n in the dot test: the second and third car of a level only look inside their level.
int dotConditionCount(int n) {
  if (n == 6 || n == 13) return 1;
  if (n == 7 || n == 14) return 2;
  return n < 3 ? n : 3;
}

}  // namespace

CarPrice carPrice(int num, int level, int plus) {
  CarPrice p;
  p.delta = static_cast<float>(level) / static_cast<float>(carTopLevel);
  p.multiplier = p.delta * 5.0f + 1.0f;
  // A damaged multiplier below one still buys one level, so a purchase never pays.
  const float f = level == 0 ? 1.0f : p.multiplier * static_cast<float>(std::max(plus, 1));
  p.price = rc::floorToInt(std::pow(1.5f, static_cast<float>(num)) * 50.0f * f);
  return p;
}

int upgradePrice(int num, int level) {
  const int base = level >= 0 && level <= 9 ? upgradeBase[level] : upgradeBaseAbove;
  return base * upgrades()[num].priceFactor;
}

int carPayout(int level) { return rc::addSaturated(rc::mulSaturated(2, level), 300); }

int earningsPerPayout(const Save& sv) {
  int sum = 0;
  for (int n = 0; n < carCount; ++n)
    if (sv.items[n] > 0) sum = rc::addSaturated(sum, carPayout(sv.items[n]));
  return sum;
}

int levelsAtMultiplier(int level, int multiplier) {
  const int levels = std::max(multiplier, 1);
  if (static_cast<int64_t>(level) + levels > carTopLevel) return carTopLevel - level;
  return levels;
}

int nextMultiplier(int multiplier) {
  switch (multiplier) {
    case 1: return 10;
    case 10: return 50;
    case 50: return 100;
    case 100: return 1;
    default: return multiplier;
  }
}

bool isVideoLevel(int level) { return level % 3 == 2; }

std::string upgradeEffectText(int num, int level) {
  return num >= 0 && num < upgradeCount ? upgrades()[num].effect(level) : std::string();
}

float boostLimit(const Save& sv) {
  return 2.0f + std::clamp(static_cast<float>(sv.itemsU[boostLimitUpgrade]) / 9.0f, 0.0f, 1.0f);
}

bool anyUnbought(const Save& sv, int level) {
  for (int n = firstCarOfLevel(level); n < firstCarOfLevel(level) + carsInLevel(level); ++n)
    if (sv.items[n] == 0) return true;
  return false;
}

UnlockConditions unlockConditions(const Save& sv, int num) {
  UnlockConditions conditions;
  conditions.count = fullConditionCount(num);
  for (int k = 1; k <= conditions.count; ++k) {
    UnlockCondition& c = conditions.list[k - 1];
    c.car = num - k;
    c.level = sv.items[c.car];
    c.needed = conditionFactor[k] * static_cast<float>(carTopLevel);
    c.met = static_cast<float>(c.level) >= c.needed;
  }
  return conditions;
}

bool unlocked(const UnlockConditions& conditions) {
  for (int i = 0; i < conditions.count; ++i)
    if (!conditions.list[i].met) return false;
  return true;
}

bool unlockedForDot(const Save& sv, int num) {
  for (int k = 1; k <= dotConditionCount(num); ++k)
    if (sv.items[num - k] < rc::floorToInt(conditionFactor[k] * static_cast<float>(carTopLevel))) return false;
  return true;
}

bool canBuyCar(const Save& sv, int num) {
  const int level = sv.items[num];
  if (level >= carTopLevel) return false;
  if (level == 0 && !unlocked(unlockConditions(sv, num))) return false;
  return sv.money >= carPrice(num, level, sv.multiplier).price;
}

bool canBuyUpgrade(const Save& sv, int num) {
  const int level = sv.itemsU[num];
  if (level >= upgradeTopLevel) return false;
  return isVideoLevel(level) || sv.money >= upgradePrice(num, level);
}

std::string lockedTabText(const Save& sv, int tab) {
  if (tab == 1 && anyUnbought(sv, 0)) return "Open all cars in suburb\nto unlock center";
  if (tab == 2 && anyUnbought(sv, 1)) return "Open all cars in center\nto unlock metropolis";
  return {};
}

std::string shortNumber(int n) {
  if (n >= 1000000000) return rc::fixed3(static_cast<float>(n) / 1000000000.0f) + "b";
  if (n >= 1000000) {
    const std::string millions = rc::fixed3(static_cast<float>(n) / 1000000.0f);
    // Just under a billion rounds up to a thousand millions, which the player reads as a billion.
    if (millions != "1000.000") return millions + "m";
    return rc::fixed3(static_cast<float>(n) / 1000000000.0f) + "b";
  }
  if (n >= 1000) return rc::fixed3(static_cast<float>(n) / 1000.0f) + "k";
  return std::to_string(n);
}

}  // namespace rules
