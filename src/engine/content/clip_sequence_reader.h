#pragma once
// A tune in the clip catalogue: a tempo, bars of so many beats, and voices that each play
// one instrument's notes bar by bar, written as text ("C4 . E4 G4 | A4 - - ."). The reader
// lays every note out in seconds, so the recipe only says what sounds when
// (docs/content-files.md).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/clip_layer_reader.h"

namespace orbivore::engine::content {

// The catalogue's instruments by name: the layers each note of theirs sounds.
using Instruments = std::map<std::string, std::vector<ClipLayer>, std::less<>>;

struct Sequence {
    double length = 0;  // seconds: the bars' beats at the tempo
    std::vector<ClipVoice> voices;
};

// The clip's "sequence" entry; `place` names the clip in messages.
Result<Sequence> readSequence(const Json& entry, const std::string& place, const Instruments& instruments,
                              ClipLayerReader& reader);

// The frequency of a note named as "A4", "F#3" or "Bb2" (octaves 0 to 8, A4 at 440 hertz,
// twelve equal steps an octave), or nothing for any other text.
std::optional<double> noteFrequency(std::string_view name);

}  // namespace orbivore::engine::content
