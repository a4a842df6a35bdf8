#pragma once
#include "engine/platform.hpp"

// WebAudio: each clip an AudioBuffer, each play a buffer source on a gain.
// Browsers keep the audio context suspended until the first tap or key;
// tintloop_web.js resumes it then, and sounds asked for before are skipped.
class WebAudio : public AudioDevice {
 public:
  static constexpr int kEffectChannels = 16;
  WebAudio();
  bool Available() const override { return available_; }
  int LoadClip(const SoundClip& clip) override;
  void Play(int clip, int channel, float volume) override;
  bool IsPlaying(int channel) const override;
  void PlayMusic(int clip, float volume) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  void SetMasterVolume(float volume) override;

 private:
  bool available_ = false;
};
