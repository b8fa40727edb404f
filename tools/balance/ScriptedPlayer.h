#pragma once
// A scripted player of the real game, headless: it plays a few sessions a day, taps the map, buys the
// cheapest thing it can afford, takes the offline earnings when it comes back, and keeps a ledger of
// every amount that went into or out of its money.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"

class GameController;

namespace balance {

struct PlayerOptions {
  // Game time to simulate, the time away between sessions included.
  double gameSeconds = 86400.0;
  int sessionsPerDay = 4;
  double sessionMinutes = 20.0;
  double tapsPerSecond = 1.0;
  // At a video level of an upgrade, watch the rewarded video (the reward is granted as if it paid).
  bool watchAds = false;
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
  void takeOfflineEarnings();
  void endTutorial();
  // Buys the cheapest affordable offer until none is left.
  void shop();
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
  Ledger ledger_;
};

}  // namespace balance
