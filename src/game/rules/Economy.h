#pragma once
// The shop's rules as plain functions over the record and numbers: prices, payouts, unlock conditions, the
// video levels of the upgrades, the buy multiplier, the boost limit and the short number text.
// Nothing here knows a widget or a scene, so a rule is tested on a record alone.
#include <array>
#include <string>

#include "city/CarTable.h"
#include "game/Save.h"
#include "game/rules/Upgrades.h"

namespace rules {

// The top level of every car and of every upgrade.
inline constexpr int carTopLevel = 10;
inline constexpr int upgradeTopLevel = 10;

// A car's price for some levels, with the level factor and level ratio it was computed from.
struct CarPrice {
  int price = 0;
  // The level factor: 1 + 5 x the level ratio.
  float multiplier = 1.0f;
  // The level ratio: level / top level.
  float delta = 0.0f;
};

// The price of plus levels of car num bought from level; the first level ignores plus.
CarPrice carPrice(int num, int level, int plus);
// The price of the next level of upgrade num bought from level.
int upgradePrice(int num, int level);
// What a car at level pays per payout.
int carPayout(int level);
// The summed payouts of every bought car of the record.
int earningsPerPayout(const Save& sv);
// The levels one purchase buys from level at the buy multiplier, never past the top level (a first purchase
// adds one level, but is priced with this).
int levelsAtMultiplier(int level, int multiplier);
// The buy multiplier after multiplier: 1, 10, 50, 100, then 1 again; anything else stays.
int nextMultiplier(int multiplier);
// Every third upgrade level (2, 5, 8, ...) is paid by a rewarded video.
bool isVideoLevel(int level);
// The effect line of upgrade num at a level.
std::string upgradeEffectText(int num, int level);
// The top of the speed meter: 2 + clamp01(boost-limit upgrade level / 9).
float boostLimit(const Save& sv);
// Some car of the city level is not bought yet.
bool anyUnbought(const Save& sv, int level);

// One unlock condition of a locked car: an earlier car's level against the share of its top level asked for.
struct UnlockCondition {
  // The earlier car's number and its level.
  int car = 0;
  int level = 0;
  // The level asked for, exactly; the label shows it rounded down.
  float needed = 0.0f;
  bool met = false;
};

// Up to three conditions, the nearest earlier car first; kept off the heap, as every row refresh asks.
struct UnlockConditions {
  std::array<UnlockCondition, 3> list{};
  int count = 0;
};

// The conditions a locked car's row shows: every car but the first three looks three cars back.
UnlockConditions unlockConditions(const Save& sv, int num);
// Whether a locked car's conditions are all met.
bool unlocked(const UnlockConditions& conditions);
// The shorter test behind the dot of another tab: the second and third car of a level only look inside
// their level, and the needs are rounded down.
bool unlockedForDot(const Save& sv, int num);

// The buy gate of car num's row: below the top level and affordable at the buy multiplier, and for a car not
// bought yet also unlocked. Its row shows the result and a purchase asks it.
bool canBuyCar(const Save& sv, int num);
// The buy gate of upgrade num's row: a video level below the top is always open, any other below the top when
// affordable.
bool canBuyUpgrade(const Save& sv, int num);
// The message over a locked city tab's list, empty when the tab is open (or is not a city tab beyond the first).
std::string lockedTabText(const Save& sv, int tab);

// A number as the interface writes it: 999, 1.500k, 10.000m, 2.147b.
std::string shortNumber(int n);

}  // namespace rules
