#pragma once
// What the player hears for what happens: one short sound per cue, all of one family, and the two loops. The
// table here is the only list of the game's sounds; tools/sounds makes a sound of each name.
#include <string>
#include <vector>

namespace rc {
struct AppContext;
class Audio;
}  // namespace rc

struct PlayerSettings;

// Something that happened and is heard.
enum class Cue {
  Tap,            // a tap on the map; its pitch rises with the meter
  MeterFull,      // the meter reached the boost limit
  BuyCar,         // a new car
  CarLevel,       // a car's levels
  CarMax,         // a car reached its top level
  BuyUpgrade,     // an upgrade's level
  Multiplier,     // the buy multiplier stepped on
  TabChange,      // another shop tab
  TabLocked,      // a tab that is still locked
  PanelOpen,      // a panel opened
  PanelClose,     // a panel closed
  Collect,        // coins fly to the counter
  Gems,           // gems fly to the counter
  PickupArrives,  // a bonus pickup dropped onto the city
  PickupTap,      // a bonus pickup was tapped
  BoostStart,     // the max-speed boost began
  BoostEnd,       // the boost ran out
  TimeTravel,     // a time travel set off
  WelcomeBack,    // the welcome-back panel
  Refused,        // not enough money or gems
  Accept,         // the privacy policy accepted
  Clink,          // a car's payout, on the level on screen
};

// A cue's sound and the level it plays at.
struct CueSound {
  Cue cue;
  const char* name;
  float volume;
};

// Every cue in the order of Cue.
const std::vector<CueSound>& cueSounds();

// The looped sounds: the city's hum and the music.
inline const std::string ambienceSound = "ambience";
inline const std::string musicSound = "music";

// Every sound name the game plays: the cues', then the loops'.
std::vector<std::string> gameSoundNames();

// Plays a cue through the app's audio; pitch 1 as made.
void playCue(const rc::AppContext& app, Cue cue, float pitch = 1.0f);

// The player's Sound and Music switches set the audio's channels at once.
void applySoundChoices(rc::Audio& audio, const PlayerSettings& choices);
