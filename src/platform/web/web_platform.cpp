// The web build's side of platform_factory.hpp and device_bridge.hpp.
#include <cstdlib>

#include "platform/device_bridge.hpp"
#include "platform/headless/null_audio.hpp"
#include "platform/headless/null_window.hpp"
#include "platform/platform_factory.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_js.hpp"
#include "platform/web/web_window.hpp"

std::unique_ptr<Window> CreateWindow(WindowMode mode, int width, int height, std::string* error,
                                     const WindowOptions&) {
  if (mode == WindowMode::Desktop) return std::make_unique<WebWindow>();
  // The page has no off-screen drawing of its own; a null surface stands in.
  return std::make_unique<NullWindow>(width > 0 ? width : 540, height > 0 ? height : 960);
}

std::unique_ptr<AudioDevice> CreateAudio(bool enabled) {
  if (enabled) {
    auto audio = std::make_unique<WebAudio>();
    if (audio->Available()) return audio;
  }
  return std::make_unique<NullAudio>();
}

namespace {
// The browser's navigator answers for the device.
class BrowserDevice : public DeviceQuery {
 public:
  std::string PreferredLanguage() override {
    std::string code;
    if (char* lang = tl_device_language()) {
      code = lang;
      std::free(lang);
    }
    return code;
  }
  bool NetworkReachable() override { return tl_device_online() != 0; }
  bool Vibrate(int milliseconds) override { return Platform::Vibrate(milliseconds); }
};
}  // namespace

std::unique_ptr<DeviceQuery> CreateDeviceQuery(WindowMode) { return std::make_unique<BrowserDevice>(); }

bool DisplayAvailable() { return true; }

void PlatformShutdown() {}

namespace Platform {
bool OpenUrl(const std::string& url) { return tl_open_url(url.c_str()) != 0; }

bool Vibrate(int milliseconds) { return tl_vibrate(milliseconds) != 0; }

// A page's notifications need a permission prompt and a service worker to
// appear once the tab is closed; the game's reminders stay in-game here.
bool ShowDesktopNotification(const std::string&, const std::string&) { return false; }

std::string FindOnPath(const std::string&) { return ""; }
}  // namespace Platform
