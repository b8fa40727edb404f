/*
 * Translates SDL events into pointer inputs and key names. Mouse and finger positions take
 * different routes but end in the same space, drawable pixels with y pointing up. SDL can report
 * one action as both mouse and touch, so handle() drops the synthetic copy on either side and each
 * action counts once. The last mouse position is kept between calls because wheel input is placed
 * there.
 */
#include "platform/sdl/DesktopInput.h"

#include "platform/host/AppHost.h"

#include <algorithm>

namespace rc {

namespace {

using Phase = PointerInput::Phase;

}  // namespace

glm::vec2 DesktopInput::windowToScreen(glm::vec2 window, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // The lower bound of 1 avoids dividing by a zero window size. With an 800x600 window on
  // 1600x1200 pixels, (100, 50) scales to (200, 100) and flips to (200, 1100).
  const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
  const glm::vec2 pixels = window * scale;
  return {pixels.x, static_cast<float>(drawableSize.y) - pixels.y};
}

glm::vec2 DesktopInput::fingerToScreen(glm::vec2 normalized, glm::ivec2 drawableSize) {
  return {normalized.x * drawableSize.x, (1.0f - normalized.y) * drawableSize.y};
}

std::string DesktopInput::keyName(SDL_Keycode key) {
  // The back keys and the keypad speak as their twins on the main keyboard.
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return AppHost::keyName("Escape");
    case SDLK_KP_PLUS:
      return AppHost::keyName("+");
    case SDLK_KP_MINUS:
      return AppHost::keyName("-");
    default:
      break;
  }
  // SDL numbers keypad 1 to 9 in sequence, so keypad 5 is offset 4 and gives "5". Keypad 0 comes
  // after 9 and ends with the empty name below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
  // The keys of printable characters are named by their character.
  if (key > 0 && key < 128) return AppHost::keyName(std::string(1, static_cast<char>(key)));
  // Arrows, function keys and the like have keycodes far above 127, so they have no name here.
  return {};
}

std::string DesktopInput::keyPress(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN) return {};
  std::string key = keyName(e.key.keysym.sym);
  // A first press has repeat 0 and passes whatever the key is.
  if (e.key.repeat && !AppHost::repeats(key)) return {};
  return key;
}

std::optional<PointerInput> DesktopInput::handle(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; the finger events carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
      mouse_ = windowToScreen({e.button.x, e.button.y}, windowSize, drawableSize);
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      return PointerInput{mouseDown_ ? Phase::Down : Phase::Up, mousePointer, mouse_};
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
      mouse_ = windowToScreen({e.motion.x, e.motion.y}, windowSize, drawableSize);
      return PointerInput{Phase::Move, mousePointer, mouse_};
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return {};
      // preciseY carries fractions of a notch; when it is zero the whole-step y is used.
      float notches = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      // A flipped wheel reports the opposite sign, so negating it gives both settings one meaning.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      return PointerInput{Phase::Wheel, mousePointer, mouse_, notches};
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Mouse clicks also arrive as touches; the mouse events carry them.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
      const glm::vec2 at = fingerToScreen({e.tfinger.x, e.tfinger.y}, drawableSize);
      const int id = fingers_.press(e.tfinger.fingerId);
      const Phase phase = e.type == SDL_FINGERDOWN ? Phase::Down : e.type == SDL_FINGERUP ? Phase::Up : Phase::Move;
      // The id was fetched above, before the release, so the Up input still carries it.
      if (phase == Phase::Up) fingers_.release(e.tfinger.fingerId);
      return PointerInput{phase, id, at};
    }
    default:
      return {};
  }
}

}  // namespace rc
