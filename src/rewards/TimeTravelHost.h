#pragma once
// What the time-travel clock asks of the game: the panel that pays the travelled time.

class TimeTravelHost {
public:
  // Pays the travelled seconds' earnings and shows them.
  virtual void OpenTimeTravelEarned() = 0;

protected:
  ~TimeTravelHost() = default;
};
