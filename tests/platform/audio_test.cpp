// The audio service's books: levels through the channels, loops in their slots, loops asked for before the
// sounds were read, the last frame's sounds, and nothing while paused.
#include <gtest/gtest.h>

#include "platform/services/RecordingAudio.h"

namespace {

// The tests ask for sounds and loops by the ids that nameSounds gives their names, then read back
// what the service would have let through. A single sound is played at once or dropped, while a
// loop holds a slot and is remembered until it is stopped. RecordingAudio serves the checks on
// levels, slots and frames, and LateAudio those on asking before the sounds' data has arrived.
TEST(Audio, LevelsGoThroughTheChannelsAndNothingPlaysAtNoLevelOrWhilePaused) {
  rc::RecordingAudio audio;
  audio.nameSounds({"a", "b", "hum", "tune"});
  audio.load();
  audio.setVolume(rc::AudioChannel::Master, 0.5f);
  audio.play(audio.sound("a"), 0.8f, 1.5f);
  ASSERT_EQ(audio.played().size(), 1u);
  // The sound's own level times the master's: 0.8 * 0.5 = 0.4. The pitch passes unchanged.
  EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(audio.played()[0].pitch, 1.5f);
  audio.play(audio.sound("missing"));
  audio.play(audio.sound("b"), 0.0f);
  audio.setVolume(rc::AudioChannel::Music, 0.0f);
  audio.play(audio.sound("b"));
  EXPECT_EQ(audio.played().size(), 2u) << "the music's level is not the sounds'";
  audio.setVolume(rc::AudioChannel::Sound, 0.0f);
  audio.play(audio.sound("b"));
  // The level goes back up first, so that the pause is the one thing left to keep the next sound
  // silent.
  audio.setVolume(rc::AudioChannel::Sound, 1.0f);
  audio.pause();
  audio.play(audio.sound("b"));
  audio.resume();
  EXPECT_EQ(audio.played().size(), 2u);
}

TEST(Audio, LoopsTakeTheirSlotsFollowTheirChannelsAndStartOnceTheSoundsAreRead) {
  rc::RecordingAudio audio;
  audio.nameSounds({"hum", "tune"});
  const rc::LoopId hum = audio.loop(audio.sound("hum"), 0.5f);
  audio.playMusic(audio.sound("tune"), 0.3f);
  EXPECT_FLOAT_EQ(audio.heardLoopVolume(hum), 0.5f);
  // Slot 0 is the music's, and it follows the music channel: silencing the sound channel below
  // leaves it at 0.3.
  EXPECT_FLOAT_EQ(audio.heardLoopVolume(0), 0.3f);
  audio.setVolume(rc::AudioChannel::Sound, 0.0f);
  EXPECT_EQ(audio.heardLoopVolume(hum), 0.0f);
  EXPECT_FLOAT_EQ(audio.heardLoopVolume(0), 0.3f);
  // The slots beside the music's run out; a stopped loop frees its slot.
  std::vector<rc::LoopId> more;
  // The hum already holds a slot, so asking for loopSlots more must run out, and the last answer
  // is -1.
  for (int i = 0; i < rc::Audio::loopSlots; ++i) more.push_back(audio.loop(audio.sound("hum")));
  EXPECT_EQ(more.back(), -1);
  audio.stop(hum);
  // With the others still taken, the one free slot is the one the hum left, so the same id comes
  // back.
  EXPECT_EQ(audio.loop(audio.sound("hum")), hum);
  audio.stopAll();
  for (const auto& loop : audio.loops()) EXPECT_EQ(loop.sound, -1);
}

// A backend whose sounds' data comes a few frames late, as the page's pack does.
class LateAudio : public rc::Audio {
public:
  int framesToCome = 2;
  std::vector<rc::SoundId> started;
  std::vector<rc::SoundId> loopsStarted;

protected:
  // Counts down once per ask: with 2 to come it answers no, no, then yes, and is left at -1.
  bool loadSounds(const std::vector<std::string>&) override { return framesToCome-- <= 0; }
  void startSound(rc::SoundId sound, float, float) override { started.push_back(sound); }
  void startLoop(int, rc::SoundId sound, float) override { loopsStarted.push_back(sound); }
};

TEST(Audio, SoundsAskedForBeforeTheirDataCameAreNotHeardLaterButLoopsStartOnceItHas) {
  LateAudio audio;
  audio.nameSounds({"tap", "hum"});
  const rc::LoopId hum = audio.loop(audio.sound("hum"), 0.4f);
  for (int frame = 0; frame < 2; ++frame) {
    audio.load();
    audio.play(audio.sound("tap"));
    EXPECT_FALSE(audio.loaded());
  }
  EXPECT_TRUE(audio.started.empty());
  EXPECT_TRUE(audio.loopsStarted.empty());
  audio.load();
  ASSERT_TRUE(audio.loaded());
  EXPECT_TRUE(audio.started.empty()) << "nothing asked before is heard all at once now";
  EXPECT_EQ(audio.loopsStarted, std::vector<rc::SoundId>{audio.sound("hum")});
  audio.play(audio.sound("tap"));
  EXPECT_EQ(audio.started, std::vector<rc::SoundId>{audio.sound("tap")});
  // Read once: later frames ask nothing more.
  audio.load();
  // One more ask would have left -2.
  EXPECT_EQ(audio.framesToCome, -1);
  EXPECT_GE(hum, 0);
}

TEST(Audio, TheLastFrameHoldsTheSoundsOfTheFrameBeforeTheDump) {
  rc::RecordingAudio audio;
  audio.nameSounds({"a", "b"});
  audio.load();
  // Goes past what a frame keeps, so the b that follows is missing from the frame's list but still
  // counted as played.
  for (int i = 0; i < rc::Audio::soundsKeptPerFrame + 5; ++i) audio.play(audio.sound("a"));
  audio.play(audio.sound("b"));
  audio.endFrame(0.5f);
  EXPECT_EQ(audio.lastFrame().size(), size_t(rc::Audio::soundsKeptPerFrame));
  EXPECT_EQ(audio.count("b"), 1) << "more than a frame keeps still plays";
  audio.play(audio.sound("b"));
  // A sound carries the time added up by endFrame before it, here a single 0.5.
  EXPECT_DOUBLE_EQ(audio.played().back().time, 0.5);
  audio.endFrame(0.5f);
  ASSERT_EQ(audio.lastFrame().size(), 1u);
  // A frame without sounds empties the list rather than leaving the earlier one standing.
  audio.endFrame(0.5f);
  EXPECT_TRUE(audio.lastFrame().empty());
}

}  // namespace
