// The browser's entry: the same GameApp as the desktop, driven by the page's
// animation frames instead of a blocking loop.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>

#include "app/GameApp.hpp"
#include "app/Options.hpp"
#include "engine/engine.hpp"
#include "engine/prefs.hpp"
#include "platform/web/web_js.hpp"
#include "sdk/DeviceServices.hpp"

namespace {
// Lives for the whole page: main returns to the browser while frames go on.
GameApp* g_app = nullptr;
double g_lastMs = 0;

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
};

void OnAnimationFrame() {
  const double now = tl_now_ms();
  const double dt = g_lastMs > 0 ? (now - g_lastMs) / 1000.0 : GameApp::kFixedStep;
  g_lastMs = now;
  g_app->Frame(dt);
}
}  // namespace

// The page was hidden (another tab, the phone's home screen) or shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void tl_page_visible(int visible) {
  if (!g_app) return;
  InputEvent ev;
  ev.kind = visible ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost;
  Engine::HandleInput(ev);
}

int main(int argc, char** argv) {
  Options options;
  // The page passes its ?arg= query values as arguments (see pre.js).
  if (auto error = Options::Parse(argc, argv, options)) {
    std::cerr << "tintloop: " << *error << "\n";
    return 2;
  }
  if (options.dataDir.empty()) options.dataDir = "/data";  // kept in IndexedDB by pre.js
  if (options.assets.empty()) options.assets = "/assets";
  options.headless = false;
  DeviceServices::SetDeviceQuery(std::make_shared<BrowserDevice>());
  PlayerPrefs::SetSavedHook(tl_storage_flush);
  g_app = new GameApp(options);
  if (!g_app->Init()) return 1;
  // Frame rate 0: the browser's requestAnimationFrame, at the display's rate.
  emscripten_set_main_loop(OnAnimationFrame, 0, 0);
  return 0;
}
