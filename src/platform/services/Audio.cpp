/*
 * Tracks which sounds and loops play and at what level, and calls the backend's virtual hooks to
 * make them heard. Loops live in a fixed set of slots, the first kept for music. Until load
 * succeeds, requests are only recorded; loops then start from their records, while one-shot sounds
 * from before stay unheard. Stored loop volumes are the asked ones, so heard levels can be worked
 * out again whenever a channel changes.
 */
#include "platform/services/Audio.h"

#include <algorithm>

namespace rc {

namespace {

constexpr int musicSlot = 0;

float level(float v) { return std::clamp(v, 0.0f, 1.0f); }

const std::string noName;

}  // namespace

Audio::Audio() {
  // Both lists are made once, so a played sound never allocates.
  thisFrame_.reserve(soundsKeptPerFrame);
  lastFrame_.reserve(soundsKeptPerFrame);
}

void Audio::nameSounds(const std::vector<std::string>& names) {
  if (names == names_) return;
  names_ = names;
  // New names make the next load call ask the backend for data again.
  loaded_ = false;
}

SoundId Audio::sound(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<SoundId>(i);
  return -1;
}

const std::string& Audio::soundName(SoundId sound) const {
  if (sound < 0 || sound >= static_cast<SoundId>(names_.size())) return noName;
  return names_[static_cast<size_t>(sound)];
}

void Audio::load() {
  if (loaded_ || !loadSounds(names_)) return;
  loaded_ = true;
  // Loops asked for before the data was there start now.
  for (int slot = 0; slot < loopSlots; ++slot)
    if (loops_[slot].sound >= 0) startLoop(slot, loops_[slot].sound, heardLoopVolume(slot));
}

// Any slot but the music one gives the sound channel, which is why one-shot sounds pass 1. With
// master 0.5 and sound 0.5, a sound asked at 0.8 is heard at 0.2.
float Audio::channelLevel(int slot) const {
  const AudioChannel channel = slot == musicSlot ? AudioChannel::Music : AudioChannel::Sound;
  return volume(AudioChannel::Master) * volume(channel);
}

float Audio::volume(AudioChannel channel) const { return volumes_[static_cast<size_t>(channel)]; }

float Audio::heardLoopVolume(LoopId loop) const {
  if (loop < 0 || loop >= loopSlots || loops_[loop].sound < 0) return 0.0f;
  return loops_[loop].volume * channelLevel(loop);
}

void Audio::play(SoundId sound, float volume, float pitch) {
  if (paused_ || sound < 0 || sound >= static_cast<SoundId>(names_.size())) return;
  const float heard = level(volume) * channelLevel(1);
  if (heard <= 0.0f) return;
  const PlayedSound played{sound, clock(), heard, pitch};
  if (static_cast<int>(thisFrame_.size()) < soundsKeptPerFrame) thisFrame_.push_back(played);
  // A ring: the count only grows, and its remainder picks the entry to overwrite, the oldest once
  // the ring is full.
  recent_[recentCount_++ % recentKept] = played;
  if (loaded_) startSound(sound, heard, pitch);
}

LoopId Audio::loop(SoundId sound, float volume) {
  if (sound < 0) return -1;
  // Starts at 1 so that ordinary loops never take the music slot.
  for (int slot = 1; slot < loopSlots; ++slot) {
    if (loops_[slot].sound >= 0) continue;
    loops_[slot] = {sound, level(volume)};
    if (loaded_) startLoop(slot, sound, heardLoopVolume(slot));
    return slot;
  }
  return -1;
}

void Audio::setLoopVolume(LoopId loop, float volume) {
  if (loop < 0 || loop >= loopSlots || loops_[loop].sound < 0) return;
  loops_[loop].volume = level(volume);
  if (loaded_) setLoopLevel(loop, heardLoopVolume(loop));
}

void Audio::stop(LoopId loop) {
  if (loop < 0 || loop >= loopSlots || loops_[loop].sound < 0) return;
  loops_[loop] = {};
  if (loaded_) stopLoop(loop);
}

void Audio::playMusic(SoundId sound, float volume) {
  // Asking for the music already playing only changes its level, so the track does not restart.
  if (loops_[musicSlot].sound == sound) return setLoopVolume(musicSlot, volume);
  stopMusic();
  if (sound < 0) return;
  loops_[musicSlot] = {sound, level(volume)};
  if (loaded_) startLoop(musicSlot, sound, heardLoopVolume(musicSlot));
}

void Audio::stopMusic() { stop(musicSlot); }

void Audio::setVolume(AudioChannel channel, float volume) {
  volumes_[static_cast<size_t>(channel)] = level(volume);
  relevelLoops();
  if (loaded_) relevelSounds(soundLevel());
}

void Audio::relevelLoops() {
  if (!loaded_) return;
  for (int slot = 0; slot < loopSlots; ++slot)
    if (loops_[slot].sound >= 0) setLoopLevel(slot, heardLoopVolume(slot));
}

void Audio::pause() {
  if (paused_) return;
  paused_ = true;
  holdAll(true);
}

void Audio::resume() {
  if (!paused_) return;
  paused_ = false;
  holdAll(false);
}

void Audio::stopAll() {
  // Clears every slot at once and leaves the ending to endAll, without a stopLoop call per slot.
  loops_.fill({});
  endAll();
}

std::vector<PlayedSound> Audio::recent() const {
  std::vector<PlayedSound> sounds;
  // After 70 sounds this starts at 6, reading entries 6 to 63 and then 0 to 5, oldest first.
  const size_t first = recentCount_ > recentKept ? recentCount_ - recentKept : 0;
  for (size_t i = first; i < recentCount_; ++i) sounds.push_back(recent_[i % recentKept]);
  return sounds;
}

void Audio::stopLoops() {
  for (int slot = 0; slot < loopSlots; ++slot) stop(slot);
}

void Audio::endFrame(float dt) {
  // Swapping and then clearing keeps the reserved storage of both lists in use. A negative frame
  // time counts as zero, so game time never runs back.
  lastFrame_.swap(thisFrame_);
  thisFrame_.clear();
  time_ += static_cast<double>(std::max(dt, 0.0f));
}

}  // namespace rc
