#pragma once
// The reward panels over the game: bonus money and gems, max speed, time travel and get more gems, each with its
// open, video, take and close operations, and the dispatch of a watched video's reward.
#include <string>

#include "game/GameState.h"
#include "game/views/MainViews.h"

class Boost;
class GameHub;
class PanelStack;
class Shop;
class WelcomeBack;

namespace rc {
class Component;
}

class RewardPanels {
public:
  RewardPanels(rc::Component& owner, GameState& state, MainViews& views, GameHub& hub, PanelStack& stack, Shop& shop,
               Boost& boost);

  // The welcome-back panel, whose doubled amount a video pays too.
  WelcomeBack* welcome = nullptr;
  // The flights of coins and of gems from a panel to their counter when the player takes its reward.
  std::string CoinFlightPrefab, GemFlightPrefab;

  // Offers the earnings of a fixed number of seconds as bonus money.
  void OpenBonusMoney();
  // Offers a few gems: 1 to 3 from a pickup, 5 to 15 from the get-more-gems video (isBonus false).
  void OpenBonusGem(bool isBonus);
  // Offers the 60-second boost for a video or gems.
  void OpenMaxSpeed();
  // Offers the short and the long time travel.
  void OpenTimeTravel();
  // Opens the get-more-gems layer over whatever panel is open.
  void OpenGetMoreGems();
  // Shows the spinning clock while a time travel runs.
  void OpenTimeTravelling();
  // Pays the time travel's earnings as the panel that shows them opens.
  void OpenTimeTravelEarned();

  // Ad buttons: record what the video pays for; the panel stays open.
  // Video for three times the bonus money.
  void BonusMoneyButton1();
  // Video for three times the bonus gems.
  void BonusGemButton1();
  // Video for the boost.
  void MaxSpeedButton1();
  // Video (an interstitial) for the short time travel.
  void TimeTravelButton1();
  // Video for the long time travel.
  void TimeTravelButton2();
  // Video for a handful of gems.
  void GetMoreGemsButton();

  // Take and gem buttons.
  // Takes the bonus money as offered.
  void BonusMoneyButton2();
  // Takes the bonus gems as offered.
  void BonusGemButton2();
  // Buys the boost with gems.
  void MaxSpeedButton2();
  // Buys the short time travel with gems.
  void TimeTravelButton3();
  // Buys the long time travel with gems.
  void TimeTravelButton4();

  // What a watched video pays.
  // Three times the bonus money.
  void GetBonusMoneyReward();
  // Three times the bonus gems.
  void GetBonusGemReward();
  // The boost.
  void GetMaxSpeedReward();
  // Closes the time-travel panel and starts the clock of the travel on offer.
  void GetTimeTravelReward();
  // The gem panel with 5 to 15 gems.
  void GetMoreGemsReward();
  // Pays the reward recorded in rt and clears video; called once a rewarded video has been watched.
  void GetReward();
  // After an interstitial: only the short time travel pays.
  void GetRewardInterstitial();

  // Closers: each hides its panel and counts the backdrop down.
  // Closes the bonus-money panel.
  void CloseBonusMoneyPanel();
  // Closes the bonus-gem panel.
  void CloseBonusGemPanel();
  // Closes the max-speed panel.
  void CloseMaxSpeedPanel();
  // Closes the time-travel panel.
  void CloseTimeTravelPanel();
  // Closes the panel of time-travel earnings.
  void CloseOpenTimeTravelEarned();
  // Closes the get-more-gems layer and its own backdrop.
  void CloseGetMoreGems();

  // Coins or gems fly from a panel to their counter: the taking made visible; the counter's text is the caller's.
  void FlyReward(const rc::Object* panel, bool gems);
  // A gem button's price: spends it and returns true, or opens the get-more-gems panel when gems are short.
  bool PayGems(int price);
  // Shows a panel and plays its opening.
  static void showPanel(rc::Object* panel);

private:
  // Sets the seconds to travel, closes the time-travel panel and starts the clock.
  void TravelFor(int seconds);

  rc::Component& owner_;
  GameState& state_;
  MainViews& views_;
  GameHub& hub_;
  PanelStack& stack_;
  Shop& shop_;
  Boost& boost_;
};
