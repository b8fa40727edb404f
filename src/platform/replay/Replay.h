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
// How much a replay may hold. Replays come attached to bug reports, so they are read as untrusted: these bounds
// keep a hostile one from running for hours or filling the memory.
struct ReplayLimits {
  static constexpr size_t fileBytes = 32u << 20;
  // The launch line holds the whole store.
  static constexpr size_t lineBytes = 8u << 20;
  // About an hour of dragging on every frame. A launch counts one step and one more for each stored setting it
  // sets, the work it is.
  static constexpr size_t steps = 500'000;
  // Each starts the whole app afresh; a recording holds one for each start, relaunch and crash.
  static constexpr size_t launches = 1'000;
  static constexpr size_t wordsPerLine = 256;
  static constexpr int framesPerLine = 100'000;
  // The recorder checks the state every game second; a gap much wider than that is not a recording.
  static constexpr uint64_t framesBetweenChecks = 100'000;
  static constexpr double gameSecondsBetweenChecks = 60.0;
  // About 18 hours at 60 frames a second.
  static constexpr uint64_t frames = 4'000'000;
};

// Reads a whole replay; empty with a reason naming the line for a damaged, newer or oversized file. A reason
// quotes at most a short, escaped piece of the file.
std::optional<Replay> parseReplay(const std::string& text, std::string* error = nullptr);
// Reads the replay file at path (a regular file of at most ReplayLimits::fileBytes), as parseReplay does.
std::optional<Replay> readReplayFile(const std::string& path, std::string* error = nullptr);

}  // namespace rc
