/*
 * Passes text between SDL's clipboard and the callers, reporting failure as text.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL2/SDL.h>

namespace rc {

void SdlClipboard::read(ReadDone done) {
  if (!SDL_HasClipboardText()) return done({}, "the clipboard holds no text");
  char* text = SDL_GetClipboardText();
  const std::string copy = text ? text : "";
  // SDL's buffer is freed before the callback runs, which gets our own copy.
  SDL_free(text);
  done(copy, copy.empty() ? "the clipboard holds no text" : "");
}

std::string SdlClipboard::write(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) return SDL_GetError();
  return {};
}

}  // namespace rc
