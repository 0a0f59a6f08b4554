#pragma once
// The game's clips, read from content/clips.json (docs/content-files.md): each clip's
// name, length and the recipe a front end with sound makes it from, sounds of layers or
// tunes of instruments playing bars of notes. The game registers them with the audio at
// start-up; scene files name them.

#include <filesystem>
#include <vector>

#include "engine/result.h"
#include "platform/audio.h"

namespace orbivore::engine {

// The longest clip a catalogue may ask for: its samples are made at start-up.
inline constexpr float kLongestClipSeconds = 120;

// The clips in name order. The first problem fails with a message naming the file, the
// clip or instrument, the layer (or the voice, bar and step) and the fix.
Result<std::vector<AudioClip>> readClipCatalogue(const std::filesystem::path& file);

}  // namespace orbivore::engine
