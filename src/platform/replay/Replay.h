#pragma once
// A recorded run: its start (seed, clock) and every input in the order it happened, with state checksums.
// The text form is documented in docs/replay.md.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/SettingsStore.h"
#include "platform/ui/EventSystem.h"

namespace rc {

// The version this build writes; it reads this one and older ones.
constexpr int replayFormatVersion = 2;

// What a run starts from, besides the store that each launch reads.
struct ReplayHeader {
  int version = replayFormatVersion;
  uint64_t seed = 1;
  bool developer = false;
  // The wall clock at the start, seconds since the epoch.
  int64_t clockStart = 0;
  // The scene every launch of the run opens first; empty in version 1 files, which did not record it.
  std::string startScene;
};

// One step of a recorded run.
struct ReplayStep {
  enum class Kind {
    Launch, Frames, Pointer, Key, Pause, Resume, Quit, ClockJump, ClockSet, Screen, Call, Set, Ads, External, Check
  };
  Kind kind = Kind::Frames;
  // Launch and Screen: the screen size in pixels.
  glm::ivec2 screen{0};
  // Launch: the stored settings as the app read them at its start.
  SettingsData store;
  // Frames: count frames of dt seconds each.
  int count = 0;
  float dt = 0.0f;
  PointerInput pointer;
  // ClockJump: seconds the wall clock moved.
  double seconds = 0.0;
  // ClockSet: the new wall-clock time.
  int64_t time = 0;
  // Key: the key's name; Call: the call's name; Set: the path; External: the channel.
  std::string name;
  // Call: its arguments; Set: the value; Ads: the words of the ad network's script command; External: the payload.
  std::vector<std::string> args;
  // Check: the frames run so far, the game time so far and the checksums after that frame.
  uint64_t frame = 0;
  double gameTime = 0.0;
  std::vector<std::pair<std::string, uint64_t>> checksums;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayStep> steps;
};

// The header lines, each ending in a newline.
std::string formatReplayHeader(const ReplayHeader& header);
// One step as one line, ending in a newline.
std::string formatReplayStep(const ReplayStep& step);
// Reads a whole replay; empty with a reason naming the line for a damaged or newer file.
std::optional<Replay> parseReplay(const std::string& text, std::string* error = nullptr);

}  // namespace rc
