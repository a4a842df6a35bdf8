#pragma once
#include "platform/machine_device.hpp"

// The desktop's answers: SDL's preferred locales (the desktop's own
// language list), else the locale environment; reachability as the machine's.
class SdlDevice : public MachineDevice {
 public:
  std::string PreferredLanguage() override;
};
