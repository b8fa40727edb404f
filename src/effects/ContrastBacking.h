#pragma once
// A card behind a label whose colour changes in play: dark under light text, light under dark text.
#include <glm/glm.hpp>
#include "platform/core/Component.h"
#include "platform/ui/Widgets.h"

class ContrastBacking : public rc::Component {
public:
  // The label the card lies under.
  const rc::Label* text = nullptr;
  // The card under light text and under dark text.
  glm::vec4 darkCard{0.0f, 0.16f, 0.22f, 0.85f};
  glm::vec4 lightCard{1.0f, 1.0f, 1.0f, 0.92f};

  // The card for a text colour: the dark one once the text is lighter than middle grey.
  glm::vec4 CardFor(glm::vec4 textColor) const;
  // Colours the image on its own object after the label's current colour.
  void onFrame(float dt) override;
};
