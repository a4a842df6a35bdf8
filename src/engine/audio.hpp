#pragma once
#include "engine/platform.hpp"

// The audio device the front end opened (silent when none).
class Audio {
 public:
  static void SetDevice(AudioDevice* device) { device_ = device; }
  static AudioDevice* Device() { return device_; }

 private:
  static inline AudioDevice* device_ = nullptr;
};
