/*
 * Feeds hand-made SDL events to MapSdlEvent and checks the InputEvent that comes back, or that
 * none does. Small builders zero an SDL_Event and fill only the fields a test is about, so no
 * window or input device is needed. Each call also passes a pixel scale and a drawable size:
 * pointer positions are expected multiplied by the first, while a resize reports the second. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/sdl/sdl_window.hpp"

namespace {
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// `state` is the mask of buttons held during the move, not a button number; 0 is plain hovering.
SDL_Event Motion(Uint32 state, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// The modifier mask stays zero, so shift is off unless a test sets keysym.mod itself.
SDL_Event Key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}
SDL_Event Wheel(float y, Uint32 direction) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // The cast drops the fraction: 1.5 becomes 1 here and only preciseY keeps the 1.5.
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  e.wheel.mouseX = 30;
  e.wheel.mouseY = 40;
  return e;
}
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

using Kind = InputEvent::Kind;

TEST(MapSdlEvent, PointerEventsAreScaledToDrawablePixels) {
  struct Case {
    const char* name;
    SDL_Event event;
    Kind kind;
    Vec2 pos;
  };
  const Vec2 hiDpi{2, 2};
  const Case cases[] = {
      {"down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), Kind::PointerDown, {20, 40}},
      {"up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 5), Kind::PointerUp, {200, 10}},
      {"drag", Motion(SDL_BUTTON_LMASK, 7, 8), Kind::PointerMove, {14, 16}},
      {"wheel", Wheel(1.5f, SDL_MOUSEWHEEL_NORMAL), Kind::Wheel, {60, 80}},
  };
  for (const Case& c : cases) {
    auto e = MapSdlEvent(c.event, hiDpi, {1080, 1920});
    ASSERT_TRUE(e) << c.name;
    EXPECT_EQ(e->kind, c.kind) << c.name;
    EXPECT_EQ(e->pos, c.pos) << c.name;
  }
}

TEST(MapSdlEvent, IgnoresWhatTheGameDoesNotUse) {
  // Each entry is one step away from an event that is accepted: the right button instead of the
  // left, a move with no button held, a repeated Space, a window move instead of a size change.
  const SDL_Event ignored[] = {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), Motion(0, 5, 5),
                               Key(SDLK_SPACE, true), WindowEvent(SDL_WINDOWEVENT_MOVED)};
  for (const SDL_Event& e : ignored) EXPECT_FALSE(MapSdlEvent(e, {1, 1}, {1, 1})) << e.type;
}

TEST(MapSdlEvent, KeysByName) {
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_SPACE, "Space"}, {SDLK_s, "S"}, {SDLK_ESCAPE, "Escape"}, {SDLK_7, "7"}, {SDLK_RETURN, "Return"}};
  for (auto [sym, name] : cases) {
    auto e = MapSdlEvent(Key(sym), {1, 1}, {1, 1});
    ASSERT_TRUE(e) << name;
    EXPECT_EQ(e->kind, Kind::Key);
    EXPECT_EQ(e->key, name);
  }
}

TEST(MapSdlEvent, ShiftTravelsWithTheKey) {
  SDL_Event tab = Key(SDLK_TAB);
  tab.key.keysym.mod = KMOD_LSHIFT;
  auto e = MapSdlEvent(tab, {1, 1}, {1, 1});
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, "Tab");
  EXPECT_TRUE(e->shift);
  EXPECT_FALSE(MapSdlEvent(Key(SDLK_TAB), {1, 1}, {1, 1})->shift);
}

TEST(MapSdlEvent, WheelFlipResizeAndQuit) {
  auto flipped = MapSdlEvent(Wheel(2, SDL_MOUSEWHEEL_FLIPPED), {1, 1}, {1, 1});
  ASSERT_TRUE(flipped);
  EXPECT_FLOAT_EQ(flipped->wheel, -2);

  // The scale of 2 must not touch a resize: 800 x 1400 is expected as passed, not 1600 x 2800.
  auto resize = MapSdlEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), {2, 2}, {800, 1400});
  ASSERT_TRUE(resize);
  EXPECT_EQ(resize->kind, Kind::Resize);
  EXPECT_EQ(resize->pos, Vec2(800, 1400));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  auto q = MapSdlEvent(quit, {1, 1}, {1, 1});
  ASSERT_TRUE(q);
  EXPECT_EQ(q->kind, Kind::Quit);
}
}  // namespace
