/*
 * Appends each started sound to a bounded list and counts entries by id, looking the name up once.
 */
#include "platform/services/RecordingAudio.h"

#include <algorithm>

namespace rc {

int RecordingAudio::count(std::string_view name) const {
  const SoundId id = sound(name);
  return static_cast<int>(std::count_if(played_.begin(), played_.end(), [id](const PlayedSound& p) { return p.sound == id; }));
}

void RecordingAudio::startSound(SoundId sound, float volume, float pitch) {
  // With 4096 held, the oldest 2048 go before the append, leaving 2049.
  if (played_.size() >= keptSounds) played_.erase(played_.begin(), played_.begin() + keptSounds / 2);
  played_.push_back({sound, clock(), volume, pitch});
}

}  // namespace rc
