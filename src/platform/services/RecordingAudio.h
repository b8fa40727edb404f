#pragma once
// The audio of headless runs, replays and tests: no device, but every sound that started is kept, with its time,
// level and pitch, so a test can check what the player would have heard.
#include <vector>

#include "platform/services/Audio.h"

namespace rc {

class RecordingAudio : public Audio {
public:
  // How many started sounds are kept; the oldest half goes when it fills, so a long run stays small.
  static constexpr size_t keptSounds = 4096;

  RecordingAudio() { played_.reserve(keptSounds); }
  // Every kept sound, oldest first.
  const std::vector<PlayedSound>& played() const { return played_; }
  // How many of the kept sounds have this name.
  int count(std::string_view name) const;
  void clear() { played_.clear(); }
  bool held() const { return held_; }

protected:
  void startSound(SoundId sound, float volume, float pitch) override;
  void holdAll(bool held) override { held_ = held; }

private:
  std::vector<PlayedSound> played_;
  bool held_ = false;
};

}  // namespace rc
