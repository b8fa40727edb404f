/*
 * Plays the game's sounds through OpenAL sources that are made once and reused. loadSounds opens
 * the device and fills one buffer per sound; one-shot sounds then take turns on a pool of voices,
 * while each loop slot has a source of its own. A null context_ means silence, and the playing
 * methods return early on it. Pausing notes which sources were playing so that resuming restarts
 * those. Pausing and ending both mute the listener through fadeOut, and the gain must go back to 1
 * before anything is heard again.
 */
#include "platform/openal/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif
#include <chrono>
#include <thread>

#include "platform/services/Log.h"
#include "platform/services/WavData.h"

namespace rc {

namespace {

ALCdevice* asDevice(void* d) { return static_cast<ALCdevice*>(d); }

// One source at a time, not through the list forms (alSourcePlayv and the like): the page's OpenAL hands their
// ids on where it wants sources and throws, which ends the page when it happens while a run is torn down.
void playEach(const ALuint* sources, size_t count) {
  for (size_t i = 0; i < count; ++i) alSourcePlay(sources[i]);
}

void pauseEach(const ALuint* sources, size_t count) {
  for (size_t i = 0; i < count; ++i) alSourcePause(sources[i]);
}

void stopEach(const ALuint* sources, size_t count) {
  for (size_t i = 0; i < count; ++i) alSourceStop(sources[i]);
}

#ifndef __EMSCRIPTEN__
using DeviceClockQuery = void(ALC_APIENTRY*)(ALCdevice*, ALCenum, ALCsizei, ALCint64SOFT*);
#endif

}  // namespace

OpenAlAudio::OpenAlAudio(Log& log, std::function<std::string(const std::string&)> readSound)
    : log_(log), readSound_(std::move(readSound)) {}

// The members are set only once both device and context exist. Either failure releases what was
// opened and leaves context_ null, which the other methods read as silence.
void OpenAlAudio::openDevice() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log_.line("audio: no sound device; the game plays silent");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    log_.line("audio: the sound device gives no context; the game plays silent");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return;
  }
  device_ = device;
  context_ = context;
  alGenSources(voices, voices_.data());
  alGenSources(loopSlots, loops_.data());
  for (ALuint source : loops_) alSourcei(source, AL_LOOPING, AL_TRUE);
  // Every source plays as it is, not placed in a room.
  for (ALuint source : voices_) alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  for (ALuint source : loops_) alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // A pause holds each source at most once, so the list never has to grow while pausing.
  held_.reserve(voices + loopSlots);
  deviceClock_ = alcIsExtensionPresent(device, "ALC_SOFT_device_clock") == ALC_TRUE;
}

// The order matters: a buffer cannot be deleted while a source still uses it, a context should not
// be current when it is destroyed, and a device closes only after its contexts are gone.
OpenAlAudio::~OpenAlAudio() {
  if (!context_) return;
  endAll();
  alDeleteSources(voices, voices_.data());
  alDeleteSources(loopSlots, loops_.data());
  for (ALuint buffer : buffers_)
    if (buffer) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(asDevice(device_));
}

double OpenAlAudio::clock() const {
#ifdef __EMSCRIPTEN__
  // The page's audio has no clock of its own to read; game time serves.
  return Audio::clock();
#else
  if (!deviceClock_) return Audio::clock();
  // Looked up on the first call and kept for the life of the process.
  static const auto query =
      reinterpret_cast<DeviceClockQuery>(alcGetProcAddress(asDevice(device_), "alcGetInteger64vSOFT"));
  if (!query) return Audio::clock();
  ALCint64SOFT nanoseconds = 0;
  query(asDevice(device_), ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  return static_cast<double>(nanoseconds) * 1e-9;
#endif
}

int OpenAlAudio::started(SoundId sound) const {
  return sound >= 0 && sound < static_cast<SoundId>(started_.size()) ? started_[static_cast<size_t>(sound)] : 0;
}

// Returns false only while the sounds' data is still on its way, with nothing loaded yet, so a
// later call can finish the work. Without a device it returns true, as there is nothing to wait
// for.
bool OpenAlAudio::loadSounds(const std::vector<std::string>& names) {
  // The device opens with the first load, after the first frame, so the start never waits for it.
  if (!opened_) {
    // Set before the attempt, so a device that fails to open is neither tried nor logged again.
    opened_ = true;
    openDevice();
  }
  if (!context_) return true;
  if (soundsArrived && !soundsArrived()) return false;
  // Both lists run parallel to names, so a SoundId indexes them directly. A sound that cannot be
  // read keeps buffer 0, which startSound and startLoop skip.
  buffers_.assign(names.size(), 0);
  started_.assign(names.size(), 0);
  int missing = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    WavData wav;
    const std::string bytes = readSound_ ? readSound_(names[i]) : std::string();
    if (bytes.empty() || !readWav(bytes, wav).empty()) {
      ++missing;
      continue;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes, so 1000 samples give 2000. OpenAL copies the data, so wav may go at
    // the end of the loop pass.
    alBufferData(buffer, wav.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wav.samples.data(),
                 static_cast<ALsizei>(wav.samples.size() * sizeof(int16_t)), wav.rate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      ++missing;
      continue;
    }
    buffers_[i] = buffer;
  }
  if (missing > 0) log_.line("audio: " + std::to_string(missing) + " of the game's sounds could not be read");
  return true;
}

void OpenAlAudio::startSound(SoundId sound, float volume, float pitch) {
  if (!context_ || sound < 0 || sound >= static_cast<SoundId>(buffers_.size()) || !buffers_[sound]) return;
  if (mayPlay && !mayPlay()) return;
  ++started_[static_cast<size_t>(sound)];
  // A free voice if there is one, else the one that started longest ago.
  int chosen = nextVoice_;
  // The search begins at nextVoice_ and wraps round. With nextVoice_ at 10, voices 10 and 11
  // playing and voice 0 free, voice 0 is chosen and nextVoice_ becomes 1; with all playing, voice
  // 10 is cut off.
  for (int i = 0; i < voices; ++i) {
    const int v = (nextVoice_ + i) % voices;
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[v], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      chosen = v;
      break;
    }
  }
  nextVoice_ = (chosen + 1) % voices;
  const ALuint source = voices_[chosen];
  // A source must be stopped before its buffer can be changed.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[sound]));
  alSourcef(source, AL_GAIN, volume);
  // volume already includes the sound channel's level, so it is divided out for relevelSounds to
  // apply a new one. A volume of 0.4 at level 0.5 is kept as 0.8, and a change to level 0.25 then
  // gives 0.2. At level 0 the share cannot be recovered and is kept as 0.
  voiceLevels_[chosen] = soundLevel() > 0.0f ? volume / soundLevel() : 0.0f;
  alSourcef(source, AL_PITCH, pitch);
  alSourcePlay(source);
}

// While paused the source is only made ready, and holdAll starts it at the resume. slot is not
// checked and must be below loopSlots.
void OpenAlAudio::startLoop(int slot, SoundId sound, float volume) {
  if (!context_ || sound < 0 || sound >= static_cast<SoundId>(buffers_.size()) || !buffers_[sound]) return;
  const ALuint source = loops_[slot];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[sound]));
  alSourcef(source, AL_GAIN, volume);
  if (!paused()) alSourcePlay(source);
}

void OpenAlAudio::setLoopLevel(int slot, float volume) {
  if (context_) alSourcef(loops_[slot], AL_GAIN, volume);
}

void OpenAlAudio::relevelSounds(float level) {
  if (!context_) return;
  for (int v = 0; v < voices; ++v) alSourcef(voices_[v], AL_GAIN, voiceLevels_[v] * level);
}

void OpenAlAudio::stopLoop(int slot) {
  if (context_) alSourceStop(loops_[slot]);
}

// Leaves the listener's gain at 0, so the caller must restore it. Callers also make sure there is
// a context.
void OpenAlAudio::fadeOut() {
  bool sounding = false;
  for (ALuint s : voices_) {
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    sounding = sounding || state == AL_PLAYING;
  }
  for (ALuint s : loops_) {
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    sounding = sounding || state == AL_PLAYING;
  }
  alListenerf(AL_GAIN, 0.0f);
  if (!sounding) return;
#ifndef __EMSCRIPTEN__
  // The mixer eases a gain change over its next update; a page cannot wait, and Web Audio stops softly enough.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
#endif
}

void OpenAlAudio::holdAll(bool held) {
  if (!context_) return;
  if (held) {
    held_.clear();
    // The states are read before pausing, since afterwards a held source no longer counts as
    // playing. Sounds that had already ended stay out of the list, so the resume does not replay
    // them.
    const auto hold = [&](ALuint source) {
      ALint state = AL_STOPPED;
      alGetSourcei(source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) held_.push_back(source);
    };
    for (ALuint s : voices_) hold(s);
    for (ALuint s : loops_) hold(s);
    fadeOut();
    pauseEach(held_.data(), held_.size());
    return;
  }
  playEach(held_.data(), held_.size());
  held_.clear();
  // Loops started while paused were only set up.
  for (int slot = 0; slot < loopSlots; ++slot) {
    ALint state = AL_STOPPED;
    alGetSourcei(loops_[slot], AL_SOURCE_STATE, &state);
    if (loops()[slot].sound >= 0 && state != AL_PLAYING) alSourcePlay(loops_[slot]);
  }
  alListenerf(AL_GAIN, 1.0f);
}

void OpenAlAudio::endAll() {
  if (!context_) return;
  fadeOut();
  stopEach(voices_.data(), voices_.size());
  stopEach(loops_.data(), loops_.size());
  // Emptied so that a later resume does not start sources that were stopped here.
  held_.clear();
  alListenerf(AL_GAIN, 1.0f);
}

}  // namespace rc
