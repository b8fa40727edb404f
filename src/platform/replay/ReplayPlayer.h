#pragma once
// Runs a replay headless at full speed and compares the state's checksums with the recorded ones.
#include <cstddef>
#include <string>

#include "platform/app/App.h"
#include "platform/replay/Replay.h"

namespace rc {

class Log;

// How a replay ended: matched, or the first frame whose state differs and the checksums that differ.
struct ReplayResult {
  bool matched = false;
  uint64_t frames = 0;
  int checks = 0;
  // Steps after the last check: run, but compared with nothing.
  size_t uncheckedSteps = 0;
  double gameTime = 0.0;
  // When not matched: why, naming the frame, the game time and the fields.
  std::string error;
};

// Plays the replay with the game's definition and the release values given; every launch starts from the
// recorded store, in memory only.
ReplayResult playReplay(const GameDefinition& game, const Replay& replay, const ConfigValues& config, Log& log);

}  // namespace rc
