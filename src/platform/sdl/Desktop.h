#pragma once
// The desktop platform: an SDL2 window with an OpenGL 3.3 renderer, driven by mouse, touch and window notices.
#include <optional>
#include <string>
#include <vector>
#include "platform/app/App.h"
#include "platform/host/ScriptRunner.h"

namespace rc {

class Log;
class ReplayRecorder;

struct DesktopOptions {
  AppOptions app;
  std::optional<int64_t> clockStart;  // empty: the real wall clock
  std::vector<ScriptCommand> script;  // run on real frames, then play goes on
  std::string dumpFile;
  std::string screenshotFile;
  double seconds = 0.0;  // above 0: quit after this many seconds (after the script)
  bool restoreWindow = true;  // false when the command line gave the window's size
  // Records every launch and input when set; the clock then moves with game time and by the time spent
  // minimised, so the replay sees the same clock. Owned by the caller.
  ReplayRecorder* recorder = nullptr;
  std::string pagesDir;  // the folder of the pages shipped with the app, which the browser may open
  std::string soundsDir;  // the folder of the game's sounds, NAME.wav each
};

// Opens the window and plays until the window closes; returns the process exit code.
int runDesktop(const GameDefinition& game, const DesktopOptions& options, Log& log);

// Draws the app's current scene with the real renderer into an offscreen window and writes a PNG.
// Returns an error text, empty on success.
std::string captureOffscreen(App& app, const std::string& file);

}  // namespace rc
