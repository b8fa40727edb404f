#pragma once
// The page's sound: OpenAL over Web Audio, which browsers let play only after the player's first touch. Until then
// sounds are dropped, not kept to sound all at once; the first touch, click or key wakes the audio.
#include <memory>
#include <string>

#include "platform/openal/OpenAlAudio.h"

namespace rc {

class Log;

// Makes the page's audio on the sounds of the pack at the address soundPack, fetched after the first frame, and
// listens for the first touch.
std::unique_ptr<OpenAlAudio> openWebAudio(Log& log, const std::string& soundPack);

// The audio's state as the browser reports it ("suspended", "running", "closed", or "none").
std::string webAudioState();

}  // namespace rc
