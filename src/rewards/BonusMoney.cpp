/*
 * Derives height and opacity from elapsed time: at 0.5 seconds the label is 30 units up at half
 * opacity.
 */
#include "rewards/BonusMoney.h"

#include "platform/core/Scene.h"

void BonusMoney::onFrame(float dt) {
  time += dt;
  if (time >= 1.0f) {
    scene().destroy(object());
    return;
  }
  const float alpha = 1.0f - time;
  if (rt) rt->anchoredPosition = {0.0f, 60.0f * time};
  if (image) image->color = {1.0f, 1.0f, 1.0f, alpha};
  if (text) text->color = {0.0f, 0.30588236f, 0.4117647f, alpha};
}
