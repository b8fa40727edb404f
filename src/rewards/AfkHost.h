#pragma once
// What the offline earnings ask of the game: whether this game was ever paused, and the welcome-back panel.

class AfkHost {
public:
  // True for a new game until its first pause or quit is recorded.
  virtual bool firstTimeInGame() const = 0;
  // Works out the offline amount for totalSec seconds away and opens the welcome-back panel when it is worth showing.
  virtual void OpenWelcome(int totalSec) = 0;

protected:
  ~AfkHost() = default;
};
