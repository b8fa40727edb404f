#pragma once
// What the bonus pickups ask of the game: the two bonus panels and the running tutorial.
#include <glm/glm.hpp>

// The tutorial as the bonus controller sees it: its step, the pickup hand-off and its advance.
class BonusLessons {
public:
  // Lesson step 0 to 5; the pickup lesson is step 3.
  int state = 0;
  // A pickup has been placed during step 3.
  bool booster = false;
  // The finger points at the pickup; taking it ends the tutorial.
  bool waitingBooster = false;
  // Where the pickup was placed, in canvas units.
  glm::vec2 boosterPos{0.0f};
  // The player has done what the step asks.
  virtual void NextState() = 0;

protected:
  ~BonusLessons() = default;
};

class BonusHost {
public:
  // Opens the bonus-money reward panel.
  virtual void openBonusMoney() = 0;
  // Opens the bonus-gem reward panel of a pickup.
  virtual void openBonusGem() = 0;
  // The first-run lessons are running.
  virtual bool tutorialRunning() const = 0;
  // The tutorial's lessons, or null when there are none.
  virtual BonusLessons* bonusLessons() = 0;

protected:
  ~BonusHost() = default;
};
