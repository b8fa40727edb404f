/*
 * Turns key names into calls on the host and owns the quit question, whose visible panel is the
 * only record that it is open.
 */
#include "game/KeyControls.h"

#include "platform/core/AppContext.h"

bool KeyControls::quitAsked() const { return QuitPanel && QuitPanel->activeSelf(); }

bool KeyControls::onKey(const std::string& key) {
  if (key == "Back") {
    // A second Back takes the question away again; without a host, Back goes straight to asking.
    if (quitAsked())
      CancelQuit();
    else if (!host || !host->closeTopPanel())
      showQuestion(true);
    return true;
  }
  // The question stands over the game: the other keys wait until it is answered.
  if (quitAsked() || !host) return false;
  if (key == "Plus" || key == "Minus") {
    host->zoomMap(key == "Plus");
    return true;
  }
  // The digits map to tabs from zero: "3" chooses tab 2.
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '4') {
    host->chooseTab(key[0] - '1');
    return true;
  }
  return false;
}

void KeyControls::ConfirmQuit() {
  showQuestion(false);
  if (app().requestQuit) app().requestQuit();
}

void KeyControls::CancelQuit() { showQuestion(false); }

void KeyControls::showQuestion(bool shown) {
  if (QuitPanel) QuitPanel->setActive(shown);
  if (QuitShade) QuitShade->setActive(shown);
}
