/*
 * Passes an address to the system through SDL and logs SDL's reason if that fails.
 */
#include "platform/sdl/DesktopBrowser.h"

#include <SDL2/SDL.h>

#include "platform/services/Log.h"

namespace rc {

void DesktopBrowser::launch(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0 && log) log->line("browser: cannot open " + address + ": " + SDL_GetError());
}

}  // namespace rc
