#include "ads/AdAudio.hpp"

#include <algorithm>

#include "engine/audio.hpp"

void AdAudio::SetGlobalVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  AudioDevice* device = Audio::Device();
  if (!device) return;
  device->SetMasterVolume(volume_);
  // The device's master covers the effect channels only; the music channel is
  // scaled here around the music source's own volume.
  const float musicBase = musicVolume ? musicVolume() : 1.f;
  device->SetMusicVolume(volume_ * musicBase);
}
