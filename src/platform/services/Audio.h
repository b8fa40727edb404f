#pragma once
// The audio service: sounds by name played once or looped, a music channel, the master, sound and music volumes,
// pause and resume. This base keeps the books (what plays, at what level) and is silent; a backend hears it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

// A sound's place in the table of sounds the game named; -1 names none.
using SoundId = int;
// A started loop's handle; -1 names none.
using LoopId = int;

// One sound that started: which, when (seconds of game time since the audio began), at what level and pitch.
struct PlayedSound {
  SoundId sound = -1;
  double time = 0.0;
  // The level heard: the asked volume times its channel's and the master volume.
  float volume = 0.0f;
  float pitch = 1.0f;
};

// The volumes the player's level runs through.
enum class AudioChannel { Master, Sound, Music };

class Audio {
public:
  // How many loops may play at once, the music included.
  static constexpr int loopSlots = 4;
  // How many sounds one frame keeps for the dump; more still play.
  static constexpr int soundsKeptPerFrame = 32;
  // How many of the latest sounds are kept, for a dump that checks a whole session.
  static constexpr int recentKept = 64;

  Audio();
  virtual ~Audio() = default;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The game's sounds by name, in its own order; their data is read by load(). A second call with the same
  // names changes nothing (a relaunch names them again).
  void nameSounds(const std::vector<std::string>& names);
  // The sound of that name, or -1.
  SoundId sound(std::string_view name) const;
  // The name of a sound; empty for none.
  const std::string& soundName(SoundId sound) const;
  // Reads the named sounds once; the app calls it at every frame after its first, so the first frame never waits.
  // While their data is still on its way (the page's pack) nothing is read and the next call tries again.
  void load();
  bool loaded() const { return loaded_; }

  // Plays a sound once: volume from 0 to 1, pitch 1 as made. Nothing while paused or at no level.
  void play(SoundId sound, float volume = 1.0f, float pitch = 1.0f);
  // Starts a sound looping on the sound channel; -1 when every slot is taken.
  LoopId loop(SoundId sound, float volume = 1.0f);
  void setLoopVolume(LoopId loop, float volume);
  void stop(LoopId loop);
  // The music channel holds one loop; a new one replaces it.
  void playMusic(SoundId sound, float volume = 1.0f);
  void stopMusic();
  // The player's levels, from 0 (silent at once) to 1.
  void setVolume(AudioChannel channel, float volume);
  float volume(AudioChannel channel) const;
  // The app paused or came back: everything is held, then goes on where it was.
  void pause();
  void resume();
  bool paused() const { return paused_; }
  // The app quits: every sound ends, faded quickly so nothing clicks.
  void stopAll();
  // A scene ends: its loops and music end with it; sounds still ringing ring out.
  void stopLoops();

  // The app's frame ended: the sounds it started become the last frame's, and game time moves on.
  void endFrame(float dt);
  // The sounds started in the last whole frame, up to soundsKeptPerFrame.
  const std::vector<PlayedSound>& lastFrame() const { return lastFrame_; }
  // A loop's sound and asked level; sound -1 when the slot is free. Slot 0 is the music's.
  struct LoopState {
    SoundId sound = -1;
    float volume = 0.0f;
  };
  const std::array<LoopState, loopSlots>& loops() const { return loops_; }
  // The level a loop is heard at now.
  float heardLoopVolume(LoopId loop) const;
  double time() const { return time_; }
  // The latest sounds started, oldest first, up to recentKept.
  std::vector<PlayedSound> recent() const;
  // The clock the sounds' times are on: game time here, the device's own clock where there is one.
  virtual double clock() const { return time_; }

protected:
  // What a backend does. Levels are the heard ones, already through the channel and master volumes.
  // Reads the named sounds' data, each once; false while the data is not there yet, to be asked again.
  virtual bool loadSounds(const std::vector<std::string>& names) { return true; }
  virtual void startSound(SoundId sound, float volume, float pitch) {}
  virtual void startLoop(int slot, SoundId sound, float volume) {}
  virtual void setLoopLevel(int slot, float volume) {}
  virtual void stopLoop(int slot) {}
  // The sound channel's level changed: sounds still ringing follow it at once.
  virtual void relevelSounds(float level) {}
  virtual void holdAll(bool held) {}
  virtual void endAll() {}

  // The level the sound channel stands at: its volume times the master volume.
  float soundLevel() const { return channelLevel(1); }

private:
  float channelLevel(int slot) const;
  void relevelLoops();

  std::vector<std::string> names_;
  std::array<LoopState, loopSlots> loops_{};
  std::array<float, 3> volumes_{1.0f, 1.0f, 1.0f};
  std::vector<PlayedSound> thisFrame_;
  std::vector<PlayedSound> lastFrame_;
  std::array<PlayedSound, recentKept> recent_{};
  size_t recentCount_ = 0;
  double time_ = 0.0;
  bool loaded_ = false;
  bool paused_ = false;
};

}  // namespace rc
