#pragma once
// The game's sounds, made from each clip's recipe (platform/clip_recipe.h): no sound files
// ship with the game, and nothing here knows one clip from another. Plain computation, no
// SDL: it runs and is tested without a display or a sound device.

#include <cstdint>
#include <span>
#include <stop_token>
#include <vector>

#include "platform/audio.h"

namespace orbivore::desktop {

inline constexpr int kSampleRate = 44100;

// The clip's samples, mono, -1..1, exactly its length long: its recipe's layers and its
// tune's voices summed and scaled to the recipe's peak. A clip with neither (one made by
// code) gets a plain beep. Once `stop` is requested it stops between notes and gives the
// samples unfinished (for a clip made in the background that nobody will play).
std::vector<float> synthesiseClip(const AudioClip& clip, int sampleRate = kSampleRate,
                                  const std::stop_token& stop = {});

// The clip's samples in 16 bits, each as wavFile writes it: what the mixer plays. A tune
// (voices and no layers) is made a piece at a time, twice (once for its loudest sample,
// once scaled by it), so that its samples are never held whole in floats; the result is
// the same, sample for sample, as converting synthesiseClip's.
std::vector<std::int16_t> synthesisePcm(const AudioClip& clip, int sampleRate = kSampleRate,
                                        const std::stop_token& stop = {});

// A sample from -1..1 in 16 bits (clamped).
std::int16_t toPcm(float sample);

// The samples as the bytes of a 16-bit mono WAV file, for listening to them.
std::vector<std::uint8_t> wavFile(std::span<const float> samples, int sampleRate = kSampleRate);

}  // namespace orbivore::desktop
