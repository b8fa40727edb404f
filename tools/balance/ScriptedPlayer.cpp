#include "ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

#include "ads/AdsPayout.h"
#include "city/Car.h"
#include "game/GameController.h"
#include "game/shop/Item.h"
#include "game/rules/Economy.h"
#include "game/shop/UpgradeItem.h"
#include "platform/host/ScriptRunner.h"
#include "scenes/ConsentScene.h"
#include "scenes/Game.h"

namespace balance {

namespace {

// A point of the city above the shop on the default 540 x 960 screen.
constexpr float tapX = 270.0f, tapY = 700.0f;
constexpr double decisionSeconds = 1.0;

bool shown(const rc::Object* object) { return object && object->activeSelf(); }

}  // namespace

ScriptedPlayer::ScriptedPlayer(const PlayerOptions& options, rc::Log& log) : options_(options) {
  rc::HeadlessOptions ho;
  ho.app.seed = options.seed;
  ho.frameTime = options.frameTime;
  ho.clockStart = options.clockStart;
  ho.app.firstScene = options.firstScene;
  host_ = std::make_unique<rc::HeadlessHost>(ridecityGame(), ho, log);
  if (options.adFillRate) host_->app().ads().setFillRate(*options.adFillRate);
  passConsent();
  gc_ = host_->app().scene().findComponent<GameController>();
  if (!gc_) throw std::runtime_error("the first scene has no game controller");
  payout_ = host_->app().scene().findComponent<AdsPayout>();
  ledger_.startMoney = gc_->sv.money;
}

ScriptedPlayer::~ScriptedPlayer() = default;

void ScriptedPlayer::passConsent() {
  if (host_->app().scene().name() != consentScene) return;
  // The same click a script makes: a press and a release at the button's centre, through the event system.
  std::vector<rc::ScriptCommand> commands;
  rc::ScriptError error;
  rc::ScriptRunner runner;
  if (!rc::ScriptRunner::parse("click btnAcceptPolicy\n", commands, error) || !runner.run(*host_, commands, error))
    throw std::runtime_error("the consent gate: " + error.text());
  advance(options_.frameTime);
  if (host_->app().scene().name() == consentScene)
    throw std::runtime_error("the consent gate stayed shown after its accept button was pressed");
}

void ScriptedPlayer::run(const std::function<void(double, const Sample&)>& progress) {
  progress_ = progress;
  const double period = 86400.0 / std::max(options_.sessionsPerDay, 1);
  const double session = std::min(options_.sessionMinutes * 60.0, period);
  sample();
  for (int k = 0; time_ < options_.gameSeconds; ++k) {
    const double start = k * period;
    if (start >= options_.gameSeconds) break;
    if (start > time_) comeBack(start - time_);
    playSession(std::min(session, options_.gameSeconds - time_));
  }
  // The rest of the last day away, so the run ends at the time asked for with the offline earnings taken.
  if (options_.gameSeconds > time_ + 1e-6) comeBack(options_.gameSeconds - time_);
  settlePayouts();
  sample();
  ledger_.endMoney = gc_->sv.money;
}

void ScriptedPlayer::comeBack(double away) {
  sample();
  host_->pause();
  host_->scriptClock()->jump(away);
  time_ += away;
  host_->resume();
  takeOfflineEarnings();
  sample();
}

void ScriptedPlayer::playSession(double seconds) {
  const double end = played_ + seconds;
  while (played_ < end - 1e-9) {
    playFor(std::min(decisionSeconds, end - played_));
    collectPickups();
    takeOfflineEarnings();
    if (gc_->sv.money >= nextPrice_) shop();
    noteMilestones();
    if (sinceSample_ >= options_.sampleSeconds - 1e-9) sample();
  }
}

void ScriptedPlayer::playFor(double seconds) {
  const double dt = options_.frameTime;
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / dt)));
  for (int i = 0; i < frames; ++i) {
    // No taps on the city while a panel is open over it; the count waits with the player.
    const bool tapping = options_.tapsPerSecond > 0.0 && gc_->uiOpened == 0;
    if (tapping && tapDue_ <= 0.0) {
      host_->pointerDown({tapX, tapY});
      host_->pointerUp({tapX, tapY});
      tapDue_ += 1.0 / options_.tapsPerSecond;
    }
    host_->runFrames(1);
    if (tapping || tapDue_ > 0.0) tapDue_ -= dt;
  }
  advance(frames * dt);
}

void ScriptedPlayer::advance(double seconds) {
  played_ += seconds;
  time_ += seconds;
  sinceSample_ += seconds;
}

std::vector<ScriptedPlayer::Offer> ScriptedPlayer::offers(int& nextPrice) {
  std::vector<Offer> found;
  nextPrice = std::numeric_limits<int>::max();
  for (int tab = 0; tab < 4; ++tab) {
    gc_->shop.Tab(tab);
    if (tab < 3) {
      for (int n = 0; n < 22; ++n) {
        const Item& row = *gc_->Items[n];
        if (GameController::getLevel(n) != tab) continue;
        const int price = gc_->shop.GetItemCost(n, gc_->sv.multiplier);
        if (row.canBuy) found.push_back({tab, n, false, price});
        else if (row.ButtonImage->sprite == gc_->ItemNotAvialableSprite) nextPrice = std::min(nextPrice, price);
      }
      continue;
    }
    for (int u = 0; u < 5; ++u) {
      const UpgradeItem& row = *gc_->ItemsU[u];
      const bool video = row.ButtonImage->sprite == gc_->UpgradeVideoSprite;
      if (video) {
        // The row says nothing of the ad; a player who watches ads tries it when one is loaded, and else looks
        // again at the next chance.
        if (!options_.watchAds || !row.canBuy) continue;
        if (adReady())
          found.push_back({tab, u, true, 0});
        else
          nextPrice = 0;
        continue;
      }
      const int price = gc_->shop.GetItemUCost(u);
      if (row.canBuy) found.push_back({tab, u, true, price});
      else if (row.ButtonImage->sprite == gc_->UpgradeNotAvialableSprite) nextPrice = std::min(nextPrice, price);
    }
  }
  return found;
}

void ScriptedPlayer::shop() {
  while (buyCheapest()) {
  }
  // Back to the newest open level, as a player looks at the city between visits to the shop: a level under its
  // cloud shows no pickups.
  int open = 0;
  for (int level = 1; level < 3; ++level)
    if (gc_->shop.LevelReached(level)) open = level;
  if (gc_->tabNum != open) gc_->shop.Tab(open);
}

bool ScriptedPlayer::buyCheapest() {
  auto found = offers(nextPrice_);
  std::stable_sort(found.begin(), found.end(), [](const Offer& a, const Offer& b) { return a.price < b.price; });
  for (const Offer& offer : found) {
    gc_->shop.Tab(offer.tab);
    if (buy(offer)) return true;
    // A video that did not pay is tried again at the next look; the next offer is tried now.
    if (offer.upgrade && offer.price == 0) nextPrice_ = 0;
  }
  return false;
}

bool ScriptedPlayer::buy(const Offer& offer) {
  settlePayouts();
  if (!offer.upgrade) {
    const int level = gc_->sv.items[offer.index];
    const int plus = rules::levelsAtMultiplier(level, gc_->sv.multiplier);
    const int price = gc_->shop.GetItemCost(offer.index, plus);
    gc_->shop.Buy(offer.index);
    if (gc_->sv.items[offer.index] == level) return false;
    ledger_.purchases += price;
    ++ledger_.carPurchases;
    return true;
  }
  const int level = gc_->sv.itemsU[offer.index];
  if (offer.price == 0) {
    // The video level: the row's own button asks for the ad, and the ad's reward pays the level.
    if (!watchAd(gc_->ItemsU[offer.index]->ButtonImage->object())) return false;
  } else {
    gc_->shop.BuyUpgrade(offer.index);
    // The price as the row asked it before the purchase, never the change in money.
    if (gc_->sv.itemsU[offer.index] != level) ledger_.purchases += offer.price;
  }
  if (gc_->sv.itemsU[offer.index] == level) return false;
  ++ledger_.upgradePurchases;
  return true;
}

void ScriptedPlayer::settlePayouts() {
  for (int n = 0; n < 22; ++n) {
    const Car* car = gc_->cars[n];
    if (!car) continue;
    ledger_.payouts += static_cast<int64_t>(car->payouts - lastPayouts_[n]) * gc_->shop.GetCurrentDPS(n);
    lastPayouts_[n] = car->payouts;
  }
}

void ScriptedPlayer::noteMilestones() {
  auto note = [this](const std::string& what) { milestones_.push_back({time_, what}); };
  bool allTop = true;
  for (int n = 0; n < 22; ++n) {
    const int level = gc_->sv.items[n];
    const bool top = level >= rules::carTopLevel;
    allTop = allTop && top;
    if (level > 0 && noted_[n] == 0) {
      note(fmt::format("car {} bought", n));
      noted_[n] = 1;
    }
    if (top && noted_[n] == 1) {
      note(fmt::format("car {} at top level", n));
      noted_[n] = 2;
    }
  }
  const int levels = 1 + !shown(gc_->Tuman2) + !shown(gc_->Tuman3);
  for (; notedLevels_ < levels; ++notedLevels_) note(fmt::format("level {} open", notedLevels_));
  for (int u = 0; u < 5; ++u)
    for (; notedUpgrade_[u] < gc_->sv.itemsU[u]; ++notedUpgrade_[u])
      note(fmt::format("upgrade {} level {}", u, notedUpgrade_[u] + 1));
  if (!gc_->sv.tutorial && !notedTutorial_) {
    note("tutorial done");
    notedTutorial_ = true;
  }
  if (allTop && !notedAllTop_) {
    note("every car at top level");
    notedAllTop_ = true;
  }
}

void ScriptedPlayer::sample() {
  settlePayouts();
  Sample s;
  s.time = time_;
  s.played = played_;
  s.money = gc_->sv.money;
  s.dps = gc_->sv.DPS;
  const double playedSince = played_ - playedAtSample_;
  s.earnedPerSecond = playedSince > 0.0 ? static_cast<double>(ledger_.payouts - payoutsAtSample_) / playedSince : -1.0;
  for (int n = 0; n < 22; ++n) {
    s.carsOwned += gc_->sv.items[n] > 0;
    s.carLevels += gc_->sv.items[n];
  }
  for (int u = 0; u < 5; ++u) s.upgrades += gc_->sv.itemsU[u];
  s.levelsOpen = 1 + !shown(gc_->Tuman2) + !shown(gc_->Tuman3);
  s.gems = gc_->sv.gems;
  // A second row at the same moment (the end of a session, then leaving) replaces the first.
  if (!series_.empty() && series_.back().time == s.time) {
    s.earnedPerSecond = series_.back().earnedPerSecond;
    series_.pop_back();
  }
  series_.push_back(s);
  if (progress_) progress_(std::min(time_ / options_.gameSeconds, 1.0), s);
  payoutsAtSample_ = ledger_.payouts;
  playedAtSample_ = played_;
  sinceSample_ = 0.0;
}

}  // namespace balance
