/*
 * Each frame boils the label's colour down to one brightness and tints the card on its own object
 * to contrast with it.
 */
#include "effects/ContrastBacking.h"

#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

glm::vec4 ContrastBacking::CardFor(glm::vec4 textColor) const {
  // Alpha is left out, so a faded white still counts as light.
  const float luminance = 0.2126f * textColor.r + 0.7152f * textColor.g + 0.0722f * textColor.b;
  return luminance > 0.5f ? darkCard : lightCard;
}

void ContrastBacking::onFrame(float) {
  auto* card = object().get<rc::Image>();
  if (text && card) card->color = CardFor(text->color);
}
