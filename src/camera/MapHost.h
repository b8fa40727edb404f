#pragma once
// What the map and the camera rig ask of the game: a tap on the city, and the state the rig starts from.

class MapHost {
public:
  // The player tapped the city (not a drag).
  virtual void mapTapped() = 0;
  // The first-run lessons are running.
  virtual bool tutorialRunning() const = 0;
  // The highest city level opened so far, 0 to 2.
  virtual int lastOpenedLevel() const = 0;
  // A light haptic tap, when the player has haptics on.
  virtual void LightTap() = 0;

protected:
  ~MapHost() = default;
};
