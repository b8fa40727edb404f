/*
 * Ties each cue to a sound name and level, and plays cues by looking them up there. The same table
 * feeds the list of sound names, so a cue added to it is listed as well.
 */
#include "sound/SoundCues.h"

#include "platform/core/AppContext.h"
#include "platform/services/Audio.h"
#include "settings/PlayerSettings.h"

// Rows must stay in the enum's order, because playCue indexes by the cue's number and never
// compares the cue field; a row out of place would play another cue's sound.
const std::vector<CueSound>& cueSounds() {
  static const std::vector<CueSound> table = {
      {Cue::Tap, "tap", 0.55f},
      {Cue::MeterFull, "meter-full", 0.7f},
      {Cue::BuyCar, "buy-car", 0.8f},
      {Cue::CarLevel, "car-level", 0.7f},
      {Cue::CarMax, "car-max", 0.8f},
      {Cue::BuyUpgrade, "upgrade", 0.75f},
      {Cue::Multiplier, "multiplier", 0.6f},
      {Cue::TabChange, "tab", 0.5f},
      {Cue::TabLocked, "tab-locked", 0.55f},
      {Cue::PanelOpen, "panel-open", 0.55f},
      {Cue::PanelClose, "panel-close", 0.5f},
      {Cue::Collect, "collect", 0.8f},
      {Cue::Gems, "gems", 0.8f},
      {Cue::PickupArrives, "pickup-drop", 0.6f},
      {Cue::PickupTap, "pickup-tap", 0.7f},
      {Cue::BoostStart, "boost-start", 0.8f},
      {Cue::BoostEnd, "boost-end", 0.6f},
      {Cue::TimeTravel, "time-travel", 0.8f},
      {Cue::WelcomeBack, "welcome", 0.7f},
      {Cue::Refused, "refused", 0.6f},
      {Cue::Accept, "accept", 0.7f},
      {Cue::Clink, "clink", 0.45f},
  };
  return table;
}

std::vector<std::string> gameSoundNames() {
  std::vector<std::string> names;
  for (const CueSound& c : cueSounds()) names.emplace_back(c.name);
  names.push_back(ambienceSound);
  names.push_back(musicSound);
  return names;
}

void playCue(const rc::AppContext& app, Cue cue, float pitch) {
  if (!app.audio) return;
  const CueSound& c = cueSounds()[static_cast<size_t>(cue)];
  app.audio->play(app.audio->sound(c.name), c.volume, pitch);
}

// Just the channel volumes change, to full or zero; nothing is started or stopped here.
void applySoundChoices(rc::Audio& audio, const PlayerSettings& choices) {
  audio.setVolume(rc::AudioChannel::Sound, choices.sound ? 1.0f : 0.0f);
  audio.setVolume(rc::AudioChannel::Music, choices.music ? 1.0f : 0.0f);
}
