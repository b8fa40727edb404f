/*
 * Pairs the name of a sound with a function that renders it. One-shots put notes together with
 * helpers such as run, single and clinkNote, and hand them with optional hisses to shot, which
 * mixes them into a fresh clip. The two loops, ambience and music, fill a looping clip themselves,
 * so that sound running past its end lands on its start. Both routes mix first and normalise last.
 * Nothing is rendered until a recipe's make is called.
 */
#include "Recipes.h"

#include <cmath>

namespace sounds {

namespace {

// The interface's sounds at a rate that keeps a coin's brightness; the loops lower, they are soft and long.
constexpr int bright = 22050;
// Nothing above about 5.5 kHz fits in this rate. The highest partial in music is the third of a G5
// pluck, near 2350 Hz.
constexpr int soft = 11025;
// Every one-shot stands at the same loudness, below full scale so several at once never clip.
constexpr float shotPeak = 0.5f;

// A note's frequency, in semitones from C5.
double note(int semitones) { return 523.25 * std::pow(2.0, semitones / 12.0); }

// Because normalise runs after the mix, levels in a recipe set only the balance between its parts,
// not the final loudness. The clip does not grow to fit its notes: what lies past seconds is
// dropped, so seconds must cover the latest start plus length. In boost-start that is 0.2 + 0.55 =
// 0.75, within its 0.8.
Clip shot(double seconds, const std::vector<Note>& notes, const std::vector<Hiss>& hisses = {}) {
  Clip clip(bright, seconds);
  for (const Note& n : notes) strike(clip, n);
  for (const Hiss& h : hisses) breathe(clip, h);
  normalise(clip, shotPeak);
  return clip;
}

// A rising or falling run of notes, each step apart.
std::vector<Note> run(const std::vector<int>& semitones, double step, double length, float level = 0.5f) {
  std::vector<Note> notes;
  for (size_t i = 0; i < semitones.size(); ++i) {
    Note n;
    // Length is not tied to step, so notes may ring over one another: in car-max they start 0.07
    // apart and last 0.5, and all four sound together from 0.21 s.
    n.start = step * static_cast<double>(i);
    n.frequency = note(semitones[i]);
    n.length = length;
    n.level = level;
    notes.push_back(n);
  }
  return notes;
}

// Fields not set here keep Note's defaults; recipes adjust the returned copy before passing it to
// shot.
Note single(int semitones, double length, double start = 0.0) {
  Note n;
  n.start = start;
  n.frequency = note(semitones);
  n.length = length;
  return n;
}

Note clinkNote(double start, double frequency, float level) {
  Note n;
  n.start = start;
  n.frequency = frequency;
  n.length = 0.11;
  n.level = level;
  // Without these two, only the base tone and the bell partial remain. The latter sits at 4.2
  // times the frequency, not a whole multiple, which makes the ring metallic.
  n.second = 0.0f;
  n.third = 0.0f;
  n.bell = 0.5f;
  n.attack = 0.0015;
  return n;
}

Clip ambience() {
  Clip clip(soft, 4.0, true);
  // The far traffic: overlapping breaths of low noise, each fading into the next, around the loop.
  for (int i = 0; i < 8; ++i) {
    Hiss h;
    // With an attack of half the length, a breath rises for 0.5 s and falls for 0.5 s. Neighbours
    // start 0.5 s apart, so their ramps add up to 1 throughout. The last runs from 3.5 to 4.5 s
    // and wraps onto the first.
    h.start = 0.5 * i;
    h.length = 1.0;
    h.attack = 0.5;
    h.level = 0.5f;
    h.lowCorner = 60.0;
    h.highCorner = 420.0;
    // Equal seeds would give equal noise, heard as a pattern repeating twice a second.
    h.seed = static_cast<uint32_t>(11 + i);
    breathe(clip, h);
  }
  // Over 4 s, 58 and 116 Hz make 232 and 464 whole cycles, so hum leaves both pitches as given.
  hum(clip, {58.0, 0.08f, 0.5, 0.4});
  hum(clip, {116.0, 0.04f, 0.25, 0.5});
  normalise(clip, 0.45f);
  return clip;
}

Clip music() {
  // Four bars of four beats at 80 a minute: C, A minor, F, G, played as soft plucks over a quiet pad.
  constexpr double beat = 0.75;
  Clip clip(soft, 16 * beat, true);
  // Semitones from C5, so -12 is C4. The chords are voiced to keep their notes close together from
  // bar to bar; the melody has four notes a bar.
  const int chords[4][3] = {{-12, -8, -5}, {-15, -12, -8}, {-19, -15, -12}, {-17, -13, -10}};
  const int melody[16] = {7, 4, 0, 4, 9, 4, 0, 4, 5, 9, 12, 9, 7, 11, 14, 11};
  for (int bar = 0; bar < 4; ++bar) {
    for (int voice = 0; voice < 3; ++voice) {
      // A pad lasts 3.3 s in a 3 s bar, so each chord fades under the next, and the last one
      // spills 0.3 s into the start of the loop.
      Note pad = single(chords[bar][voice], 4.4 * beat, bar * 4 * beat);
      pad.level = 0.12f;
      pad.attack = 0.6;
      pad.second = 0.1f;
      pad.third = 0.0f;
      pad.bell = 0.0f;
      pad.vibrato = 0.003;
      strike(clip, pad);
    }
    for (int step = 0; step < 8; ++step) {
      // Even steps climb the chord an octave up, returning to its first note on step 6; odd steps
      // take the melody an octave down. In bar 1, step 2 gives -12 + 12 = 0 and step 3 gives
      // melody[5] - 12 = -8.
      const int semitones = (step % 2 == 0) ? chords[bar][(step / 2) % 3] + 12 : melody[bar * 4 + step / 2] - 12;
      Note pluck = single(semitones, 1.4, (bar * 8 + step) * beat / 2.0);
      pluck.level = step % 2 == 0 ? 0.22f : 0.16f;
      pluck.attack = 0.008;
      pluck.second = 0.2f;
      pluck.third = 0.05f;
      pluck.bell = 0.0f;
      strike(clip, pluck);
    }
  }
  normalise(clip, 0.5f);
  return clip;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> table = {
      {"tap", [] { return shot(0.13, {single(7, 0.12)}); }},
      {"meter-full", [] { return shot(0.55, run({12, 16, 19}, 0.06, 0.42)); }},
      {"buy-car", [] { return shot(0.5, run({0, 7}, 0.08, 0.4), {{0.0, 0.18, 0.08f, 400.0, 3000.0, 0.05, 3}}); }},
      {"car-level", [] {
         Note n = single(4, 0.26);
         n.second = 0.4f;
         return shot(0.27, {n});
       }},
      {"car-max", [] { return shot(0.75, run({0, 4, 7, 12}, 0.07, 0.5)); }},
      {"upgrade", [] {
         Note n = single(2, 0.34);
         // Glide is the frequency ratio reached at the note's end: 1.5 is about seven semitones,
         // taking this one from 2 to 9, the pitch of the second note.
         n.glide = 1.5;
         return shot(0.36, {n, single(9, 0.25, 0.09)});
       }},
      {"multiplier", [] { return shot(0.16, run({9, 9}, 0.06, 0.09, 0.4f)); }},
      {"tab", [] {
         Note n = single(4, 0.08);
         n.second = 0.1f;
         return shot(0.09, {n});
       }},
      {"tab-locked", [] {
         std::vector<Note> notes = run({-15, -16}, 0.07, 0.1);
         for (Note& n : notes) n.second = n.third = n.bell = 0.0f;
         return shot(0.19, notes);
       }},
      {"panel-open", [] {
         Note n = single(0, 0.2);
         n.glide = 1.26;
         return shot(0.22, {n}, {{0.0, 0.16, 0.05f, 800.0, 5000.0, 0.06, 5}});
       }},
      {"panel-close", [] {
         Note n = single(4, 0.18);
         // Falls almost four semitones, from E back to near C, mirroring the rise in panel-open.
         n.glide = 0.8;
         return shot(0.2, {n}, {{0.0, 0.14, 0.04f, 600.0, 4000.0, 0.05, 6}});
       }},
      {"collect", [] {
         std::vector<Note> notes;
         // A factor of 1.06 is close to one semitone, so the six clinks climb from 2093 to about
         // 2801 Hz.
         for (int i = 0; i < 6; ++i) notes.push_back(clinkNote(0.065 * i, 2093.0 * std::pow(1.06, i), 0.4f));
         return shot(0.5, notes);
       }},
      {"gems", [] {
         std::vector<Note> notes = run({16, 21, 24, 28}, 0.07, 0.3, 0.4f);
         for (Note& n : notes) n.bell = 0.3f;
         return shot(0.52, notes);
       }},
      {"pickup-drop", [] {
         Note n = single(7, 0.24);
         n.glide = 0.67;
         return shot(0.25, {n});
       }},
      {"pickup-tap", [] { return shot(0.2, {single(12, 0.18)}, {{0.0, 0.05, 0.15f, 1500.0, 8000.0, 0.005, 7}}); }},
      {"boost-start", [] {
         return shot(0.8, run({0, 7, 12}, 0.1, 0.55), {{0.0, 0.7, 0.12f, 300.0, 2500.0, 0.35, 8}});
       }},
      {"boost-end", [] { return shot(0.62, run({12, 7, 0}, 0.1, 0.4, 0.4f)); }},
      {"time-travel", [] {
         std::vector<Note> notes = run({24, 19, 16, 12, 16, 19, 24}, 0.09, 0.45, 0.35f);
         for (Note& n : notes) {
           n.vibrato = 0.01;
           n.vibratoRate = 7.0;
         }
         return shot(1.05, notes, {{0.0, 0.9, 0.05f, 2000.0, 9000.0, 0.3, 9}});
       }},
      {"welcome", [] {
         std::vector<Note> notes = {single(0, 0.8), single(4, 0.8), single(7, 0.8), single(9, 0.6, 0.22)};
         for (Note& n : notes) n.level = 0.3f;
         return shot(0.9, notes);
       }},
      {"refused", [] {
         Note n;
         n.frequency = 150.0;
         n.glide = 0.8;
         n.length = 0.17;
         n.second = 0.05f;
         n.third = n.bell = 0.0f;
         return shot(0.18, {n}, {{0.0, 0.08, 0.2f, 80.0, 500.0, 0.005, 10}});
       }},
      {"accept", [] { return shot(0.45, run({7, 12}, 0.09, 0.35)); }},
      {"clink", [] { return shot(0.13, {clinkNote(0.0, 2637.0, 0.5f), clinkNote(0.012, 3951.0, 0.2f)}); }},
      {"ambience", ambience},
      {"music", music},
  };
  return table;
}

}  // namespace sounds
