#pragma once
// What the boost asks of the game: the top of the meter, the pointer, the cars' trails and the tap lesson.
#include <glm/glm.hpp>

class BoostHost {
public:
  // The top of the meter from the boost-limit upgrade.
  virtual float meterTop() const = 0;
  // The current pointer position in screen pixels.
  virtual glm::vec2 PointerPixels() const = 0;
  // Interface units per screen pixel.
  virtual float unitsPerPixel() const = 0;
  // How long the cars' speed trails keep their points.
  virtual void showTrails(float seconds) = 0;
  // A tap on the map counted: the tap lessons move on.
  virtual void speedTapped() = 0;

protected:
  ~BoostHost() = default;
};
