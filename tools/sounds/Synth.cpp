/*
 * Renders notes, noise and drones into a clip's float samples and writes the result as a WAV file.
 * strike, breathe and hum each add to what the clip already holds, so they can be layered in any
 * order. normalise rescales the finished mix and so belongs after them, before writeWav turns the
 * samples into 16-bit integers. strike and breathe go through Clip::add, which settles what
 * happens beyond the clip's ends.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sounds {

namespace {

constexpr double twoPi = 6.283185307179586;

// Rises over attack, then falls away exponentially so it is near silence at length.
double envelope(double t, double attack, double length) {
  if (t < 0.0 || t > length) return 0.0;
  if (t < attack) return t / attack;
  // Runs from 0 at the end of the attack to 1 at length. The lower bound on the divisor avoids
  // dividing by zero when attack equals length.
  const double fall = (t - attack) / std::max(length - attack, 1e-6);
  // About -60 dB at the end, then a short fade to exactly nothing.
  const double tail = fall > 0.9 ? (1.0 - fall) / 0.1 : 1.0;
  return std::exp(-6.9 * fall) * tail;
}

// Writes the low byte first whatever the host's byte order, as WAV requires: 0x1234 goes out as 34
// 12.
void put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

Clip::Clip(int sampleRate, double seconds, bool looped)
    : rate(sampleRate), samples(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.0f), loops(looped) {}

// In a looped clip an index wraps: with 100 samples, 105 becomes 5 and -3 becomes 97. The extra +
// n is needed because % keeps the sign of a negative index. In a one-shot, samples outside the
// clip are dropped.
void Clip::add(long index, float value) {
  const long n = static_cast<long>(samples.size());
  if (loops) index = ((index % n) + n) % n;
  if (index < 0 || index >= n) return;
  samples[static_cast<size_t>(index)] += value;
}

void strike(Clip& clip, const Note& note) {
  const long first = std::lround(note.start * clip.rate);
  const long count = std::lround(note.length * clip.rate);
  double phase = 0.0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / clip.rate;
    const double along = t / note.length;
    double f = note.frequency * std::pow(note.glide, along);
    if (note.vibrato > 0.0) f *= 1.0 + note.vibrato * std::sin(twoPi * note.vibratoRate * t);
    // Summing the phase sample by sample keeps the wave continuous while glide and vibrato change
    // f; computing it as f times t would make the pitch stray.
    phase += twoPi * f / clip.rate;
    // The upper partials die away sooner than the body of the note, as a struck bar's do.
    const double upper = std::exp(-4.0 * along);
    const double v = std::sin(phase) + note.second * upper * std::sin(2.0 * phase) +
                     note.third * upper * std::sin(3.0 * phase) + note.bell * upper * upper * std::sin(4.2 * phase);
    clip.add(first + i, static_cast<float>(note.level * envelope(t, note.attack, note.length) * v));
  }
}

void breathe(Clip& clip, const Hiss& hiss) {
  const long first = std::lround(hiss.start * clip.rate);
  const long count = std::lround(hiss.length * clip.rate);
  // One-pole filters: the low-pass keeps what is under its corner, the high-pass takes away what is under its own.
  const double low = 1.0 - std::exp(-twoPi * hiss.highCorner / clip.rate);
  const double high = 1.0 - std::exp(-twoPi * hiss.lowCorner / clip.rate);
  double smooth = 0.0, floor = 0.0;
  // Multiplying the seed spreads neighbouring seeds far apart, and the same seed yields the same
  // noise on each run.
  uint32_t state = hiss.seed * 2654435761u + 1u;
  for (long i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    // Uses the upper 24 bits, since the low bits of such a generator repeat after short periods,
    // and maps them to -1 up to just under 1.
    const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    smooth += low * (white - smooth);
    floor += high * (smooth - floor);
    const double t = static_cast<double>(i) / clip.rate;
    // Fades in and out over attack seconds, which must be above zero because it is a divisor.
    const double shape = std::min(1.0, t / hiss.attack) * std::min(1.0, (hiss.length - t) / hiss.attack);
    clip.add(first + i, static_cast<float>(hiss.level * shape * (smooth - floor) * 3.0));
  }
}

void normalise(Clip& clip, float peak) {
  float loudest = 0.0f;
  for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
  // A silent clip is left as it is; scaling it would divide by zero.
  if (loudest <= 0.0f) return;
  for (float& s : clip.samples) s *= peak / loudest;
}

// Returns an error text, empty when the stream has reported no failure.
std::string writeWav(const Clip& clip, const std::string& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot write " + file;
  const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the sample data.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<uint32_t>(clip.rate));
  put32(out, static_cast<uint32_t>(clip.rate * 2));
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (float s : clip.samples) {
    // Clamping keeps a clip that was not normalised from wrapping around in 16 bits; -1 becomes
    // -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out ? std::string() : "cannot write " + file;
}

}  // namespace sounds

namespace sounds {

void hum(Clip& clip, const Drone& drone) {
  const double seconds = clip.seconds();
  // Whole cycles and whole swells over the clip, so its end meets its start.
  const double f = std::max(1.0, std::round(drone.frequency * seconds)) / seconds;
  // At least one swell is kept: 0.1 a second over 4 s rounds to 0, is raised to 1 and becomes 0.25
  // a second.
  const double swell = std::max(1.0, std::round(drone.swellRate * seconds)) / seconds;
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = static_cast<double>(i) / clip.rate;
    // Starts at full level and dips to 1 - swellDepth halfway through a swell.
    const double depth = 1.0 - drone.swellDepth * 0.5 * (1.0 - std::cos(6.283185307179586 * swell * t));
    clip.samples[i] += static_cast<float>(drone.level * depth * std::sin(6.283185307179586 * f * t));
  }
}

}  // namespace sounds
