#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/platform.hpp"

// Converts a clip's 16-bit mono samples to the device's rate, sample format
// and channel count. Empty when the clip is empty or cannot be converted.
std::vector<Uint8> ConvertClipSamples(const SoundClip& clip, int deviceRate, Uint16 deviceFormat, int deviceChannels);

// Sound through SDL_mixer. Channels 0..14 carry effects (Play with channel
// -1 takes a free one, else the oldest); channel 15 is kept for the looping
// music. With no audio device Available() is false and every call does nothing.
class SdlAudio : public AudioDevice {
 public:
  static constexpr int kChannels = 16;
  static constexpr int kMusicChannel = 15;

  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Available() const override { return open_; }
  int LoadClip(const SoundClip& clip) override;
  void Play(int clip, int channel, float volume) override;
  bool IsPlaying(int channel) const override;
  void PlayMusic(int clip, float volume) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  void SetMasterVolume(float volume) override;

 private:
  struct Clip {
    std::vector<Uint8> pcm;  // device-format samples the chunk points into
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkOf(int clip) const;
  int EffectChannel(int requested) const;
  void ApplyVolume(int channel);

  bool subsystemStarted_ = false;
  bool open_ = false;
  int rate_ = 0;
  Uint16 format_ = 0;
  int deviceChannels_ = 0;
  float master_ = 1;
  float music_ = 1;
  std::array<float, kChannels> channelVolume_{};
  std::vector<std::unique_ptr<Clip>> clips_;
};
