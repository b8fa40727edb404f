#pragma once
// The keyboard habits of a desktop game: Back closes the panel on top or asks before quitting, Plus and Minus
// zoom the map, 1 to 4 choose the shop's tabs.
#include <string>

#include "game/KeyHost.h"
#include "platform/core/Component.h"
#include "platform/ui/KeyTarget.h"

class KeyControls : public rc::Component, public rc::KeyTarget {
public:
  KeyHost* host = nullptr;
  // The "Quit Ridecity?" question, hidden until Back finds no panel to close.
  rc::Object* QuitPanel = nullptr;
  // The shade over the whole window behind it, shown with it.
  rc::Object* QuitShade = nullptr;

  bool onKey(const std::string& key) override;
  // The question's buttons.
  void ConfirmQuit();
  void CancelQuit();
  bool quitAsked() const;

private:
  void showQuestion(bool shown);
};
