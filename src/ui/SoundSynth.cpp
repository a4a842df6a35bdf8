/*
 * Computes the clips as 16-bit samples instead of reading them from files. Each clip is a set of
 * notes mixed into one buffer by Add, which grows the buffer as needed, so notes may overlap and
 * be added at any start time. Make picks the notes by clip name, and MusicLoop lays out a run of
 * evenly spaced ones.
 */
#include "ui/SoundSynth.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRate = 44100;
constexpr float kTwoPi = 6.2831853f;

struct Note {
  float f0, f1;    // start and end frequency (a chirp when they differ)
  float seconds;
  float volume;
  float harmonics; // 0 = pure, 1 = bright
};

void Add(SoundClip& clip, float start, const Note& n) {
  size_t first = static_cast<size_t>(start * kRate);
  size_t count = static_cast<size_t>(n.seconds * kRate);
  if (clip.samples.size() < first + count) clip.samples.resize(first + count, 0);
  float phase = 0;
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / count;
    float f = n.f0 + (n.f1 - n.f0) * t;
    // The phase is summed sample by sample because the frequency changes during a chirp; sin(2 pi
    // f t) with a moving f would bend the pitch wrongly.
    phase += kTwoPi * f / kRate;
    // Rises over the first fortieth of the note and then decays towards zero, so neither end
    // clicks.
    float env = std::min(1.f, t * 40) * std::pow(1 - t, 2.2f);
    float v = std::sin(phase) + n.harmonics * 0.35f * std::sin(2 * phase) + n.harmonics * 0.15f * std::sin(3 * phase);
    // Summed as int and clamped before the cast, since overlapping notes could exceed the range of
    // a short and wrap.
    int s = clip.samples[first + i] + static_cast<int>(v * env * n.volume * 9000);
    clip.samples[first + i] = static_cast<short>(std::clamp(s, -32767, 32767));
  }
}
}  // namespace

namespace SoundSynth {
SoundClip Make(const std::string& name) {
  SoundClip c;
  c.name = name;
  c.sampleRate = kRate;
  if (name == "hopSelect") Add(c, 0, {520, 780, 0.09f, 0.8f, 0.3f});
  else if (name == "hopFly") Add(c, 0, {700, 1100, 0.07f, 0.5f, 0.1f});
  else if (name == "hopDrop") Add(c, 0, {420, 260, 0.11f, 0.9f, 0.5f});
  else if (name == "stickFinish") {
    Add(c, 0, {660, 660, 0.12f, 0.7f, 0.4f});
    Add(c, 0.09f, {880, 880, 0.12f, 0.7f, 0.4f});
    Add(c, 0.18f, {1320, 1320, 0.2f, 0.6f, 0.3f});
  } else if (name == "coin") {
    Add(c, 0, {1320, 1320, 0.06f, 0.5f, 0.2f});
    Add(c, 0.05f, {1760, 1760, 0.12f, 0.5f, 0.2f});
  } else if (name == "win") {
    const float notes[] = {523, 659, 784, 1047};
    // Notes start 0.12 s apart but last 0.3 s, so they ring into each other; the clip is 0.36 +
    // 0.3 = 0.66 s long.
    for (int i = 0; i < 4; ++i) Add(c, i * 0.12f, {notes[i], notes[i], 0.3f, 0.7f, 0.5f});
  } else {  // "button" and anything else: a soft click
    Add(c, 0, {900, 700, 0.05f, 0.6f, 0.2f});
  }
  return c;
}

SoundClip MusicLoop() {
  // A calm eight-bar arpeggio in C major.
  SoundClip c;
  c.name = "music";
  c.sampleRate = kRate;
  const float chords[4][3] = {{261.6f, 329.6f, 392.0f}, {220.0f, 261.6f, 329.6f}, {174.6f, 220.0f, 261.6f}, {196.0f, 246.9f, 293.7f}};
  float t = 0;
  for (int bar = 0; bar < 8; ++bar) {
    const auto& ch = chords[bar % 4];
    for (int step = 0; step < 8; ++step) {
      // Steps 3 to 5 begin an octave up and glide down to the chord note; the others hold their
      // pitch.
      Add(c, t, {ch[step % 3] * (step >= 3 && step < 6 ? 2.f : 1.f), ch[step % 3], 0.45f, 0.18f, 0.2f});
      t += 0.25f;
    }
  }
  // 64 steps of 0.25 s make 16 s, but the last note would run to 15.75 + 0.45 = 16.2 s. Its tail
  // is cut so that the loop repeats on the beat.
  c.samples.resize(static_cast<size_t>(t * kRate), 0);
  return c;
}
}  // namespace SoundSynth
