/*
 * Draws a random flight once at start, then works out position, turn, size and opacity afresh each
 * frame from the particle's age. The plain age drives turning, growth, fading and removal; the
 * warped age drives the path.
 */
#include "effects/SalutPart.h"

#include <cmath>
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

void SalutPart::onStart() {
  image = get<rc::Image>();
  rt = get<rc::RectTransform>();
  rc::Random& random = *app().random;
  randomRot = random.range(200.0f, 600.0f);
  maxX = random.range(30.0f, 550.0f);
  if (!isLeft) maxX = -maxX;
  maxY = random.range(50.0f, 623.0f);
  timeScale = random.range(0.5f, 0.7f);
  timeScale2 = 3.0f * random.range(0.8f, 1.0f);
  transform().localScale = glm::vec3(0.0f);
  if (image && !ConfettiSprites.empty())
    image->sprite = ConfettiSprites[static_cast<size_t>(std::abs(maxX)) % ConfettiSprites.size()];
}

void SalutPart::onFrame(float dt) {
  timer += dt;
  timer1 = std::pow(timer, timeScale) * timeScale2;
  transform().setLocalEuler({0.0f, 0.0f, maxX * 60.0f + randomRot * (isLeft ? timer : -timer)});
  if (timer >= 6.0f) {
    scene().destroy(object());
    return;
  }
  const float side = isLeft ? 30.75f : -30.75f;
  // A parabola that is 0 at warped age 0, 9 at age 3 and 0 again at 6; dividing by 9 below makes
  // maxY the height of the peak.
  const float rise = 9.0f - (timer1 - 3.0f) * (timer1 - 3.0f);
  rt->anchoredPosition = {side + timer1 * maxX / 6.0f, rise * maxY / 9.0f + 50.9f};
  if (timer < 0.5f) {
    // Reaches full size at 0.5 s, when the fade takes over.
    transform().localScale = glm::vec3(2.0f * timer);
  } else {
    image->color = {1.0f, 1.0f, 1.0f, 1.0f - (timer - 0.5f) / (2.0f * timeScale2)};
  }
}
