#pragma once
// The audio heard through OpenAL: OpenAL Soft on the desktop, Emscripten's OpenAL over Web Audio in the page.
// Without a device it stays silent, says so once in the log, and keeps its books as the base does.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/Audio.h"

namespace rc {

class Log;

class OpenAlAudio : public Audio {
public:
  // How many one-shot sounds may ring at once; the oldest gives way to a new one.
  static constexpr int voices = 12;

  // readSound hands over a named sound's WAV bytes (empty when it has none). The default device opens when the
  // sounds are first loaded, after the first frame.
  OpenAlAudio(Log& log, std::function<std::string(const std::string& name)> readSound);
  ~OpenAlAudio() override;
  bool hasDevice() const { return context_ != nullptr; }
  // Seconds on the device's own clock, so a recording of the output lines up with what was played.
  double clock() const override;
  // False while the device may not play yet (a page before the player's first touch): sounds are dropped then,
  // rather than all heard at once later.
  std::function<bool()> mayPlay;
  // False while the sounds' data is still on its way (the page's pack): they are read once it has come, and a
  // sound asked for before then is not heard.
  std::function<bool()> soundsArrived;
  // How many times a sound was handed to the device (not counting those dropped before it could play).
  int started(SoundId sound) const;

protected:
  bool loadSounds(const std::vector<std::string>& names) override;
  void startSound(SoundId sound, float volume, float pitch) override;
  void startLoop(int slot, SoundId sound, float volume) override;
  void setLoopLevel(int slot, float volume) override;
  void relevelSounds(float level) override;
  void stopLoop(int slot) override;
  void holdAll(bool held) override;
  void endAll() override;

private:
  void openDevice();
  // Lets the last few milliseconds of a level change play out, so a stop never clicks.
  void fadeOut();

  Log& log_;
  std::function<std::string(const std::string&)> readSound_;
  void* device_ = nullptr;
  void* context_ = nullptr;
  // A buffer per named sound; 0 where it could not be read.
  std::vector<unsigned> buffers_;
  std::vector<int> started_;
  std::array<unsigned, voices> voices_{};
  // Each voice's own level, before the sound channel's.
  std::array<float, voices> voiceLevels_{};
  std::array<unsigned, loopSlots> loops_{};
  int nextVoice_ = 0;
  // The voices a pause held, to go on at the resume.
  std::vector<unsigned> held_;
  bool deviceClock_ = false;
  bool opened_ = false;
};

}  // namespace rc
