/*
 * Forwards the engine's sound calls to the page's tl_audio functions and keeps only whether audio
 * could be started. Without audio, loading gives -1, IsPlaying is false and the other calls do
 * nothing.
 */
#include "platform/web/web_audio.hpp"

#include <algorithm>

#include "platform/web/web_js.hpp"

WebAudio::WebAudio() : available_(tl_audio_init() != 0) {}

// The -1 of a clip that did not load can be passed straight on, since Play and PlayMusic ignore
// negative ids.
int WebAudio::LoadClip(const SoundClip& clip) {
  if (!available_ || clip.samples.empty() || clip.sampleRate <= 0) return -1;
  return tl_audio_load(clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate);
}

void WebAudio::Play(int clip, int channel, float volume) {
  if (!available_ || clip < 0) return;
  // A channel outside the effect range means "any free one", as on the desktop.
  const int ch = channel >= 0 && channel < kEffectChannels ? channel : -1;
  tl_audio_play(clip, ch, std::clamp(volume, 0.f, 1.f));
}

// A sound played on "any free" channel cannot be asked about: -1 is out of range here.
bool WebAudio::IsPlaying(int channel) const {
  return available_ && channel >= 0 && channel < kEffectChannels && tl_audio_playing(channel) != 0;
}

void WebAudio::PlayMusic(int clip, float volume) {
  if (available_ && clip >= 0) tl_audio_music(clip, std::clamp(volume, 0.f, 1.f));
}

void WebAudio::StopMusic() {
  if (available_) tl_audio_music_stop();
}

void WebAudio::SetMusicVolume(float volume) {
  if (available_) tl_audio_music_volume(std::clamp(volume, 0.f, 1.f));
}

void WebAudio::SetMasterVolume(float volume) {
  if (available_) tl_audio_master_volume(std::clamp(volume, 0.f, 1.f));
}
