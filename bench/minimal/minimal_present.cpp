// The least a window can do at a given frame rate: one 540 x 960 frame
// (cleared to a new colour) presented `--hz` times a second, with the same
// renderer and present path the game takes, and nothing else. The window
// rows of bench_window run it beside the game at the game's own measured
// rate and report both. Prints, on stderr after `--settle` seconds and then
// `--seconds` of presenting:
//   minimal cpu_pct=<% of one core> presents=<n> wakes=<voluntary switches>
#include <SDL2/SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void SleepUntil(double when) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(std::floor(when));
  t.tv_nsec = static_cast<long>((when - std::floor(when)) * 1e9);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
  }
}

struct Usage {
  double cpu = 0;
  long wakes = 0;
};

Usage Self() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  Usage s;
  s.cpu = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
          static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  s.wakes = u.ru_nvcsw;
  return s;
}

double Arg(int argc, char** argv, const char* name, double fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atof(argv[i + 1]);
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const double hz = Arg(argc, argv, "--hz", 60);
  const double seconds = Arg(argc, argv, "--seconds", 10);
  const double settle = Arg(argc, argv, "--settle", 1);
  if (hz <= 0 || seconds <= 0) return 2;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal: no display: %s\n", SDL_GetError());
    return 1;
  }
  // As the game: a software renderer under X11 hands its pixels to the X
  // server directly rather than through a GL texture.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const char* video = SDL_GetCurrentVideoDriver();
  if (driver && SDL_strcasecmp(driver, "software") == 0 && video && SDL_strcmp(video, "x11") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    std::fprintf(stderr, "minimal: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  const double interval = 1 / hz;
  const double start = Now();
  double next = start;
  Usage before;
  double measuredFrom = 0;
  bool measuring = false;
  long presents = 0;
  for (long frame = 0;; ++frame) {
    const double t = Now();
    if (!measuring && t - start >= settle) {
      measuring = true;
      before = Self();
      measuredFrom = t;
      presents = 0;
    }
    if (measuring && t - start >= settle + seconds) break;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const Uint8 shade = static_cast<Uint8>(frame & 0xff);
    SDL_SetRenderDrawColor(renderer, shade, 0x80, 0xff - shade, 0xff);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    ++presents;
    next += interval;
    if (next < Now()) next = Now();  // behind: no burst to catch up
    SleepUntil(next);
  }
  const Usage after = Self();
  const double elapsed = Now() - measuredFrom;
  std::fprintf(stderr, "minimal cpu_pct=%.4f presents=%ld wakes=%ld\n", 100 * (after.cpu - before.cpu) / elapsed, presents,
               after.wakes - before.wakes);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
