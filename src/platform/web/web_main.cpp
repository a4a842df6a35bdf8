// The browser's entry: the same GameApp and FrameLoop as the desktop, driven
// by the page's animation frames instead of a blocking loop. At rest no frame
// is asked for until shortly before the loop's next due step, or an event.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <iostream>

#include "app/Boot.hpp"
#include "app/GameApp.hpp"
#include "app/Options.hpp"
#include "engine/animation_frame_pacer.hpp"
#include "engine/background.hpp"
#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/frame_loop.hpp"
#include "engine/prefs.hpp"
#include "platform/web/web_js.hpp"
#include "platform/web/web_window.hpp"

namespace {
// Lives for the whole page: main returns to the browser while frames go on.
GameApp* g_app = nullptr;
FrameLoop* g_loop = nullptr;
WebWindow* g_window = nullptr;  // the page's canvas (null only if the game drew off screen)
AnimationFramePacer g_pacer;

// Inside an animation frame the loop reads the frame's own time stamp:
// stamps follow the display's refreshes, so blended motion advances by the
// same amount every frame however late the callback ran.
double g_frameMs = -1;
double NowSeconds() { return (g_frameMs >= 0 ? g_frameMs : tl_now_ms()) / 1000.0; }

double RunLoop(double at) {
  g_frameMs = at * 1000.0;
  const double wait = g_loop->Frame(g_app->window()->PollEvents());
  g_frameMs = -1;
  return wait;
}
}  // namespace

// One animation frame at the page's time stamp `shownAtMs`, with input
// waiting or not. Runs the loop when it is due and tells the page how to ask
// for the next one; returns whether the loop ran.
extern "C" EMSCRIPTEN_KEEPALIVE int tl_frame(double shownAtMs, int inputWaiting) {
  if (!g_loop) return 0;
  const AnimationFramePacer::Next next = g_pacer.OnFrame(shownAtMs / 1000.0, inputWaiting != 0, RunLoop);
  if (g_window) g_window->SetRefreshRate(1.0 / g_pacer.Interval());
  // The stamp is when the frame began; the timer starts now.
  const double lateMs = std::max(0.0, tl_now_ms() - shownAtMs);
  tl_schedule_frame(next.timer > 0 ? std::max(1.0, next.timer * 1000.0 - lateMs) : 0);
  return next.ran ? 1 : 0;
}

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
  PlayerPrefs::SetSavedHook(tl_storage_flush);
  // No threads in the page: searches run in slices of at most 2 ms per step.
  Background::UseTimeSlices(0.002);
  g_app = new GameApp(options);
  if (!g_app->Init()) return 1;
  g_window = dynamic_cast<WebWindow*>(g_app->window());
  g_loop = new FrameLoop(*g_app->window(), NowSeconds, GameApp::LoopSettings());
  g_loop->beforeStep = [](double dt) { Boot::BeforeTick(dt, false, 0); };
  // Answers handed to the main thread (fetch, adverts) need a frame to land in.
  Dispatcher::SetWakeUp([] {
    g_pacer.Wake();
    g_app->window()->WakeUp();
  });
  tl_schedule_frame(0);
  return 0;
}
