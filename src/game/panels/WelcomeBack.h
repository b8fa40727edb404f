#pragma once
// The welcome-back panel: what was earned while the game was closed, paid as offered, doubled after a video or
// five times for gems.
#include <string>

#include "game/GameState.h"
#include "game/views/MainViews.h"

class GameHub;
class PanelStack;
class RewardPanels;

namespace rc {
class Component;
}

class WelcomeBack {
public:
  WelcomeBack(rc::Component& owner, GameState& state, MainViews& views, GameHub& hub, PanelStack& stack,
              RewardPanels& panels);

  // The template of the fireworks behind the card.
  std::string SalutPrefab;

  // The offline amount for totalSec seconds away, capped by the time limit; opens the panel from 10 up.
  void OpenWelcome(int totalSec);
  // Pays twice the amount after the rewarded video.
  void GetWelcomeReward();
  // Asks for the video that doubles the amount.
  void WelcomeButton1();
  // Pays five times the amount for 5 gems, or opens the get-more-gems panel when they are short.
  void WelcomeButton2();
  // Pays the amount as offered.
  void CloseWelcome();

private:
  rc::Component& owner_;
  GameState& state_;
  MainViews& views_;
  GameHub& hub_;
  PanelStack& stack_;
  RewardPanels& panels_;
};
