#pragma once
// What the bonus pickups ask of the game: the two bonus panels and the running tutorial.
#include <glm/glm.hpp>

// The lessons' steps, in the order they come.
enum class TutorialStep : int {
  // Buy the first car.
  firstPurchase = 0,
  // Tap the map, then tap faster.
  firstTaps = 1,
  fasterTaps = 2,
  // Collect a bonus pickup.
  pickup = 3,
};

// The tutorial as the bonus controller sees it: its step, the pickup hand-off and its advance.
class BonusLessons {
public:
  // Lesson step 0 to 5, a TutorialStep while the lessons run; the dump shows it as its number.
  int state = 0;
  // The lessons are at this step.
  bool at(TutorialStep step) const { return state == static_cast<int>(step); }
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
