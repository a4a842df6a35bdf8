#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/platform.hpp"

// Converts a clip's 16-bit mono samples to the device's rate, sample format
// and channel count. Empty when the clip is empty or cannot be converted.
std::vector<Uint8> ConvertClipSamples(const SoundClip& clip, int deviceRate, Uint16 deviceFormat, int deviceChannels);

// Sound through SDL_mixer. Channels 0..14 carry effects (Play with channel
// -1 takes a free one, else the oldest); channel 15 is kept for the looping
// music. With no audio device Available() is false and every call does nothing.
// While nothing plays the device is closed (its mixing thread would wake
// dozens of times a second to mix silence), a moment after the last sound
// ended; the next sound opens it again.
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

  // The device is open (a sound plays or has just ended).
  bool Awake() const { return awake_; }
  // Closes the device when no channel plays; runs on the main thread a
  // moment after a sound ends.
  void SleepIfSilent();

 private:
  struct Clip {
    std::vector<Uint8> pcm;  // device-format samples the chunk points into
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkOf(int clip) const;
  int EffectChannel(int requested) const;
  void ApplyVolume(int channel);
  bool OpenDevice();
  bool Wake();
  void ArmSilenceCheck();
  static void ChannelFinished(int channel);
  static Uint32 SilenceTimer(Uint32 interval, void* param);

  bool subsystemStarted_ = false;
  bool open_ = false;   // a device exists: sounds can play
  bool awake_ = false;  // it is open now
  int rate_ = 0;
  Uint16 format_ = 0;
  int deviceChannels_ = 0;
  float master_ = 1;
  float music_ = 1;
  std::array<float, kChannels> channelVolume_{};
  std::vector<std::unique_ptr<Clip>> clips_;
  std::atomic<SDL_TimerID> silenceTimer_{0};
  std::atomic<bool> silenceArmed_{false};
  static SdlAudio* live_;  // the device the mixer's callbacks report to
};
