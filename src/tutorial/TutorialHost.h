#pragma once
// What the tutorial asks of the game: the purchase flag, the tap marker and the controls it hands back.
#include <glm/glm.hpp>

class TutorialHost {
public:
  // The first car has been bought in the tutorial.
  virtual bool tutorialBought() const = 0;
  // A panel of the game is open, with or without the backdrop.
  virtual bool panelOpen() const = 0;
  // Shows a tap marker at a point in canvas units; only a picture, it counts no tap.
  virtual void showTapMarker(glm::vec2 canvasPos) = 0;
  // Hands back the buy-multiplier button.
  virtual void showMultiplier() = 0;
  // Hands back the max-speed and time-travel buttons.
  virtual void showBoostButtons() = 0;
  // Clears the record's tutorial flag and writes the record.
  virtual void finishTutorial() = 0;

protected:
  ~TutorialHost() = default;
};
