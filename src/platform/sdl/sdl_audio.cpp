/*
 * Plays clips through SDL_mixer and keeps the device open only around sounds. A clip is converted
 * to the device's format once, when loaded, and then played by its index. The end of a sound arms
 * a timer from the mixing thread; the timer posts a check to the Dispatcher, and that check closes
 * the device if no channel plays. Playing or loading opens it again through Wake. The callbacks
 * find the instance through live_, and the timer state they share is atomic.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/dispatcher.hpp"
#include "engine/log.hpp"

namespace {
constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kEffectGroup = 1;
constexpr Uint32 kSilenceMs = 1000;  // a device this long without sound is closed

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::vector<Uint8> ConvertClipSamples(const SoundClip& clip, int deviceRate, Uint16 deviceFormat, int deviceChannels) {
  if (clip.samples.empty() || clip.sampleRate <= 0 || deviceRate <= 0 || deviceChannels <= 0) return {};
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, deviceFormat, static_cast<Uint8>(deviceChannels),
                        deviceRate) < 0)
    return {};
  const size_t bytes = clip.samples.size() * sizeof(short);
  // SDL converts in place and may need len_mult times the input on the way, so the buffer starts
  // that large and is cut to len_cvt afterwards.
  const size_t capacity = bytes * static_cast<size_t>(std::max(1, cvt.len_mult));
  if (capacity > static_cast<size_t>(INT_MAX)) return {};  // SDL measures buffers in int
  std::vector<Uint8> buffer(capacity);
  std::memcpy(buffer.data(), clip.samples.data(), bytes);
  if (!cvt.needed) {
    buffer.resize(bytes);
    return buffer;
  }
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) return {};
  buffer.resize(static_cast<size_t>(cvt.len_cvt));
  return buffer;
}

SdlAudio* SdlAudio::live_ = nullptr;

SdlAudio::SdlAudio() {
  SDL_SetHint(SDL_HINT_APP_NAME, "Tintloop");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) {
    Debug::LogWarning(std::string("No audio device, running silent: ") + SDL_GetError());
    return;
  }
  subsystemStarted_ = true;
  // Set before OpenDevice, which applies these volumes to the channels.
  channelVolume_.fill(1.f);
  if (!OpenDevice()) {
    Debug::LogWarning(std::string("No audio device, running silent: ") + Mix_GetError());
    return;
  }
  // Set after the first open, because OpenDevice compares specs only once this is true. It stays
  // true while the device sleeps.
  open_ = true;
  live_ = this;
  ArmSilenceCheck();  // nothing plays yet
}

SdlAudio::~SdlAudio() {
  if (live_ == this) live_ = nullptr;
  if (silenceTimer_) SDL_RemoveTimer(silenceTimer_);
  if (awake_) {
    // Halting channels calls the finish callback, which would arm a new timer, so the callback
    // goes first.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  for (auto& clip : clips_) Mix_FreeChunk(clip->chunk);
  clips_.clear();
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
}

bool SdlAudio::OpenDevice() {
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0)
    return false;
  // SDL may grant another rate or channel count than asked for, so the real values are read back.
  int channels = 0, rate = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // Clips were converted for the first device; another one would need them again.
  if (open_ && (rate != rate_ || format != format_ || channels != deviceChannels_)) {
    Mix_CloseAudio();
    return false;
  }
  rate_ = rate;
  format_ = format;
  deviceChannels_ = channels;
  awake_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_GroupChannels(0, kMusicChannel - 1, kEffectGroup);
  // A newly opened mixer knows nothing of earlier volumes, so they are applied on every opening.
  for (int ch = 0; ch < kMusicChannel; ++ch) ApplyVolume(ch);
  Mix_Volume(kMusicChannel, MixVolume(music_));
  Mix_ChannelFinished(&SdlAudio::ChannelFinished);
  return true;
}

bool SdlAudio::Wake() {
  if (awake_) return true;
  if (OpenDevice()) return true;
  Debug::LogWarning(std::string("Audio device did not open again: ") + Mix_GetError());
  return false;
}

void SdlAudio::SleepIfSilent() {
  // If something still plays, the end of that sound arms the next check.
  if (!awake_ || Mix_Playing(-1) > 0) return;
  Mix_ChannelFinished(nullptr);
  Mix_CloseAudio();
  awake_ = false;
}

void SdlAudio::ArmSilenceCheck() {
  // Only the caller that flips the flag adds a timer, so sounds ending together share one check.
  if (silenceArmed_.exchange(true)) return;
  silenceTimer_ = SDL_AddTimer(kSilenceMs, &SdlAudio::SilenceTimer, nullptr);
}

void SdlAudio::ChannelFinished(int) {
  // On the mixing thread: a timer hands the check to the main thread later.
  if (SdlAudio* a = live_) a->ArmSilenceCheck();
}

Uint32 SdlAudio::SilenceTimer(Uint32, void*) {
  // This runs on SDL's timer thread, so it only posts. The task reads live_ afresh because the
  // object may be gone by then, and returning 0 stops the timer from repeating.
  Dispatcher::Post([] {
    SdlAudio* a = live_;
    if (!a) return;
    a->silenceTimer_ = 0;
    a->silenceArmed_ = false;
    a->SleepIfSilent();
  });
  return 0;
}

int SdlAudio::LoadClip(const SoundClip& clip) {
  if (!open_ || !Wake()) return -1;
  // Loading may have opened the device with no sound to follow, so the check is armed here too.
  ArmSilenceCheck();
  auto entry = std::make_unique<Clip>();
  entry->pcm = ConvertClipSamples(clip, rate_, format_, deviceChannels_);
  if (entry->pcm.empty()) {
    Debug::LogWarning("Sound clip '" + clip.name + "' is empty or cannot be converted; it stays silent");
    return -1;
  }
  // The chunk points at these samples without copying them, so pcm must stay unchanged while the
  // chunk lives.
  entry->chunk = Mix_QuickLoad_RAW(entry->pcm.data(), static_cast<Uint32>(entry->pcm.size()));
  if (!entry->chunk) {
    Debug::LogWarning("Sound clip '" + clip.name + "' not loaded: " + Mix_GetError());
    return -1;
  }
  clips_.push_back(std::move(entry));
  return static_cast<int>(clips_.size()) - 1;
}

Mix_Chunk* SdlAudio::ChunkOf(int clip) const {
  if (clip < 0 || clip >= static_cast<int>(clips_.size())) return nullptr;
  return clips_[static_cast<size_t>(clip)]->chunk;
}

int SdlAudio::EffectChannel(int requested) const {
  // The music channel is not accepted here: a request for 15, like -1, gets a free effect channel
  // or the oldest.
  if (requested >= 0 && requested < kMusicChannel) return requested;
  int channel = Mix_GroupAvailable(kEffectGroup);
  return channel >= 0 ? channel : Mix_GroupOldest(kEffectGroup);
}

void SdlAudio::ApplyVolume(int channel) { Mix_Volume(channel, MixVolume(channelVolume_[channel] * master_)); }

void SdlAudio::Play(int clip, int channel, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!open_ || !chunk || !Wake()) return;
  const int ch = EffectChannel(channel);
  if (ch < 0) return;
  // Stored without the master factor, so a later master change can rescale it: 0.5 at master 0.5
  // reaches the mixer as 32.
  channelVolume_[static_cast<size_t>(ch)] = std::clamp(volume, 0.f, 1.f);
  ApplyVolume(ch);
  Mix_PlayChannel(ch, chunk, 0);
}

bool SdlAudio::IsPlaying(int channel) const {
  if (!awake_ || channel < 0 || channel >= kChannels) return false;
  return Mix_Playing(channel) != 0;
}

void SdlAudio::PlayMusic(int clip, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!open_ || !chunk || !Wake()) return;
  music_ = std::clamp(volume, 0.f, 1.f);
  Mix_Volume(kMusicChannel, MixVolume(music_));
  // The -1 loops the clip until it is halted.
  Mix_PlayChannel(kMusicChannel, chunk, -1);
}

void SdlAudio::StopMusic() {
  if (awake_) Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::SetMusicVolume(float volume) {
  // Kept even while the device sleeps; the next OpenDevice applies it.
  music_ = std::clamp(volume, 0.f, 1.f);
  if (awake_) Mix_Volume(kMusicChannel, MixVolume(music_));
}

void SdlAudio::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.f, 1.f);
  if (!awake_) return;
  for (int ch = 0; ch < kMusicChannel; ++ch) ApplyVolume(ch);
}
