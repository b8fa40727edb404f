#include "platform/sdl/DesktopBrowser.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cctype>

#include "platform/services/Log.h"

namespace rc {

bool DesktopBrowser::isWebAddress(const std::string& address) {
  const auto colon = address.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return false;
  const std::string rest = address.substr(colon + 3);
  const bool hasHost = !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
  // Control characters and spaces have no place in an address handed to another program.
  const bool clean =
      std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
  return hasHost && clean;
}

void DesktopBrowser::open(const std::string& address) {
  Browser::open(address);
  if (!isWebAddress(address)) {
    log_.line("browser: refused to open \"" + address + "\": not an http or https address");
    return;
  }
  if (SDL_OpenURL(address.c_str()) != 0) log_.line("browser: cannot open " + address + ": " + SDL_GetError());
}

}  // namespace rc
