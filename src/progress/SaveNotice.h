#pragma once
// The banner under the top bar that stays while the progress cannot be written, and goes once a write succeeds.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Widgets.h"

class SaveNotice : public rc::Component {
public:
  // The banner and its line.
  rc::Object* Banner = nullptr;
  rc::Label* Text = nullptr;

  void onStart() override;
  void onFrame(float dt) override;
  // The reason shown; empty while the banner is hidden.
  const std::string& shownProblem() const { return shown_; }

private:
  void show(const std::string& problem);
  std::string shown_;
};
