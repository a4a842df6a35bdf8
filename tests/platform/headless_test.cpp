/*
 * Checks the window, renderer and audio that work without a display or sound, and how the platform
 * factory picks between them and the real ones. The null classes are first used directly, for
 * their text estimates, frame counts and silence. The factory is then asked for each mode, with
 * environment variables changed for one scope to make the desktop window and the audio driver
 * fail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/draw.hpp"
#include "platform/headless/null_audio.hpp"
#include "platform/headless/null_window.hpp"
#include "platform/platform_factory.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace {
// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // A null `value` unsets the variable. The old value is copied before the change, since the
  // pointer from getenv may not outlive it; old_ stays empty if the variable was not set, which
  // tells the destructor to unset it again.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(NullRenderer, MeasureEstimatesByCodePoints) {
  NullRenderer r({1080, 1920});
  struct Case {
    const char* text;
    float size;
    Vec2 expected;
  };
  // Width is 0.55 × size × code points, and height is the size. The second text has 10 bytes but 7
  // code points, so it measures 77 wide, not 110. Empty text keeps its height.
  const Case cases[] = {
      {"Level", 40, {0.55f * 40 * 5, 40}},
      {"h\xC3\xA9llo \xE2\x97\x86", 20, {0.55f * 20 * 7, 20}},  // é and ◆ are one code point each
      {"", 36, {0, 36}},
  };
  for (const Case& c : cases) {
    TextStyle style;
    style.size = c.size;
    const Vec2 got = r.MeasureText(c.text, style);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.text;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.text;
  }
}

TEST(NullRenderer, CountsAFrameAndSavesNothing) {
  NullWindow window(540, 960);
  EXPECT_TRUE(window.IsHeadless());
  EXPECT_EQ(window.Size(), Vec2(540, 960));
  EXPECT_TRUE(window.PollEvents().empty());
  Renderer& r = window.GetRenderer();
  Draw::Rectangle(r, {0, 0, 10, 10}, Color());
  Draw::Triangle(r, {0, 0}, {1, 0}, {0, 1}, Color());
  r.DrawText("x", {0, 0}, TextStyle{});
  r.Present();
  // The rectangle counts as two triangles and the triangle as one, in two calls. Present moves the
  // counts into LastFrame and leaves Pending at zero.
  EXPECT_EQ(window.Null().LastFrame().geometryCalls, 2);
  EXPECT_EQ(window.Null().LastFrame().triangles, 3);
  EXPECT_EQ(window.Null().LastFrame().textCalls, 1);
  EXPECT_EQ(window.Null().Pending().geometryCalls, 0);
  EXPECT_FALSE(r.SavePng("/tmp/never.png"));
}

TEST(NullAudio, IsSilent) {
  NullAudio audio;
  EXPECT_FALSE(audio.Available());
  EXPECT_EQ(audio.LoadClip(SoundClip{"tap", 44100, std::vector<short>(100, 1000)}), -1);
  // No clip was loaded, yet playing index 0 must still do nothing rather than fail.
  audio.Play(0, 0, 1);
  audio.PlayMusic(0, 1);
  EXPECT_FALSE(audio.IsPlaying(0));
}

TEST(PlatformFactory, MakesEachModeAtTheRequestedSize) {
  std::string error;
  auto null = CreateWindow(WindowMode::Null, 300, 500, &error);
  ASSERT_TRUE(null);
  EXPECT_TRUE(null->IsHeadless());
  EXPECT_EQ(null->Size(), Vec2(300, 500));

  auto offscreen = CreateWindow(WindowMode::Offscreen, 320, 480, &error);
  ASSERT_TRUE(offscreen) << error;
  EXPECT_TRUE(offscreen->IsHeadless());
  EXPECT_EQ(offscreen->Size(), Vec2(320, 480));
  EXPECT_EQ(offscreen->GetRenderer().OutputSize(), Vec2(320, 480));

  // A size of 0 by 0 asks for the default one, and the error pointer may be left out.
  auto defaults = CreateWindow(WindowMode::Offscreen, 0, 0);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->Size(), Vec2(SdlWindow::kDefaultWidth, SdlWindow::kDefaultHeight));
}

TEST(PlatformFactory, NoDisplayMeansNoDesktopWindow) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_FALSE(DisplayAvailable());

  // SDL can't start a video driver it doesn't know, so the factory must return null and fill in
  // `error`.
  ScopedEnv driver("SDL_VIDEODRIVER", "no_such_driver");
  std::string error;
  EXPECT_FALSE(CreateWindow(WindowMode::Desktop, 540, 960, &error));
  EXPECT_FALSE(error.empty());
}

TEST(PlatformFactory, AudioFallsBackToSilence) {
  EXPECT_FALSE(CreateAudio(false)->Available());
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  // Unlike a window, audio that fails to open still yields an object, so callers get a silent one
  // instead of null.
  auto audio = CreateAudio(true);
  ASSERT_TRUE(audio);
  EXPECT_FALSE(audio->Available());
}
}  // namespace
