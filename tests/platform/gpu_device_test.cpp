/*
 * Gives HasGpuDevice made-up device folders and checks whether it reports a graphics card. Each
 * case writes its files below a temporary folder of its own and passes that path in, so the
 * devices of the machine running the test play no part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_window.hpp"
#include "support/TempDir.hpp"

namespace {
// Device folders as machines show them; only a real card keeps GL.
TEST(HasGpuDevice, OnlyACardsDeviceNodeCounts) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // below the device folder
    bool gpu;
  };
  const Case cases[] = {
      {"container without devices", {"null", "zero", "shm/x"}, false},
      {"DRM folder with only links by path", {"dri/by-path/pci-card"}, false},
      {"render node", {"dri/renderD128"}, true},
      {"display card only", {"dri/card0"}, true},
      {"NVIDIA driver without DRM", {"nvidiactl", "nvidia0"}, true},
      {"WSL's DirectX bridge", {"dxg"}, true},
  };
  for (const Case& c : cases) {
    test_support::TempDir dev("tintloop-dev");
    // Plain empty files are enough: the answer has to come from names and places, not from opening
    // a device.
    for (const std::string& f : c.files) dev.Write(f, "");
    EXPECT_EQ(HasGpuDevice(dev.path()), c.gpu) << c.what;
  }
}
}  // namespace
