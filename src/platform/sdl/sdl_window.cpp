#include "platform/sdl/sdl_window.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.hpp"

namespace {
constexpr const char* kTitle = "Tintloop";

InputEvent Pointer(InputEvent::Kind kind, int x, int y, Vec2 toDrawable) {
  InputEvent e;
  e.kind = kind;
  e.pos = {static_cast<float>(x) * toDrawable.x, static_cast<float>(y) * toDrawable.y};
  return e;
}

// Shrinks (w, h) to fit the desktop's usable area, keeping the aspect ratio.
void FitToDesktop(int* w, int* h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const float k = std::min({1.f, usable.w * 0.95f / *w, usable.h * 0.95f / *h});
  *w = std::max(1, static_cast<int>(*w * k));
  *h = std::max(1, static_cast<int>(*h * k));
}

// Software frames reach the screen through the window surface. By default SDL
// copies that surface into a GL texture each present, which on a machine
// without a GPU runs a second software rasteriser over the whole window; X11
// takes the pixels directly (shared memory), at a fraction of the cost.
// SDL_FRAMEBUFFER_ACCELERATION set by the user still wins.
void PresentSoftwareDirectly() {
  const char* video = SDL_GetCurrentVideoDriver();
  if (video && SDL_strcmp(video, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

bool HasGpuDevice(const std::filesystem::path& dev) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dev / "dri", ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists(dev / "nvidiactl", ec) || std::filesystem::exists(dev / "dxg", ec);
}

std::optional<InputEvent> MapSdlEvent(const SDL_Event& event, Vec2 toDrawable, Vec2 drawableSize) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return Pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                     event.button.x, event.button.y, toDrawable);
    case SDL_MOUSEMOTION:
      // Only drags: the game has no hover state.
      if (!(event.motion.state & SDL_BUTTON_LMASK)) return std::nullopt;
      return Pointer(InputEvent::Kind::PointerMove, event.motion.x, event.motion.y, toDrawable);
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
      x = event.wheel.mouseX;
      y = event.wheel.mouseY;
#else
      SDL_GetMouseState(&x, &y);
#endif
      InputEvent e = Pointer(InputEvent::Kind::Wheel, x, y, toDrawable);
      e.wheel = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.wheel = -e.wheel;
      return e;
    }
    case SDL_KEYDOWN: {
      if (event.key.repeat) return std::nullopt;
      const char* name = SDL_GetKeyName(event.key.keysym.sym);
      if (!name || !*name) return std::nullopt;
      InputEvent e;
      e.kind = InputEvent::Kind::Key;
      e.key = name;
      e.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
      return e;
    }
    case SDL_WINDOWEVENT: {
      InputEvent e;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        e.kind = InputEvent::Kind::Resize;
        e.pos = drawableSize;
        return e;
      }
      // Uncovered or shown again: what was on screen may be gone.
      if (event.window.event != SDL_WINDOWEVENT_EXPOSED && event.window.event != SDL_WINDOWEVENT_SHOWN &&
          event.window.event != SDL_WINDOWEVENT_RESTORED)
        return std::nullopt;
      e.kind = InputEvent::Kind::Expose;
      return e;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: {
      InputEvent e;
      e.kind = InputEvent::Kind::Expose;
      return e;
    }
    case SDL_QUIT: {
      InputEvent e;
      e.kind = InputEvent::Kind::Quit;
      return e;
    }
    default:
      return std::nullopt;
  }
}

std::unique_ptr<SdlWindow> SdlWindow::Create(int width, int height, const FontFiles& fonts, std::string* error) {
  auto fail = [error](const std::string& what) -> std::unique_ptr<SdlWindow> {
    Debug::LogError(what);
    if (error) *error = what;
    return nullptr;
  };
  if (width <= 0) width = kDefaultWidth;
  if (height <= 0) height = kDefaultHeight;

  SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // GL on the CPU (llvmpipe) draws our frames several times slower than
  // SDL's own software renderer and costs about 100 MB more, so a machine
  // without a graphics card gets the software renderer. SDL_RENDER_DRIVER in
  // the environment still wins (SetHint refuses then).
#ifdef __linux__
  const bool gpu = HasGpuDevice("/dev");
#else
  const bool gpu = true;
#endif
  if (!gpu && SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software"))
    Debug::Log("No graphics card found; drawing with the software renderer");
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("No display for a window: ") + SDL_GetError());
  w->videoStarted_ = true;

  FitToDesktop(&width, &height);
  w->window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return fail(std::string("Window creation failed: ") + SDL_GetError());

  // SDL_RENDER_DRIVER (e.g. "software") still chooses the driver; vsync is
  // asked for and used where the driver grants it.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && SDL_strcasecmp(driver, "software") == 0) PresentSoftwareDirectly();
  SDL_Renderer* renderer = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    Debug::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
    PresentSoftwareDirectly();
    renderer = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) return fail(std::string("Renderer creation failed: ") + SDL_GetError());
  SDL_RendererInfo info;
  const bool gotInfo = SDL_GetRendererInfo(renderer, &info) == 0;
  w->vsync_ = gotInfo && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  w->wakeEvent_ = SDL_RegisterEvents(1);
  Debug::Log(std::string("Renderer: ") + (gotInfo ? info.name : "?") + (w->vsync_ ? ", vsync" : ", no vsync"));
  w->renderer_ = std::make_unique<SdlRenderer>(renderer, fonts);
  w->gamepads_ = std::make_unique<SdlGamepads>();
  return w;
}

SdlWindow::~SdlWindow() {
  gamepads_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void SdlWindow::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  FitToDesktop(&width, &height);
  SDL_SetWindowSize(window_, width, height);
}

Vec2 SdlWindow::WindowToDrawable() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Vec2 drawable = renderer_->OutputSize();
  if (ww <= 0 || wh <= 0) return {1, 1};
  return {drawable.x / static_cast<float>(ww), drawable.y / static_cast<float>(wh)};
}

void SdlWindow::Collect(const SDL_Event& event, Vec2* scale, std::vector<InputEvent>& out) {
  if (event.type == wakeEvent_ && wakeEvent_ != static_cast<Uint32>(-1)) return;
  if (event.type == SDL_WINDOWEVENT &&
      (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
    // Report changes only: window managers repeat focus events, and each
    // one becomes a pause or resume in the game.
    const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (focused == focused_) return;
    focused_ = focused;
    InputEvent e;
    e.kind = focused ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost;
    out.push_back(e);
    return;
  }
  if (gamepads_ && gamepads_->Handle(event, out)) return;
  auto mapped = MapSdlEvent(event, *scale, renderer_->OutputSize());
  if (!mapped) return;
  if (mapped->kind == InputEvent::Kind::Resize) *scale = WindowToDrawable();
  out.push_back(*mapped);
}

std::vector<InputEvent> SdlWindow::PollEvents() {
  std::vector<InputEvent> out;
  Vec2 scale = WindowToDrawable();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Collect(event, &scale, out);
  return out;
}

std::vector<InputEvent> SdlWindow::WaitEvents(double timeoutSeconds) {
  // Rounded up: waking a little early would only spin until the step is due.
  const int ms = static_cast<int>(std::ceil(std::clamp(timeoutSeconds, 0.0, 1.0) * 1000.0));
  std::vector<InputEvent> out;
  Vec2 scale = WindowToDrawable();
  SDL_Event event;
  if (ms > 0 && SDL_WaitEventTimeout(&event, ms)) Collect(event, &scale, out);
  while (SDL_PollEvent(&event)) Collect(event, &scale, out);
  return out;
}

void SdlWindow::WakeUp() {
  if (wakeEvent_ == static_cast<Uint32>(-1) || wakeEvent_ == 0) return;
  SDL_Event event{};
  event.type = wakeEvent_;
  SDL_PushEvent(&event);
}
