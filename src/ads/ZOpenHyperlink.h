#pragma once
// Opens the target of a link in a rich-text label when the player taps the link.
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RichLabel.h"

class ZOpenHyperlink : public rc::PointerTarget {
public:
  // The rich-text label on the same object, found at start-up.
  rc::RichLabel* text = nullptr;

  void onStart() override;
  unsigned handles() const override { return Click; }
  // Opens the id of the link under the pointer; a tap beside every link does nothing.
  void onPointerClick(const rc::PointerEvent& eventData) override;
  void OnPointerClick(const rc::PointerEvent& eventData);
};
