/*
 * Works out offers from the record's earnings and upgrade levels without changing the record;
 * paying is left to the callers.
 */
#include "game/rules/Offers.h"

#include <algorithm>
#include <fmt/format.h>

#include "game/rules/Upgrades.h"
#include "platform/core/Numbers.h"

namespace rules {

WelcomeOffer welcomeOffer(const Save& sv, int totalSec) {
  // One hour at level 0 and one more per level: level 2 gives 10800 seconds.
  const int limit = rc::addSaturated(rc::mulSaturated(sv.itemsU[offlineTimeUpgrade], 3600), 3600);
  // A negative time away, as after the clock is set back, counts as zero.
  const int t = totalSec < 0 ? 0 : std::min(totalSec, limit);
  WelcomeOffer offer;
  offer.hours = t / 3600;
  const int rest = t % 3600;
  offer.minutes = rest / 60;
  offer.seconds = rest % 60;
  const float share = static_cast<float>(rc::addSaturated(sv.itemsU[offlineShareUpgrade], 1)) * 0.1f;
  const float hours = static_cast<float>(offer.hours * 3600 + offer.minutes * 60 + offer.seconds) / 3600.0f;
  // With both offline upgrades at level 0 and a DPS of 1000, two hours away are cut to one and
  // offer 0.1 x 1 x 1000 = 100.
  offer.amount = rc::floorToInt(share * hours * static_cast<float>(sv.DPS));
  offer.timeAwayText = fmt::format("{}:{}:{}", rc::pad2(offer.hours), rc::pad2(offer.minutes), rc::pad2(offer.seconds));
  offer.limitText = rc::pad2(rc::addSaturated(sv.itemsU[offlineTimeUpgrade], 1)) + ":00:00";
  offer.shareText = std::to_string(rc::addSaturated(rc::mulSaturated(sv.itemsU[offlineShareUpgrade], 10), 10)) + "%";
  return offer;
}

int timeTravelEarnings(const Save& sv, int seconds) {
  // Multiplied as floats, so the product cannot overflow an int before rounding.
  int earned = rc::floorToInt(static_cast<float>(sv.DPS) * static_cast<float>(seconds));
  if (earned < offers.travelFloor) earned += offers.travelFloor;
  return earned;
}

int bonusMoneyOffer(const Save& sv) { return rc::mulSaturated(sv.DPS, offers.bonusMoneySeconds); }

}  // namespace rules
