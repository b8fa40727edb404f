/*
 * Runs the city's hum and music from start to destruction and plays payout clinks in between. The
 * camera's zoom sets the hum's level every frame and a clink's level as it is played.
 */
#include "sound/CitySound.h"

#include <algorithm>
#include <array>

#include "platform/core/AppContext.h"
#include "sound/SoundCues.h"

namespace {

// The clinks' pitches in turn: close together, so they stay one coin's voice.
constexpr std::array<float, 5> clinkPitches{1.0f, 1.12f, 0.94f, 1.06f, 1.19f};

}  // namespace

// Falls evenly from 0.45 nearest to 0.15 farthest: zoom 0.5 gives 0.3.
float CitySound::ambienceAt(float zoom) { return 0.45f - 0.3f * std::clamp(zoom, 0.0f, 1.0f); }

float CitySound::clinkAt(float zoom) { return 1.0f - 0.65f * std::clamp(zoom, 0.0f, 1.0f); }

float CitySound::zoom() const { return host ? host->cameraZoom() : 0.0f; }

void CitySound::onStart() {
  rc::Audio* audio = app().audio;
  if (!audio) return;
  ambience_ = audio->loop(audio->sound(ambienceSound), ambienceAt(zoom()));
  audio->playMusic(audio->sound(musicSound), musicVolume);
}

void CitySound::onFrame(float dt) {
  // Capped at one, so a quiet spell saves up no burst; a spent clink is back after a sixth of a
  // second.
  clinkBudget_ = std::min(1.0f, clinkBudget_ + clinksPerSecond * dt);
  if (app().audio) app().audio->setLoopVolume(ambience_, ambienceAt(zoom()));
}

void CitySound::onDestroy() {
  if (!app().audio) return;
  app().audio->stop(ambience_);
  app().audio->stopMusic();
}

void CitySound::Clink() {
  if (clinkBudget_ < 1.0f) return;
  clinkBudget_ -= 1.0f;
  // Steps before playing, so the first clink takes the second pitch, 1.12.
  clinkStep_ = (clinkStep_ + 1) % static_cast<int>(clinkPitches.size());
  if (!app().audio) return;
  const CueSound& c = cueSounds()[static_cast<size_t>(Cue::Clink)];
  app().audio->play(app().audio->sound(c.name), c.volume * clinkAt(zoom()), clinkPitches[clinkStep_]);
}
