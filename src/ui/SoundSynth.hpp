#pragma once
#include <string>

#include "engine/platform.hpp"

// The game's clips, synthesised at start-up: short tones and chirps.
namespace SoundSynth {
SoundClip Make(const std::string& name);
SoundClip MusicLoop();
}  // namespace SoundSynth
