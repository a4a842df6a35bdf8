#pragma once
#include <memory>
#include <string>

#include "engine/platform.hpp"
#include "platform/font_files.hpp"

// The app's one door into the platform layer; nothing here exposes SDL.
enum class WindowMode {
  Desktop,    // a real window (needs a display)
  Offscreen,  // software drawing into memory, for screenshots; needs no display
  Null,       // no drawing at all
};

struct WindowOptions {
  FontFiles fonts;      // empty paths: the system DejaVu faces
  int supersample = 1;  // off-screen only: draw k times larger, filter down when saving
};

// Width or height <= 0 means the portrait default 540 x 960. nullptr (and
// `error` set) when the window cannot be made, e.g. Desktop with no display;
// the caller chooses the fallback.
std::unique_ptr<Window> CreateWindow(WindowMode mode, int width, int height, std::string* error = nullptr,
                                     const WindowOptions& options = {});

// Silent (Available() false) when disabled or when no sound device opens.
std::unique_ptr<AudioDevice> CreateAudio(bool enabled);

// The machine's language and network answers: SDL's preferred locales for
// a desktop window, the locale environment otherwise; both read the OS's
// interfaces and routes. nullptr where the platform's entry installs its own.
std::unique_ptr<DeviceQuery> CreateDeviceQuery(WindowMode mode);

// True when DISPLAY or WAYLAND_DISPLAY is set and SDL can start a real video driver.
bool DisplayAvailable();

// Releases SDL and its libraries; call after every window and audio device is gone.
void PlatformShutdown();
