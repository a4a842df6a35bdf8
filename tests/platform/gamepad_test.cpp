#include <gtest/gtest.h>

#include <cstdlib>

#include "board/GameManager.hpp"
#include "board/StickManager.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "support/TestWorld.hpp"
#include "ui/StickCursor.hpp"

namespace {
// The desktop front end on SDL's dummy video driver (no display needed), with
// a virtual game controller plugged in and out as a player would.
class SdlGamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The dummy window never has the keyboard focus, which SDL asks of controller input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    window = SdlWindow::Create(540, 960);
    if (!window) GTEST_SKIP() << "no SDL dummy video driver";
    world.WaitForBoard();
  }
  void TearDown() override {
    if (padIndex >= 0) SDL_JoystickDetachVirtual(padIndex);
    window.reset();
  }
  // What the desktop loop does each frame: the window's events into the engine, then a frame.
  void Pump() {
    for (auto& ev : window->PollEvents()) Engine::HandleInput(ev);
    world.Frame();
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event Button(SDL_JoystickID id, Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = id;
    e.cbutton.button = button;
    e.cbutton.state = SDL_PRESSED;
    return e;
  }
  static SDL_Event Axis(SDL_JoystickID id, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = id;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  }
  TestWorld world;
  std::unique_ptr<SdlWindow> window;
  int padIndex = -1;
};

TEST_F(SdlGamepadTest, ControllerEventsMoveTheCursorAndLiftARing) {
  // Plug in: SDL announces the controller and the window opens it.
  padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(padIndex, 0) << SDL_GetError();
  Pump();
  ASSERT_EQ(window->GamepadCount(), 1);
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(padIndex);

  Push(Button(id, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));  // shows the cursor on the first stick
  Pump();
  ASSERT_TRUE(StickCursor::instance->Shown());
  EXPECT_EQ(StickCursor::instance->Current()->indexStick, 0);
  // The left stick pushed right moves once, however long it is held, and
  // again after it has come back.
  Push(Axis(id, SDL_CONTROLLER_AXIS_LEFTX, 30000));
  Push(Axis(id, SDL_CONTROLLER_AXIS_LEFTX, 32000));
  Pump();
  EXPECT_EQ(StickCursor::instance->Current()->indexStick, 1);
  Push(Axis(id, SDL_CONTROLLER_AXIS_LEFTX, 0));
  Push(Axis(id, SDL_CONTROLLER_AXIS_LEFTX, -30000));
  Pump();
  EXPECT_EQ(StickCursor::instance->Current()->indexStick, 0);

  Push(Button(id, SDL_CONTROLLER_BUTTON_A));  // taps the stick: its top ring lifts
  Pump();
  world.Advance(0.2);
  EXPECT_EQ(world.gm().cacheIndexTap1, 0);
  Push(Button(id, SDL_CONTROLLER_BUTTON_B));  // back: the ring drops onto its stick
  Pump();
  world.Advance(0.3);
  EXPECT_EQ(world.gm().cacheIndexTap1, -1);

  // Unplugged: the controller is closed; plugged in again, it plays again.
  ASSERT_EQ(SDL_JoystickDetachVirtual(padIndex), 0);
  padIndex = -1;
  Pump();
  EXPECT_EQ(window->GamepadCount(), 0);
  padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(padIndex, 0);
  Pump();
  EXPECT_EQ(window->GamepadCount(), 1);
  // A real press on the virtual device goes the whole way through SDL.
  SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(padIndex));
  ASSERT_NE(joy, nullptr);
  ASSERT_EQ(SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0);
  SDL_JoystickUpdate();
  Pump();
  world.Advance(0.2);
  EXPECT_EQ(world.gm().cacheIndexTap1, 0);
}
}  // namespace
