/*
 * Opens a windowed run and returns its exit code, or logs why it could not open and returns 1.
 */
#include "platform/sdl/Desktop.h"

#include "platform/sdl/DesktopRun.h"
#include "platform/services/Log.h"

namespace rc {

int runDesktop(const GameDefinition& game, const DesktopOptions& options, Log& log) {
  std::string error;
  auto run = DesktopRun::open(game, options, log, error);
  if (!run) {
    log.line("desktop: " + error);
    return 1;
  }
  return run->play();
}

}  // namespace rc
