#pragma once
// The only ways the record's money and gems change. Every payout, reward and purchase goes through these, so
// the amounts saturate in one place and a price the record cannot pay changes nothing.
#include "game/Save.h"

namespace rules {

// Adds a payout or reward, saturating at the top of the range.
void earnMoney(Save& sv, int amount);
void earnGems(Save& sv, int amount);

// Takes a price when the record holds it; otherwise changes nothing and answers false.
bool spendMoney(Save& sv, int price);
bool spendGems(Save& sv, int price);

}  // namespace rules
