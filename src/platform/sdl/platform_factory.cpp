/*
 * Chooses the concrete window, audio and device classes behind the platform's interfaces at run
 * time. Audio falls back to a silent device, while a window that cannot be made comes back as
 * null. The shutdown stops SDL and its libraries as a whole, so objects made here must be gone
 * before it runs.
 */
#include "platform/platform_factory.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <cstring>

#include "platform/headless/null_audio.hpp"
#include "platform/headless/null_window.hpp"
#include "platform/machine_device.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "platform/sdl/sdl_device.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace {
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty string counts as unset.
  return v && *v;
}
}  // namespace

std::unique_ptr<Window> CreateWindow(WindowMode mode, int width, int height, std::string* error,
                                     const WindowOptions& options) {
  // One bad side replaces both: 800x0 gives the full default size.
  if (width <= 0 || height <= 0) {
    width = SdlWindow::kDefaultWidth;
    height = SdlWindow::kDefaultHeight;
  }
  switch (mode) {
    case WindowMode::Desktop:
      return SdlWindow::Create(width, height, options.fonts, error);
    case WindowMode::Offscreen:
      return OffscreenWindow::Create(width, height, options.fonts, options.supersample, error);
    case WindowMode::Null:
      return std::make_unique<NullWindow>(width, height);
  }
  return nullptr;
}

std::unique_ptr<AudioDevice> CreateAudio(bool enabled) {
  if (!enabled) return std::make_unique<NullAudio>();
  auto audio = std::make_unique<SdlAudio>();
  // SdlAudio settles this in its constructor, so one check is enough.
  if (!audio->Available()) return std::make_unique<NullAudio>();
  return audio;
}

std::unique_ptr<DeviceQuery> CreateDeviceQuery(WindowMode mode) {
  if (mode == WindowMode::Desktop) return std::make_unique<SdlDevice>();
  return std::make_unique<MachineDevice>();
}

bool DisplayAvailable() {
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // A forced off-screen or dummy driver starts fine but shows nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool real = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
                    std::strcmp(driver, "evdev") != 0;
  // SDL counts subsystem starts, so this undoes only the one above and leaves an open window's
  // video running. The driver is compared first, since its name is only current until then.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

void PlatformShutdown() {
  Mix_Quit();
  IMG_Quit();
  SDL_Quit();
}
