#pragma once
#include <string>
#include <vector>

#include "engine/object.hpp"

// Plays the effect clips on a few sources, and the music loop.
class SoundManager : public Component {
 public:
  static inline SoundManager* instance = nullptr;
  struct Source {
    int channel = 0;
    float volume = 1;
  };
  std::vector<Source> audios;  // effect sources
  Source music{15, 0.5f};
  bool musicPlaying = false;
  int hopFly = -1, hopDrop = -1, hopSelect = -1, stickFinish = -1, coin = -1, win = -1, button = -1;
  int musicClip = -1;
  std::vector<std::string> played;  // clips played, newest last (tests and the console)
  int dropped = 0;                  // clips dropped because every source was busy

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayAudio(int clip, const std::string& name);
  void PlayHopFly() { PlayAudio(hopFly, "hopFly"); }
  void PlayHopDrop() { PlayAudio(hopDrop, "hopDrop"); }
  void PlayHopSelect() { PlayAudio(hopSelect, "hopSelect"); }
  void PlayStickFinish() { PlayAudio(stickFinish, "stickFinish"); }
  void PlayWin() { PlayAudio(win, "win"); }
  void PlayButton() { PlayAudio(button, "button"); }
  void PlayCoin() { PlayAudio(coin, "coin"); }

  void SoundOnOff(bool value);
  void MusicOnOff(bool value);
  void HapticOnOff(bool value);
  // When the device has no audio, a source counts as busy until this time.
  bool SourceBusy(const Source& s) const;

 private:
  std::vector<float> busyUntil_;
};
