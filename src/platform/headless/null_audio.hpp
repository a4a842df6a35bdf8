#pragma once
#include "engine/platform.hpp"

// Silence: the headless runs and machines without a sound device.
class NullAudio : public AudioDevice {
 public:
  bool Available() const override { return false; }
  int LoadClip(const SoundClip&) override { return -1; }
  void Play(int, int, float) override {}
  bool IsPlaying(int) const override { return false; }
  void PlayMusic(int, float) override {}
  void StopMusic() override {}
  void SetMusicVolume(float) override {}
  void SetMasterVolume(float) override {}
};
