/*
 * Changes the record's money and gems with saturating additions and all-or-nothing spending.
 */
#include "game/rules/Wallet.h"

#include "platform/core/Numbers.h"

namespace rules {

namespace {

// A negative price is refused, as subtracting it would add to the balance; a price equal to the
// balance leaves zero.
bool spend(int& held, int price) {
  if (price < 0 || held < price) return false;
  held -= price;
  return true;
}

}  // namespace

void earnMoney(Save& sv, int amount) { sv.money = rc::addSaturated(sv.money, amount); }

void earnGems(Save& sv, int amount) { sv.gems = rc::addSaturated(sv.gems, amount); }

bool spendMoney(Save& sv, int price) { return spend(sv.money, price); }

bool spendGems(Save& sv, int price) { return spend(sv.gems, price); }

}  // namespace rules
