#pragma once
// What the city's sound asks of the game: how far out the camera stands.

class SoundHost {
public:
  // The camera's zoom: 0 nearest, 1 farthest.
  virtual float cameraZoom() const = 0;

protected:
  ~SoundHost() = default;
};
