#pragma once
// The reward cards and the welcome-back card: each card's named labels, its layout (buildXCard) and its dump
// sit here together; the controller holds the cards and their operations.
#include <nlohmann/json.hpp>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Widgets.h"

class GameController;

// The welcome-back offer: time away, time limit, share and amount, with its three payouts.
struct WelcomeCard {
  rc::Object* WelcomePanel = nullptr;
  rc::Label* TimeAway = nullptr;
  rc::Label* TimeLimit = nullptr;
  rc::Label* Share = nullptr;
  rc::Label* WelcomeAmount = nullptr;
  nlohmann::ordered_json dump() const;
};

// The bonus-money offer and its amount.
struct BonusMoneyCard {
  rc::Object* BonusMoneyPanel = nullptr;
  rc::Label* BonusMoneyAmount = nullptr;
  nlohmann::ordered_json dump() const;
};

// The bonus-gem offer and its gems.
struct BonusGemCard {
  rc::Object* BonusGemPanel = nullptr;
  rc::Label* BonusGemAmount = nullptr;
  nlohmann::ordered_json dump() const;
};

// The max-speed offer.
struct MaxSpeedCard {
  rc::Object* MaxSpeedPanel = nullptr;
  nlohmann::ordered_json dump() const;
};

// The time-travel offer: two videos and two gem prices.
struct TimeTravelCard {
  rc::Object* TimeTravelPanel = nullptr;
  nlohmann::ordered_json dump() const;
};

// The spinning clock of a time travel.
struct TimeTravellingCard {
  rc::Object* TimeTravellingPanel = nullptr;
  nlohmann::ordered_json dump() const;
};

// The time travel's earnings: the seconds travelled and the money earned.
struct TimeTravelEarnedCard {
  rc::Object* TimeTravelEarnedPanel = nullptr;
  rc::Label* TravelSeconds = nullptr;
  rc::Label* TravelEarned = nullptr;
  nlohmann::ordered_json dump() const;
};

// The get-more-gems layer.
struct GetMoreGemsCard {
  rc::Object* GetMoreGemsPanel = nullptr;
  nlohmann::ordered_json dump() const;
};

// The two backdrops: the one the counted panels share, and the get-more-gems layer's own.
struct Backdrops {
  rc::Object* Background = nullptr;
  rc::Object* Background2 = nullptr;
};

// Every card.
struct CardViews : WelcomeCard,
                   BonusMoneyCard,
                   BonusGemCard,
                   MaxSpeedCard,
                   TimeTravelCard,
                   TimeTravellingCard,
                   TimeTravelEarnedCard,
                   GetMoreGemsCard,
                   Backdrops {};

// A card or backdrop as the dump shows it: active, its place among the canvas's children, and the text of
// each of its children by position (null where a child is not a label).
nlohmann::ordered_json cardJson(const rc::Object* panel);

namespace mainui {

// Each builder makes its card, hidden, on the canvas and fills the controller's view of it.
void buildWelcomeCard(rc::Scene& scene, rc::Object& canvas, GameController& gc);
void buildBonusMoneyCard(rc::Scene& scene, rc::Object& canvas, GameController& gc);
void buildBonusGemCard(rc::Scene& scene, rc::Object& canvas, GameController& gc);
void buildMaxSpeedCard(rc::Scene& scene, rc::Object& canvas, GameController& gc);
void buildTimeTravelCard(rc::Scene& scene, rc::Object& canvas, GameController& gc);
void buildTimeTravellingCard(rc::Scene& scene, rc::Object& canvas, GameController& gc);
void buildTimeTravelEarnedCard(rc::Scene& scene, rc::Object& canvas, GameController& gc);
void buildGetMoreGemsCard(rc::Scene& scene, rc::Object& canvas, GameController& gc);
// The shared backdrop, and the gem layer's own.
void buildBackground(rc::Scene& scene, rc::Object& canvas, GameController& gc);
void buildBackground2(rc::Scene& scene, rc::Object& canvas, GameController& gc);

}  // namespace mainui
