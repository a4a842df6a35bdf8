#pragma once
#include <functional>

// The game's whole audio output while full-screen adverts play: 0 mutes the
// effects and the music, 1 restores them. The effect sources and the music
// keep their own volumes underneath.
class AdAudio {
 public:
  static void SetGlobalVolume(float volume);
  static float GlobalVolume() { return volume_; }
  // The music source's own volume, wired from above (the UI's sound manager);
  // unwired, the music plays at full volume under the master.
  static inline std::function<float()> musicVolume;

 private:
  static inline float volume_ = 1;
};
