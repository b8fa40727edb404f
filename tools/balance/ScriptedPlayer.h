#pragma once
// A scripted player of the real game, headless: it plays a few sessions a day, taps the map, buys the
// cheapest thing it can afford, collects the bonus pickups, takes the reward panels and the offline earnings
// when it comes back, and keeps a ledger of every amount that went into or out of its money.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/headless/HeadlessHost.h"

class AdsPayout;
class BonusBucks;
class GameController;

namespace balance {

struct PlayerOptions {
  // Game time to simulate, the time away between sessions included.
  double gameSeconds = 86400.0;
  int sessionsPerDay = 4;
  double sessionMinutes = 20.0;
  double tapsPerSecond = 1.0;
  // Watch the rewarded video wherever one is offered (the welcome-back and bonus panels, an upgrade's video
  // levels) instead of taking the free offer or skipping the level.
  bool watchAds = false;
  // The share of ad loads that find an ad; empty: the ad network's own.
  std::optional<double> adFillRate;
  float frameTime = 0.05f;
  // Game seconds of play between two rows of the time series.
  double sampleSeconds = 60.0;
  uint64_t seed = 1;
  // The wall clock at the start: 2024-01-01 00:00:00 UTC.
  int64_t clockStart = 1704067200;
  // The scene the run opens with instead of the game's own first one; empty: the game's.
  std::string firstScene;
};

// One row of the time series.
struct Sample {
  double time = 0.0;    // game time since the start, the time away included
  double played = 0.0;  // game time spent playing
  int64_t money = 0;
  int dps = 0;               // the earnings figure the game shows ("/sec")
  double earnedPerSecond = -1.0;  // car payouts per second of play since the row before; -1 after no play
  int carsOwned = 0;
  int carLevels = 0;
  int upgrades = 0;
  int levelsOpen = 1;
  int gems = 0;
};

// A first: a car's first purchase or top level, a city level opening, an upgrade level.
struct Milestone {
  double time = 0.0;
  std::string what;
};

// Every amount that changed the money, counted apart from the money itself.
struct Ledger {
  int64_t startMoney = 0;
  int64_t payouts = 0;
  int64_t rewards = 0;
  int64_t purchases = 0;
  int64_t endMoney = 0;
  int carPurchases = 0;
  int upgradePurchases = 0;
  int offlineCollections = 0;
  // Pickups tapped, and those seen hovering where a press would not reach the map.
  int pickupsTaken = 0;
  int pickupsOutOfReach = 0;
  // Bonus panels taken, and the gems they gave.
  int bonusMoneyTaken = 0;
  int bonusGemsTaken = 0;
  int64_t gemsCollected = 0;
  // Rewarded ads shown to the end and paid, the money they paid (counted in rewards too), and the times one
  // was wanted but the network had none ready.
  int adsWatched = 0;
  int adsPaid = 0;
  int64_t adMoney = 0;
  int adsUnavailable = 0;
  bool holds() const { return startMoney + payouts + rewards - purchases == endMoney; }
};

class ScriptedPlayer {
public:
  ScriptedPlayer(const PlayerOptions& options, rc::Log& log);
  ~ScriptedPlayer();

  // Plays the whole time; progress gets the share done and the latest row now and then.
  void run(const std::function<void(double, const Sample&)>& progress = {});

  const std::vector<Sample>& series() const { return series_; }
  const std::vector<Milestone>& milestones() const { return milestones_; }
  const Ledger& ledger() const { return ledger_; }
  // The game being played, for a look at its state.
  rc::App& app() { return host_->app(); }

private:
  struct Offer {
    int tab = 0;
    int index = 0;
    bool upgrade = false;
    int price = 0;
  };

  // Accepts the consent gate with its button when the run opens on it, as a new player does.
  void passConsent();
  void playSession(double seconds);
  void playFor(double seconds);
  void comeBack(double away);
  // Takes the welcome-back panel: the video for twice the amount when watching ads, else the plain collect.
  void takeOfflineEarnings();
  // Taps every pickup that hovers on the map where a press reaches it, and takes the panel it opens.
  void collectPickups();
  void tapPickup(BonusBucks& pickup);
  // Takes the bonus panel that is open, by its video or its free take.
  void takeBonusPanels();
  // Presses an ad button and watches the ad to its end; true when the ad paid its reward.
  bool watchAd(const std::string& buttonName);
  bool watchAd(const rc::Object& button);
  // A rewarded ad is loaded, so an ad button would show one.
  bool adReady() const;
  // Runs frames while the player waits for an ad to load, up to its patience; true once one is ready.
  bool waitForAd();
  // Presses and releases at a pixel of the screen, through the real pointer input, and lets a frame run.
  void tap(glm::vec2 pixel);
  // Presses the named interface object at its centre, when a press there reaches it; false when it does not.
  bool press(const std::string& name);
  bool press(const rc::Object& target);
  // Drags the scrolling list that holds the object until the object sits in the middle of its window.
  bool scrollIntoView(const rc::Object& target);
  // The screen pixel of an object's centre, when a press there reaches that object first.
  std::optional<glm::vec2> reachable(const rc::Object& target) const;
  // One frame in which the player does nothing but look.
  void idleFrame();
  // Counts game time that has passed in play.
  void advance(double seconds);
  // Buys the cheapest affordable offer until none is left, then looks at the newest open level.
  void shop();
  // Buys the cheapest offer that goes through; false when none does.
  bool buyCheapest();
  // Looks at every tab like a player: affordable offers, and the cheapest price of those not yet affordable.
  std::vector<Offer> offers(int& nextPrice);
  bool buy(const Offer& offer);
  // Books the car payouts made since the last call at the levels they were made at.
  void settlePayouts();
  void noteMilestones();
  void sample();

  PlayerOptions options_;
  std::function<void(double, const Sample&)> progress_;
  std::unique_ptr<rc::HeadlessHost> host_;
  GameController* gc_ = nullptr;
  AdsPayout* payout_ = nullptr;
  // The last pickup seen out of reach, so it is counted once.
  rc::Ref<BonusBucks> outOfReach_;
  double time_ = 0.0;
  double played_ = 0.0;
  double sinceSample_ = 0.0;
  double tapDue_ = 0.0;
  int nextPrice_ = 0;
  std::array<int, 22> lastPayouts_{};
  int64_t payoutsAtSample_ = 0;
  double playedAtSample_ = 0.0;
  std::vector<Sample> series_;
  std::vector<Milestone> milestones_;
  std::array<int, 22> noted_{};   // per car: 1 bought, 2 also at top level
  std::array<int, 5> notedUpgrade_{};
  int notedLevels_ = 1;
  bool notedAllTop_ = false;
  bool notedTutorial_ = false;
  Ledger ledger_;
};

}  // namespace balance
