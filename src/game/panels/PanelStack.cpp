#include "game/panels/PanelStack.h"

#include "platform/core/Component.h"
#include "platform/core/Numbers.h"
#include "platform/core/Object.h"
#include "platform/ui/Shown.h"
#include "sound/SoundCues.h"

PanelStack::PanelStack(const rc::Component& owner, int& count, rc::Object*& backdrop)
    : owner_(owner), count_(count), backdrop_(backdrop) {}

void PanelStack::open(bool showBackdrop) {
  playCue(owner_.app(), Cue::PanelOpen);
  count_ = rc::addSaturated(count_, 1);
  if (showBackdrop) rc::setShown(backdrop_, true);
}

void PanelStack::close() {
  playCue(owner_.app(), Cue::PanelClose);
  if (count_ == 1) rc::setShown(backdrop_, false);
  count_ = rc::subSaturated(count_, 1);
}

void PanelStack::addClosable(std::function<rc::Object*()> panel, std::function<void()> close) {
  closables_.push_back({std::move(panel), std::move(close)});
}

bool PanelStack::closeTop() {
  // The one drawn last lies on top. Each panel closes as its own close button closes it, so the count stays
  // right and an offer on the welcome-back panel is collected rather than lost.
  const Closable* top = nullptr;
  rc::Object* topPanel = nullptr;
  for (const Closable& entry : closables_) {
    rc::Object* panel = entry.panel();
    if (!panel || !panel->activeInHierarchy()) continue;
    if (!topPanel || panel->transform.siblingIndex() > topPanel->transform.siblingIndex()) {
      top = &entry;
      topPanel = panel;
    }
  }
  if (!top) return false;
  // The time-travel clock runs to its end on its own.
  if (top->close) top->close();
  return true;
}

void PanelStack::placeUnder(rc::Object& panel, const rc::Object& layer) {
  // Taking the panel out first shifts the layer down by one when the panel lay below it.
  const int from = panel.transform.siblingIndex();
  const int at = layer.transform.siblingIndex();
  panel.transform.setSiblingIndex(from < at ? at - 1 : at);
}
