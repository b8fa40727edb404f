#pragma once
// What the time-travel clock needs of the game: the panel that pays the travelled time.
class TimeTravelGame {
public:
  virtual ~TimeTravelGame() = default;
  // Pays the travelled seconds' earnings and shows them.
  virtual void OpenTimeTravelEarned() = 0;
};
