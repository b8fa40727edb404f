// The sounds as made at build time: one for every name the game plays, each under full scale, the loops meeting
// themselves, and all of them small enough for the page.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Recipes.h"
#include "platform/services/SoundPack.h"
#include "platform/services/WavData.h"
#include "sound/SoundCues.h"

namespace {

std::string bytesOf(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are on systems that translate line ends. A file that
  // cannot be opened gives an empty string, which the WAV reader refuses, so a missing sound fails
  // its test.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SoundFiles, EveryCueHasItsOwnRecipeAndEveryRecipeIsPlayed) {
  std::set<std::string> made;
  for (const sounds::Recipe& r : sounds::recipes()) EXPECT_TRUE(made.insert(r.name).second) << r.name << " twice";
  std::set<std::string> played;
  for (const std::string& name : gameSoundNames()) EXPECT_TRUE(played.insert(name).second) << name << " twice";
  // Comparing whole sets catches both faults: a name the game plays without a recipe, and a recipe
  // that no name uses.
  EXPECT_EQ(made, played);
}

TEST(SoundFiles, EachSoundIsShortUnderFullScaleAndTheLoopsMeetThemselves) {
  for (const sounds::Recipe& r : sounds::recipes()) {
    const sounds::Clip clip = r.make();
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f) << r.name;
    // At about half of full scale, two sounds at their peaks together reach roughly 1.02, the edge
    // of clipping.
    EXPECT_LE(peak, 0.51f) << r.name << " leaves no room for the other sounds";
    if (!clip.loops) {
      EXPECT_LE(clip.seconds(), 1.2) << r.name;
      // A one-shot ends in silence, so stopping it never clicks.
      EXPECT_LT(std::fabs(clip.samples.back()), 0.01f) << r.name;
    } else {
      // Where the loop turns, the step is no larger than the steps inside it.
      float largestStep = 0.0f;
      for (size_t i = 1; i < clip.samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(clip.samples[i] - clip.samples[i - 1]));
      // With inner steps of up to 0.04, ends of 0.30 and 0.28 pass, while 0.30 and 0.20 would be
      // heard as a click at each turn.
      EXPECT_LE(std::fabs(clip.samples.front() - clip.samples.back()), largestStep) << r.name;
    }
  }
}

TEST(SoundFiles, TheBuiltFilesReadAsPcmAndStaySmall) {
  size_t bytes = 0;
  for (const std::string& name : gameSoundNames()) {
    const std::filesystem::path file = std::filesystem::path(RIDECITY_SOUNDS_DIR) / (name + ".wav");
    const std::string data = bytesOf(file);
    rc::WavData wav;
    // The reader returns the reason for a refusal, so an empty text means success. The writer and
    // the pack reader below answer the same way.
    EXPECT_EQ(rc::readWav(data, wav), "") << file;
    EXPECT_EQ(wav.channels, 1) << file;
    EXPECT_FALSE(wav.samples.empty()) << file;
    bytes += data.size();
  }
  // The page's whole download has room for them.
  EXPECT_LT(bytes, 800u * 1024u);
}

TEST(SoundFiles, TheReaderRefusesWhatIsNotSixteenBitPcm) {
  const sounds::Clip clip(22050, 0.01);
  const std::string file = (std::filesystem::temp_directory_path() / "ridecity-sound-test.wav").string();
  ASSERT_EQ(sounds::writeWav(clip, file), "");
  const std::string good = bytesOf(file);
  std::filesystem::remove(file);
  rc::WavData wav;
  ASSERT_EQ(rc::readWav(good, wav), "");
  EXPECT_EQ(wav.rate, 22050);
  EXPECT_EQ(wav.samples.size(), clip.samples.size());
  std::string eightBit = good;
  // In the plain 44-byte WAV header, byte 34 is the low byte of the bits per sample, so this turns
  // 16 into 8 and leaves the rest intact.
  eightBit[34] = 8;
  // Ten bytes are five samples of mono sound. The header still states the full length, so the data
  // ends too early.
  std::string cut = good.substr(0, good.size() - 10);
  for (const std::string& bad : {std::string(), std::string("RIFF1234WAVE"), good.substr(0, 30), eightBit, cut})
    EXPECT_NE(rc::readWav(bad, wav), "") << bad.size();
}

TEST(SoundFiles, ThePackHoldsEverySoundAsMadeAndADamagedOneKeepsNothing) {
  std::vector<rc::PackedSound> sounds;
  for (const std::string& name : gameSoundNames())
    sounds.push_back({name, bytesOf(std::filesystem::path(RIDECITY_SOUNDS_DIR) / (name + ".wav"))});
  const std::string pack = rc::packSounds(sounds);
  std::vector<rc::PackedSound> read;
  ASSERT_EQ(rc::readSoundPack(pack, read), "");
  ASSERT_EQ(read.size(), sounds.size());
  for (size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(read[i].name, sounds[i].name);
    EXPECT_EQ(read[i].wav, sounds[i].wav) << sounds[i].name;
  }
  std::string moreThanHeld = pack;
  // Byte 8 is the first after the opening bytes that the third damaged case replaces. Raising it
  // alone makes the pack announce more than it contains.
  moreThanHeld[8] = static_cast<char>(moreThanHeld[8] + 1);
  const std::vector<std::string> damaged = {"", "RCSOUND", "WAVESOUNDS" + pack.substr(8), pack.substr(0, pack.size() / 2),
                                            pack + "x", moreThanHeld};
  for (const std::string& bad : damaged) {
    // Filled beforehand, so the test can tell a list the reader emptied from one it never touched.
    read = {{"kept", "from before"}};
    EXPECT_NE(rc::readSoundPack(bad, read), "") << bad.size();
    EXPECT_TRUE(read.empty()) << bad.size();
  }
}

}  // namespace
