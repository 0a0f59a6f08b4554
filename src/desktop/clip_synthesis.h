#pragma once
// The game's sounds, made at start-up from each clip's recipe (platform/clip_recipe.h): no
// sound files ship with the game, and nothing here knows one clip from another.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio.h"

namespace orbivore::desktop {

inline constexpr int kSampleRate = 44100;

// The clip's samples, mono, -1..1, exactly its length long: its recipe's layers summed and
// scaled to the recipe's peak. A clip without layers (one made by code) gets a plain beep.
std::vector<float> synthesiseClip(const AudioClip& clip, int sampleRate = kSampleRate);

// The samples as the bytes of a 16-bit mono WAV file, which SDL_mixer converts to the
// device's format when it loads it.
std::vector<std::uint8_t> wavFile(std::span<const float> samples, int sampleRate = kSampleRate);

}  // namespace orbivore::desktop
