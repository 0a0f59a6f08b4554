#pragma once
// What a clip's samples measure, for listening by numbers: how loud it is, whether it sits
// on zero, and whether its end meets its start (a looping clip's seam).

#include <span>

namespace orbivore::desktop {

struct ClipLevels {
    float peak = 0;     // the loudest sample, 0..1 of full scale
    float rms = 0;      // the root mean square over the whole clip
    float loudest = 0;  // the root mean square of its loudest 50 ms
    float offset = 0;   // the mean: what it sits on besides zero
    // The step from the last sample to the first, as a loop plays them one after the other.
    float seam = 0;
};

ClipLevels measureClip(std::span<const float> samples, int sampleRate);

}  // namespace orbivore::desktop
