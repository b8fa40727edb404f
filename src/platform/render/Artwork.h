#pragma once
// What the renderer draws by name, as the game registers it: painted sprites, plain shapes, and the gaits of
// the figures' animation states. An unknown sprite is drawn as a plain panel; an unknown state stands still.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>

namespace rc {

class Bitmap;

// Paints a line of text into a sprite picture, centred on a point (pixels, y down); the renderer's font does it.
class TextPainter {
public:
  virtual void paintLine(Bitmap& target, const std::string& text, bool bold, int pixelSize, glm::vec2 center,
                         glm::vec4 color) = 0;

protected:
  ~TextPainter() = default;
};

// Paints one sprite over the whole picture, at whatever size the renderer asks for.
using SpritePainter = std::function<void(Bitmap& target, TextPainter& text)>;

// How the shader draws a sprite that is not painted: a rounded rectangle or a circle.
struct PlainShape {
  float cornerFraction = 0.0f;  // corner radius as a part of the shorter side
  bool circle = false;
  float maxRadius = 1e9f;  // canvas units
  // A rim round the shape, so it keeps its outline on a background of its own colour; width 0 draws none.
  float edge = 0.0f;  // canvas units
  glm::vec4 edgeColor{0.0f};
};

// How a figure's limbs move in one animation state.
struct Gait {
  float amplitude = 0.0f;  // leg swing, degrees
  float stepsPerSecond = 0.0f;
  float bounce = 0.0f;  // lift, as a part of the height
};

class Artwork {
public:
  // Registers the painter of a sprite name; a later registration of the same name replaces it.
  void addPainter(const std::string& name, SpritePainter painter);
  // Registers the plain shape of a sprite name that is not painted.
  void addShape(const std::string& name, PlainShape shape);
  // Registers the gait of an animation state.
  void addGait(const std::string& state, Gait gait);

  bool isPainted(const std::string& name) const { return painters_.count(name) > 0; }
  // Paints a registered sprite; does nothing for an unknown name.
  void paint(const std::string& name, Bitmap& target, TextPainter& text) const;
  // The registered shape; an empty name is a plain rectangle, any other unknown name a panel.
  PlainShape shape(const std::string& name) const;
  // The registered gait; an unknown state stands still.
  Gait gait(const std::string& state) const;

private:
  std::map<std::string, SpritePainter> painters_;
  std::map<std::string, PlainShape> shapes_;
  std::map<std::string, Gait> gaits_;
};

}  // namespace rc
