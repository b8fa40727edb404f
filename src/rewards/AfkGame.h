#pragma once
// What the offline earnings need of the game: whether this game has been paused before, and the welcome-back panel.
class AfkGame {
public:
  virtual ~AfkGame() = default;
  // True for a new game until its first pause or quit is recorded.
  virtual bool IsFirstTime() const = 0;
  // Works out the offline amount for totalSec seconds away and opens the welcome-back panel when it is worth showing.
  virtual void OpenWelcome(int totalSec) = 0;
};
