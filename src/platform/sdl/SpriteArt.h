#pragma once
// The interface sprites, made by code by name: simple shapes left to the shader, pictures painted on the CPU.
#include <string>

namespace rc {

class Bitmap;
class Font;

// How the shader draws a sprite that is not painted: a rounded rectangle or a circle.
struct PlainShape {
  float cornerFraction = 0.0f;  // corner radius as a part of the shorter side
  bool circle = false;
  float maxRadius = 1e9f;  // canvas units
};

// True for sprites painted into the atlas; false for plain shapes (and unknown names, drawn as panels).
bool isPaintedSprite(const std::string& name);
// The plain shape of a sprite that is not painted.
PlainShape plainShape(const std::string& name);
// Paints a painted sprite over the whole picture.
void paintSprite(const std::string& name, Bitmap& target, Font& font);

}  // namespace rc
