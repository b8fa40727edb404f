#include "platform/web/WebAudio.h"

#include <emscripten.h>
#include <memory>

#include "platform/web/SoundPackFetch.h"

namespace rc {

namespace {

// Every touch, click or key until the audio runs asks it to resume: browsers take only some events as the
// player's own (a touch's end, not its start), and a refused try must not end the listening.
EM_JS(void, listenForFirstTouch, (), {
  const wake = () => {
    const ctx = (typeof AL !== "undefined" && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
    if (!ctx || ctx.state === "running") return;
    // The sound of this very touch starts as the audio wakes, a few milliseconds late rather than never.
    Module.ridecityAudioWoken = true;
    ctx.resume().catch(() => {});
  };
  for (const type of ["touchend", "pointerup", "mousedown", "keydown"])
    window.addEventListener(type, wake, {capture: true, passive: true});
});

EM_JS(int, audioRunning, (), {
  const ctx = (typeof AL !== "undefined" && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
  return ctx && (ctx.state === "running" || Module.ridecityAudioWoken) ? 1 : 0;
});

EM_JS(int, audioState, (), {
  const ctx = (typeof AL !== "undefined" && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
  return !ctx ? 0 : ctx.state === "suspended" ? 1 : ctx.state === "running" ? 2 : 3;
});

}  // namespace

std::unique_ptr<OpenAlAudio> openWebAudio(Log& log, const std::string& soundPack) {
  auto pack = std::make_shared<SoundPackFetch>(log, soundPack);
  auto audio = std::make_unique<OpenAlAudio>(log, [pack](const std::string& name) { return pack->take(name); });
  audio->soundsArrived = [pack] { return pack->arrived(); };
  audio->mayPlay = [] { return audioRunning() == 1; };
  listenForFirstTouch();
  return audio;
}

std::string webAudioState() {
  switch (audioState()) {
    case 1: return "suspended";
    case 2: return "running";
    case 3: return "closed";
    default: return "none";
  }
}

}  // namespace rc
