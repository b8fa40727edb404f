#pragma once
// What the reward cards offer, declared once: the controller pays from this table and the cards' captions are
// written from it. Beside it, the offline offer and the time-travel earnings as plain functions.
#include <string>

#include "game/Save.h"

namespace rules {

// The offers of the reward cards.
struct CardOffers {
  // Welcome back: the video doubles the amount, gems multiply it by five.
  int welcomeVideoFactor = 2;
  int welcomeGemFactor = 5;
  int welcomeGemPrice = 5;
  // Bonus money: this many seconds of earnings; bonus money and bonus gems: the video triples them.
  int bonusMoneySeconds = 15;
  int bonusFactor = 3;
  // Bonus gems from a pickup, and from the get-more-gems video (both ends included).
  int pickupGemsMin = 1;
  int pickupGemsMax = 3;
  int videoGemsMin = 5;
  int videoGemsMax = 15;
  // The max-speed boost: its seconds, and its price in gems.
  int maxSpeedSeconds = 60;
  int maxSpeedPrice = 10;
  // Time travel: two videos and two gem prices, each for its seconds of earnings.
  int videoTravelSeconds = 20;
  int longVideoTravelSeconds = 60;
  int shortTravelPrice = 15;
  int shortTravelSeconds = 300;
  int longTravelPrice = 40;
  int longTravelSeconds = 1000;
  // The least a time travel earns.
  int travelFloor = 100;
};

// The one table of card offers.
inline constexpr CardOffers offers{};

// What the welcome-back card offers for totalSec seconds away.
struct WelcomeOffer {
  // The time away that counts, capped by the offline limit, as hours, minutes and seconds.
  int hours = 0, minutes = 0, seconds = 0;
  // The offline earnings offered.
  int amount = 0;
  // The card's texts: time away, offline limit and share.
  std::string timeAwayText, limitText, shareText;
};

// The offline offer: the earnings of the capped time away at the offline share.
WelcomeOffer welcomeOffer(const Save& sv, int totalSec);
// The offer opens the card from this amount up.
inline constexpr int welcomeOfferMinimum = 10;
// What a time travel of seconds earns at the record's earnings, never less than the floor.
int timeTravelEarnings(const Save& sv, int seconds);
// The bonus money a pickup offers at the record's earnings.
int bonusMoneyOffer(const Save& sv);

}  // namespace rules
