#pragma once
// The game's sounds, made by code at start-up: no sound files ship with the game.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio.h"

namespace orbivore::desktop {

inline constexpr int kSampleRate = 44100;

// The clip's samples, mono, -1..1, exactly its length long. The names of
// engine::standardClips() each have a sound of their own; any other name gets a plain beep.
std::vector<float> synthesiseClip(const AudioClip& clip, int sampleRate = kSampleRate);

// The samples as the bytes of a 16-bit mono WAV file, which SDL_mixer converts to the
// device's format when it loads it.
std::vector<std::uint8_t> wavFile(std::span<const float> samples, int sampleRate = kSampleRate);

}  // namespace orbivore::desktop
