#pragma once
// The few pieces every sound of the game is made from: sine voices with a soft bell's partials, filtered noise,
// envelopes, and the mix written as 16-bit PCM.
#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

// A mono sound being made: samples from -1 to 1 at a rate; a loop wraps what runs past its end to its start.
struct Clip {
  int rate = 22050;
  std::vector<float> samples;
  bool loops = false;

  Clip(int sampleRate, double seconds, bool looped = false);
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  // Adds a sample at an index; a loop wraps it around, a one-shot drops what falls outside.
  void add(long index, float value);
};

// One struck note: a sine with a few partials above it, a quick rise and a fall that rings out.
struct Note {
  double start = 0.0;    // seconds into the clip
  double frequency = 440.0;
  double length = 0.3;   // seconds until it has faded
  float level = 0.5f;
  // Where the pitch ends, as a factor of frequency (1: steady); it glides there over the note.
  double glide = 1.0;
  // The partials' levels at 2, 3 and 4.2 times the frequency; a bell's brightness.
  float second = 0.25f, third = 0.1f, bell = 0.05f;
  double attack = 0.004;
  // A slow vibrato's depth (a fraction of the frequency) and rate, for held notes.
  double vibrato = 0.0, vibratoRate = 5.0;
};
void strike(Clip& clip, const Note& note);

// A breath of noise through a low-pass and high-pass pair, shaped by a rise and a fall.
struct Hiss {
  double start = 0.0, length = 0.2;
  float level = 0.2f;
  // The filters' corners in hertz; the band between them is heard.
  double lowCorner = 200.0, highCorner = 2000.0;
  double attack = 0.01;
  uint32_t seed = 1;
};
void breathe(Clip& clip, const Hiss& hiss);

// Scales the clip so its loudest sample stands at peak.
void normalise(Clip& clip, float peak);

// Writes the clip as a 16-bit mono PCM WAV file; the error text, empty on success.
std::string writeWav(const Clip& clip, const std::string& file);

}  // namespace sounds

namespace sounds {

// A steady tone with a slow swell; in a loop its cycles and swells fit the loop exactly, so it never jumps.
struct Drone {
  double frequency = 110.0;
  float level = 0.1f;
  // Swells a second, and how deep they go (0: none, 1: to silence).
  double swellRate = 0.25, swellDepth = 0.3;
};
void hum(Clip& clip, const Drone& drone);

}  // namespace sounds
