/*
 * Moves and fades a label by its own clock: onStart looks up the two children's renderers, either
 * of which may be absent, and onFrame destroys the whole object once the clock reaches 1.
 */
#include "city/Bucks.h"

#include <algorithm>

#include "platform/core/Scene.h"

void Bucks::onStart() {
  transform().setPosition({pos.x, 0.0f, pos.y});
  rc::Object& self = object();
  if (self.childCount() > 0) sr = self.child(0).get<rc::SpriteRenderer>();
  if (self.childCount() > 1) tm = self.child(1).get<rc::TextMesh>();
  transform().setPosition({pos.x, 1.0f, pos.y});
}

void Bucks::onFrame(float dt) {
  time += dt;
  if (time < 0.0f) {
    transform().setPosition({0.0f, -100.0f, 0.0f});
  } else if (time < 1.0f) {
    transform().setPosition({pos.x, 1.0f + 3.5f * time, pos.y});
    // Stays opaque for the first third of a second; at 0.5 alpha is 0.75.
    const float a = std::clamp(1.5f - 1.5f * time, 0.0f, 1.0f);
    if (sr) sr->color = {1.0f, 1.0f, 1.0f, a};
    if (tm) tm->color = {0.023529412f, 0.32156864f, 0.41960785f, a};
  } else {
    scene().destroy(object());
  }
}
