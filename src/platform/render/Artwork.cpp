/*
 * Stores painters, shapes and gaits by name and looks them up for drawing. An unknown name is not
 * an error: each lookup has its own fallback.
 */
#include "platform/render/Artwork.h"

namespace rc {

void Artwork::addPainter(const std::string& name, SpritePainter painter) { painters_[name] = std::move(painter); }

void Artwork::addShape(const std::string& name, PlainShape shape) { shapes_[name] = shape; }

void Artwork::addGait(const std::string& state, Gait gait) { gaits_[state] = gait; }

void Artwork::paint(const std::string& name, Bitmap& target, TextPainter& text) const {
  if (auto it = painters_.find(name); it != painters_.end()) it->second(target, text);
}

PlainShape Artwork::shape(const std::string& name) const {
  // Tested before the map, so a shape registered under an empty name is not returned.
  if (name.empty()) return {0.0f, false};
  if (auto it = shapes_.find(name); it != shapes_.end()) return it->second;
  // The radius is capped: a shorter side of 40 gives 8.8, but 100 gives 14 instead of 22.
  return {0.22f, false, 14.0f};
}

Gait Artwork::gait(const std::string& state) const {
  auto it = gaits_.find(state);
  return it != gaits_.end() ? it->second : Gait{};
}

}  // namespace rc
