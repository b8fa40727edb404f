#pragma once
// Offline earnings: keeps the last-seen time under "at" and, on each resume, offers the time away to the game.
#include <string>

#include "platform/core/Component.h"
#include "rewards/AFKTime.h"
#include "rewards/AfkHost.h"

class AfkController : public rc::Component {
public:
  // The game on the same object; looked up by InitSave.
  AfkHost* gc = nullptr;
  // The record has been loaded or made, so InitSave does nothing more.
  bool initSave = false;
  // The last-seen time in memory.
  AFKTime at;

  // Writes the record to the stored setting "at".
  void Save();

  void onStart() override;
  void onPause() override;
  void onResume() override;
  void onQuit() override;

private:
  // Loads or makes the record and finds the game; runs once.
  void InitSave();
  // Whole seconds from the recorded time to now, truncated toward zero and saturated to 32 bits.
  int CalculateAfkGold() const;
  // Writes the current local time into the record and saves it.
  void RecordLastSeen();
  // A stored time that could not be used (the store has kept it aside) counts as no time away.
  void CountFromNow();
};
