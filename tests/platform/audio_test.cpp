/*
 * Exercises clip conversion on plain byte buffers and then the mixer through SDL's dummy driver,
 * so no sound hardware is needed. Generated sine clips feed the tests. The fixture opens a fresh
 * SdlAudio per test, and volumes are read back from SDL_mixer itself, on its 0 to 128 scale. The
 * last test builds its own object with a driver that cannot open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_audio.hpp"

namespace {
// The phase advances per frame, not per second, so `rate` only labels the clip: the same samples
// can be declared at 22050 or 44100. The peak of 8000 stays well inside a short.
SoundClip Tone(int frames, int rate = 44100) {
  SoundClip clip{"tone", rate, {}};
  for (int i = 0; i < frames; ++i) clip.samples.push_back(static_cast<short>(8000 * std::sin(i * 0.05)));
  return clip;
}

// Copies rather than casts, since a byte buffer promises no alignment for shorts.
std::vector<short> AsShorts(const std::vector<Uint8>& bytes) {
  std::vector<short> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

TEST(ConvertClipSamples, DuplicatesMonoAndResamples) {
  const SoundClip clip = Tone(1000);
  const auto same = AsShorts(ConvertClipSamples(clip, 44100, AUDIO_S16SYS, 1));
  EXPECT_EQ(same, clip.samples);

  const auto stereo = AsShorts(ConvertClipSamples(clip, 44100, AUDIO_S16SYS, 2));
  ASSERT_EQ(stereo.size(), 2000u);
  for (size_t i = 0; i < clip.samples.size(); i += 97) {
    EXPECT_EQ(stereo[2 * i], clip.samples[i]);
    EXPECT_EQ(stereo[2 * i + 1], clip.samples[i]);
  }

  // Sizes are in bytes: 1000 frames doubled by the rate, times 2 channels, times 2 bytes is 8000.
  // The slack of 64 bytes, 16 stereo frames, leaves room for the resampler's edges.
  const auto up = ConvertClipSamples(Tone(1000, 22050), 44100, AUDIO_S16SYS, 2);
  EXPECT_NEAR(static_cast<double>(up.size()), 1000 * 2 * 2 * 2, 64);

  const auto floats = ConvertClipSamples(clip, 48000, AUDIO_F32SYS, 2);
  EXPECT_NEAR(static_cast<double>(floats.size()), 1000 * 48000.0 / 44100 * 2 * 4, 64);
}

TEST(ConvertClipSamples, RejectsEmptyAndBrokenClips) {
  EXPECT_TRUE(ConvertClipSamples(SoundClip{"empty", 44100, {}}, 44100, AUDIO_S16SYS, 2).empty());
  EXPECT_TRUE(ConvertClipSamples(Tone(10, 0), 44100, AUDIO_S16SYS, 2).empty());
}

class DummyAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the variable when audio is initialised, so it must be set before the constructor
    // runs.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = std::make_unique<SdlAudio>();
    ASSERT_TRUE(audio->Available());
  }
  void TearDown() override {
    audio.reset();
    unsetenv("SDL_AUDIODRIVER");
  }
  std::unique_ptr<SdlAudio> audio;
};

TEST_F(DummyAudio, PlaysOnTheAskedChannel) {
  // One second of sound, so it is still playing when the checks below run.
  const int clip = audio->LoadClip(Tone(44100));
  ASSERT_GE(clip, 0);
  EXPECT_EQ(audio->LoadClip(SoundClip{"empty", 44100, {}}), -1);
  audio->Play(clip, 3, 1);
  EXPECT_TRUE(audio->IsPlaying(3));
  EXPECT_FALSE(audio->IsPlaying(4));
  // Bad handles and channels are ignored.
  audio->Play(clip + 10, 5, 1);
  EXPECT_FALSE(audio->IsPlaying(5));
  EXPECT_FALSE(audio->IsPlaying(-1));
  EXPECT_FALSE(audio->IsPlaying(99));
}

TEST_F(DummyAudio, AnyChannelNeverTakesTheMusicChannel) {
  const int clip = audio->LoadClip(Tone(44100));
  // The first pass asks for the music channel by number and must be refused; the others pass -1
  // and outnumber the effect channels, so some requests find them full.
  for (int i = 0; i < SdlAudio::kChannels + 4; ++i) audio->Play(clip, i == 0 ? SdlAudio::kMusicChannel : -1, 1);
  EXPECT_FALSE(audio->IsPlaying(SdlAudio::kMusicChannel));
  for (int ch = 0; ch < SdlAudio::kMusicChannel; ++ch) EXPECT_TRUE(audio->IsPlaying(ch)) << ch;
}

TEST_F(DummyAudio, MusicLoopsWithItsOwnVolume) {
  const int clip = audio->LoadClip(Tone(4410));
  audio->PlayMusic(clip, 0.5f);
  EXPECT_TRUE(audio->IsPlaying(SdlAudio::kMusicChannel));
  audio->Play(clip, 2, 0.5f);
  // A volume of -1 queries without changing. 128 * 0.5 gives 64; the master at 0.5 then halves the
  // channel already playing to 32.
  EXPECT_EQ(Mix_Volume(2, -1), 64);
  audio->SetMasterVolume(0.5f);
  EXPECT_EQ(Mix_Volume(2, -1), 32);
  EXPECT_EQ(Mix_Volume(SdlAudio::kMusicChannel, -1), 64);  // the master leaves music alone
  audio->SetMusicVolume(0.25f);
  EXPECT_EQ(Mix_Volume(SdlAudio::kMusicChannel, -1), 32);
  audio->StopMusic();
  EXPECT_FALSE(audio->IsPlaying(SdlAudio::kMusicChannel));
}

// Nothing playing: the device closes (its thread would mix silence dozens of
// times a second); the next sound opens it again with the volumes it had.
TEST_F(DummyAudio, SleepsWhileSilentAndWakesForTheNextSound) {
  const int clip = audio->LoadClip(Tone(4410));
  ASSERT_GE(clip, 0);
  audio->PlayMusic(clip, 0.5f);
  audio->SleepIfSilent();
  EXPECT_TRUE(audio->Awake()) << "closed while music played";
  audio->SetMasterVolume(0.5f);
  audio->StopMusic();
  audio->SleepIfSilent();
  EXPECT_FALSE(audio->Awake());
  EXPECT_TRUE(audio->Available());
  EXPECT_FALSE(audio->IsPlaying(SdlAudio::kMusicChannel));
  // Set while the device is closed, so it has to be remembered: 128 * 0.25 is the 32 read after
  // waking.
  audio->SetMusicVolume(0.25f);
  audio->Play(clip, 2, 1);
  EXPECT_TRUE(audio->Awake());
  EXPECT_TRUE(audio->IsPlaying(2));
  EXPECT_EQ(Mix_Volume(2, -1), 64);
  EXPECT_EQ(Mix_Volume(SdlAudio::kMusicChannel, -1), 32);
  audio->PlayMusic(clip, 0.25f);
  EXPECT_TRUE(audio->IsPlaying(SdlAudio::kMusicChannel));
}

TEST(SdlAudio, WithoutADeviceEveryCallIsANoOp) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  SdlAudio audio;
  // Cleared once the constructor has used it, so later tests do not inherit the bad driver.
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(audio.Available());
  EXPECT_EQ(audio.LoadClip(Tone(100)), -1);
  audio.Play(0, 0, 1);
  audio.PlayMusic(0, 1);
  audio.SetMasterVolume(0.3f);
  audio.SetMusicVolume(0.3f);
  audio.StopMusic();
  EXPECT_FALSE(audio.IsPlaying(0));
}
}  // namespace
