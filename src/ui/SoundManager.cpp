/*
 * Loads synthesised clips into the audio device and plays each effect on the first source that is
 * not busy, dropping it when none is free. Awake has to run before any effect is played, since it
 * fetches the clip ids and sizes the busy times. Without an available device the clip ids stay -1,
 * yet sources still turn busy for a moment and plays are still recorded. The on/off switches also
 * write their value into the profile.
 */
#include "ui/SoundManager.hpp"

#include "engine/audio.hpp"
#include "engine/time.hpp"
#include "profile/Database.hpp"
#include "ui/SoundSynth.hpp"

namespace {
int Load(const std::string& name) {
  AudioDevice* dev = Audio::Device();
  return (dev && dev->Available()) ? dev->LoadClip(SoundSynth::Make(name)) : -1;
}
constexpr float kSilentClipSeconds = 0.15f;  // how long a clip keeps a source busy with no device
}  // namespace

void SoundManager::Awake() {
  if (!instance) instance = this;
  if (audios.empty())
    for (int i = 0; i < 4; ++i) audios.push_back({i, 1});
  // Runs parallel to audios, index for index; adding sources later without resizing this would
  // make PlayAudio write past its end. The -1 makes each source start out free.
  busyUntil_.assign(audios.size(), -1);
  hopFly = Load("hopFly");
  hopDrop = Load("hopDrop");
  hopSelect = Load("hopSelect");
  stickFinish = Load("stickFinish");
  coin = Load("coin");
  win = Load("win");
  button = Load("button");
  if (AudioDevice* dev = Audio::Device(); dev && dev->Available()) musicClip = dev->LoadClip(SoundSynth::MusicLoop());
}

void SoundManager::Start() {
  // The stored settings apply the same way the toggles do: sound to the
  // effect sources only, music to the music source only.
  if (!Database::instance) return;
  const GameData& d = Database::instance->database;
  SoundOnOff(d.sound);
  MusicOnOff(d.music);
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (AudioDevice* dev = Audio::Device(); dev && musicPlaying) dev->StopMusic();
}

bool SoundManager::SourceBusy(const Source& s) const {
  AudioDevice* dev = Audio::Device();
  if (dev && dev->Available()) return dev->IsPlaying(s.channel);
  for (size_t i = 0; i < audios.size(); ++i)
    if (audios[i].channel == s.channel) return busyUntil_[i] > Time::unscaledTime;
  return false;
}

void SoundManager::PlayAudio(int clip, const std::string& name) {
  for (size_t i = 0; i < audios.size(); ++i) {
    if (SourceBusy(audios[i])) continue;
    busyUntil_[i] = Time::unscaledTime + kSilentClipSeconds;
    if (AudioDevice* dev = Audio::Device(); dev && dev->Available() && clip >= 0) dev->Play(clip, audios[i].channel, audios[i].volume);
    played.push_back(name);
    // Keeps the newest 64 names, so the record does not grow with play time.
    if (played.size() > 64) played.erase(played.begin());
    return;
  }
  ++dropped;
}

void SoundManager::SoundOnOff(bool value) {
  // Off is volume zero, not a skipped play: a muted clip still takes a source and is still
  // recorded.
  for (auto& s : audios) s.volume = value ? 1.f : 0.f;
  if (Database::instance) Database::instance->database.sound = value;
}

void SoundManager::MusicOnOff(bool value) {
  AudioDevice* dev = Audio::Device();
  if (value && !musicPlaying) {
    if (dev && dev->Available() && musicClip >= 0) dev->PlayMusic(musicClip, music.volume);
    // Follows the request rather than the device, so it turns true even when there was nothing to
    // play. A repeated call with the same value does not restart the loop.
    musicPlaying = true;
  } else if (!value && musicPlaying) {
    if (dev && dev->Available()) dev->StopMusic();
    musicPlaying = false;
  }
  if (Database::instance) Database::instance->database.music = value;
}

void SoundManager::HapticOnOff(bool value) {
  if (Database::instance) Database::instance->database.haptic = value;
}
