#pragma once
// A pressable control with click handlers and an interactable flag.
#include <functional>
#include <vector>
#include "platform/ui/PointerTarget.h"

namespace rc {

class Button : public PointerTarget {
public:
  bool interactable = true;
  void addListener(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
  void removeAllListeners() { onClick_.clear(); }
  size_t listenerCount() const { return onClick_.size(); }
  // Runs the handlers as a click would (scripts and tests).
  void click();
  bool pressed() const { return pressed_; }

  unsigned handles() const override { return Down | Up | Click; }
  void onPointerDown(const PointerEvent&) override { pressed_ = interactable; }
  void onPointerUp(const PointerEvent&) override { pressed_ = false; }
  void onPointerClick(const PointerEvent&) override;

private:
  std::vector<std::function<void()>> onClick_;
  bool pressed_ = false;
};

}  // namespace rc
