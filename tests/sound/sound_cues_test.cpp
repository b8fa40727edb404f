// What the player hears: each action its own cue, the clinks kept to a few a second and only for the level on
// screen, the hum following the zoom, the Sound and Music switches silent at once and stored, nothing while
// paused.
#include <gtest/gtest.h>

#include <functional>

#include "../game/MainGame.h"
#include "../settings/SettingsGame.h"
#include "camera/MapController.h"
#include "sound/CitySound.h"
#include "sound/SoundCues.h"

using ridecity::test::MainGame;
using ridecity::test::playedGameText;
using ridecity::test::SettingsGame;
using ridecity::test::withStored;

namespace {

// The names of the sounds the recording kept, oldest first.
std::vector<std::string> heard(const rc::RecordingAudio& audio) {
  std::vector<std::string> names;
  for (const rc::PlayedSound& p : audio.played()) names.push_back(audio.soundName(p.sound));
  return names;
}

// A played game whose sounds are loaded, with nothing heard yet.
std::unique_ptr<MainGame> playedGame() {
  auto g = std::make_unique<MainGame>(withStored(playedGameText));
  // The frames run before the clear, so whatever the start itself plays is dropped and each test
  // counts from zero. The clear does not end the loops: the clinks test still measures the hum
  // after one.
  g->frames(2);
  g->audio.clear();
  return g;
}

TEST(SoundCues, EachActionOfThePlayerIsHeardAsItsOwnCue) {
  struct Case {
    const char* action;
    std::function<void(GameController&)> act;
    const char* sound;
  };
  // Where an action depends on the save, the case writes the fields it needs and, for purchases,
  // refreshes the shop before buying. The car-max case starts at 9 with a multiplier of 1 and
  // enough money, and expects that single purchase to reach the top.
  const std::vector<Case> cases = {
      {"a car level", [](GameController& gc) { gc.sv.multiplier = 1; gc.shop.UpdateItems(); gc.shop.Buy(0); }, "car-level"},
      {"a new car", [](GameController& gc) { gc.sv.items[0] = 0; gc.shop.UpdateItems(); gc.shop.Buy(0); }, "buy-car"},
      {"a car to its top level", [](GameController& gc) { gc.sv.items[0] = 9; gc.sv.multiplier = 1; gc.sv.money = 10000000; gc.shop.UpdateItems(); gc.shop.Buy(0); }, "car-max"},
      {"a car not affordable", [](GameController& gc) { gc.sv.money = 0; gc.shop.UpdateItems(); gc.shop.Buy(0); }, "refused"},
      {"an upgrade", [](GameController& gc) { gc.sv.money = 10000000; gc.tabNum = 3; gc.shop.UpdateUpgrades(); gc.shop.BuyUpgrade(1); }, "upgrade"},
      {"the multiplier", [](GameController& gc) { gc.shop.ChangeMultipliyer(); }, "multiplier"},
      {"a tab", [](GameController& gc) { gc.shop.Tab(3); }, "tab"},
      {"a locked tab", [](GameController& gc) { gc.shop.Tab(1); }, "tab-locked"},
      {"a panel", [](GameController& gc) { gc.panels.OpenMaxSpeed(); }, "panel-open"},
      {"gems short", [](GameController& gc) { gc.sv.gems = 0; gc.panels.OpenMaxSpeed(); gc.panels.MaxSpeedButton2(); }, "refused"},
      {"the boost", [](GameController& gc) { gc.boost.BoostSpeed(60.0f); }, "boost-start"},
      {"a tap on the map", [](GameController& gc) { gc.boost.SpeedUp(); }, "tap"},
      {"gems taken", [](GameController& gc) { gc.panels.OpenBonusGem(true); gc.panels.BonusGemButton2(); }, "gems"},
      {"money taken", [](GameController& gc) { gc.panels.OpenBonusMoney(); gc.panels.BonusMoneyButton2(); }, "collect"},
      {"a time travel", [](GameController& gc) { gc.sv.gems = 100; gc.panels.OpenTimeTravel(); gc.panels.TimeTravelButton3(); }, "time-travel"},
      {"the welcome back", [](GameController& gc) { gc.OpenWelcome(3 * 3600); }, "welcome"},
  };
  for (const Case& c : cases) {
    // A new game for each case, because the actions spend money, raise levels and leave panels
    // open, which would change what the next case hears.
    auto g = playedGame();
    c.act(g->gc());
    const std::vector<std::string> names = heard(g->audio);
    // The cue only has to be among the sounds, since one action may cause several: the gems case
    // opens its panel, which has a cue of its own, before it is refused.
    EXPECT_NE(std::find(names.begin(), names.end(), c.sound), names.end())
        << c.action << " should sound " << c.sound << "; heard " << testing::PrintToString(names);
  }
}

TEST(SoundCues, TapsRiseWithTheMeterAndItsTopIsHeardOnce) {
  auto g = playedGame();
  for (int i = 0; i < 6; ++i) g->gc().boost.SpeedUp();
  std::vector<float> pitches;
  for (const rc::PlayedSound& p : g->audio.played())
    if (g->audio.soundName(p.sound) == "tap") pitches.push_back(p.pitch);
  ASSERT_EQ(pitches.size(), 6u);
  // Compares the first five taps only, indexes 0 to 4. The sixth may repeat the fifth's pitch
  // without failing.
  for (size_t i = 1; i < 5; ++i) EXPECT_GT(pitches[i], pitches[i - 1]);
  EXPECT_EQ(g->audio.count("meter-full"), 1);
}

TEST(SoundCues, ClinksAreFewASecondOnlyForTheLevelOnScreenAndQuieterFarOut) {
  auto g = playedGame();
  GameController& gc = g->gc();
  // Every car of the suburb pays ten times a frame for two seconds: a full city's rattle.
  for (int frame = 0; frame < 120; ++frame) {
    // Five cars paying ten times in each of 120 frames make 6000 payments, of which 10 to 14 may
    // clink, so 5 to 7 a second.
    for (int car = 0; car < 5; ++car)
      for (int i = 0; i < 10; ++i) gc.GetCarMoney(car);
    g->frames(1);
  }
  const int clinks = g->audio.count("clink");
  EXPECT_GE(clinks, 10);
  EXPECT_LE(clinks, 14);
  // A level that is not on screen pays in silence.
  g->audio.clear();
  for (int frame = 0; frame < 60; ++frame) {
    // One payment a frame for a second would be time enough for several clinks, so a count of zero
    // shows that the level decides here, not the limit on clinks.
    gc.GetCarMoney(12);
    g->frames(1);
  }
  EXPECT_EQ(g->audio.count("clink"), 0);

  // Farther out, the clinks and the city's hum are quieter.
  EXPECT_LT(CitySound::clinkAt(1.0f), CitySound::clinkAt(0.0f));
  // Finds the hum by its sound, not by a fixed slot, and looks again at each call. The search
  // starts at 1 because slot 0 carries the music. With no hum playing it gives -1, which fails the
  // check that the near level is above zero.
  const auto humLevel = [&] {
    for (int slot = 1; slot < rc::Audio::loopSlots; ++slot)
      if (g->audio.soundName(g->audio.loops()[slot].sound) == ambienceSound) return g->audio.heardLoopVolume(slot);
    return -1.0f;
  };
  gc.mc->mapY = 0.0f;
  // The hum is read only after a frame has run with the new mapY, so the game has had its turn to
  // set the loop's volume.
  g->frames(1);
  const float near = humLevel();
  gc.mc->mapY = 1.0f;
  g->frames(1);
  EXPECT_GT(near, 0.0f);
  EXPECT_LT(humLevel(), near);
  g->audio.clear();
  // No frame is needed here, as the payment plays its clink within the call. The last clink is
  // over sixty frames old by now, so the limit does not hold this one back.
  gc.GetCarMoney(0);
  ASSERT_EQ(g->audio.played().size(), 1u);
  // Two factors make the volume: the one for the zoom and the cue's own from the table. The table
  // is indexed by the Cue value, so its order must follow the enum.
  EXPECT_NEAR(g->audio.played()[0].volume, CitySound::clinkAt(1.0f) * cueSounds()[size_t(Cue::Clink)].volume, 1e-5);
}

TEST(SoundCues, SoundAndMusicSwitchesSilenceAtOnceAreStoredAndOnByDefault) {
  SettingsGame s;
  // Used for the first launch only. After the relaunch the test goes through s.g again instead of
  // keeping this reference.
  rc::RecordingAudio& audio = s.g->audio;
  EXPECT_EQ(audio.volume(rc::AudioChannel::Sound), 1.0f);
  EXPECT_EQ(audio.volume(rc::AudioChannel::Music), 1.0f);
  EXPECT_GT(audio.heardLoopVolume(0), 0.0f) << "the music plays";
  s.click("SettingsButton");
  EXPECT_EQ(s.panel().SoundText->text, "On");
  s.click("SoundButton");
  EXPECT_EQ(s.panel().SoundText->text, "Off");
  // Cleared after the switch is off, so sounds from opening the panel are not counted against the
  // silence.
  audio.clear();
  s.click("CloseSettings");
  s.gc().boost.SpeedUp();
  s.gc().shop.Buy(0);
  s.g->frames(30);
  EXPECT_TRUE(audio.played().empty()) << testing::PrintToString(heard(audio));
  for (int slot = 1; slot < rc::Audio::loopSlots; ++slot) EXPECT_EQ(audio.heardLoopVolume(slot), 0.0f);
  EXPECT_GT(audio.heardLoopVolume(0), 0.0f) << "the music has its own switch";

  s.click("SettingsButton");
  s.click("MusicButton");
  // Checked straight after the click with no frame between, so the switch must act on a loop that
  // is already playing, not just on the next one to start.
  EXPECT_EQ(audio.heardLoopVolume(0), 0.0f);
  EXPECT_EQ(s.store().getString("settings"), R"({"haptics":true,"sound":false,"music":false,"highGraphics":true})");

  s.relaunch();
  s.g->frames(2);
  EXPECT_EQ(s.g->audio.volume(rc::AudioChannel::Sound), 0.0f);
  EXPECT_EQ(s.g->audio.heardLoopVolume(0), 0.0f);
  s.click("SettingsButton");
  s.click("SoundButton");
  s.g->audio.clear();
  s.gc().boost.SpeedUp();
  EXPECT_EQ(s.g->audio.count("tap"), 1);
}

TEST(SoundCues, NothingIsHeardWhilePausedAndTheLoopsAreHeldUntilTheResume) {
  auto g = playedGame();
  g->game->pause();
  EXPECT_TRUE(g->audio.held());
  g->gc().boost.SpeedUp();
  g->gc().shop.Buy(0);
  EXPECT_TRUE(g->audio.played().empty());
  g->game->resume();
  EXPECT_FALSE(g->audio.held());
  g->gc().boost.SpeedUp();
  // Exactly one: the tap made during the pause was dropped, not saved up. Had it been queued until
  // the resume, the count would be 2.
  EXPECT_EQ(g->audio.count("tap"), 1);
  // Quitting ends every loop.
  g->game->quit();
  // A sound of -1 marks a loop slot with nothing in it.
  for (const auto& loop : g->audio.loops()) EXPECT_EQ(loop.sound, -1);
}

TEST(SoundCues, TheDumpListsTheSoundsOfTheLastFrame) {
  auto g = playedGame();
  g->gc().sv.multiplier = 1;
  g->gc().shop.UpdateItems();
  g->gc().shop.Buy(0);
  g->gc().boost.SpeedUp();
  // Both actions happen between frames, and the dump lists them under the frame that follows, in
  // the order they were played.
  g->frames(1);
  const auto sounds = g->game->dump()["sounds"];
  ASSERT_EQ(sounds["lastFrame"].size(), 2u) << sounds.dump();
  EXPECT_EQ(sounds["lastFrame"][0]["name"], "car-level");
  EXPECT_EQ(sounds["lastFrame"][1]["name"], "tap");
  EXPECT_EQ(sounds["loops"].size(), 2u) << "the hum and the music";
  // A frame without actions empties the list again, so it covers one frame and is no running
  // history.
  g->frames(1);
  EXPECT_TRUE(g->game->dump()["sounds"]["lastFrame"].empty());
}

TEST(SoundCues, TheConsentIsAcceptedWithASound) {
  ridecity::test::MainGameOptions options;
  options.firstScene = "";
  MainGame g(options);
  g.frames(2);
  g.audio.clear();
  rc::Object* accept = g.game->scene().find("btnAcceptPolicy");
  ASSERT_NE(accept, nullptr);
  accept->get<rc::Button>()->click();
  EXPECT_EQ(g.audio.count("accept"), 1);
}

}  // namespace
