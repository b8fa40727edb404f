#pragma once
// The floating "+ amount" label of the interface: rises 60 units and fades out in one second.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

class BonusMoney : public rc::Component {
public:
  // Set by the template: the label's rectangle, its text and its icon.
  rc::RectTransform* rt = nullptr;
  rc::Label* text = nullptr;
  rc::Image* image = nullptr;
  // Seconds since the label was made.
  float time = 0.0f;

  void onFrame(float dt) override;
};
