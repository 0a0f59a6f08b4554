/*
 * Measures a clip in two passes: one for the peak, mean, overall level and seam, another sliding a
 * 50 ms window along for the loudest stretch. Sums are kept in double so that long clips lose
 * little to rounding.
 */
#include "desktop/clip_levels.h"

#include <algorithm>
#include <cmath>

namespace orbivore::desktop {

namespace {
constexpr double kWindowSeconds = 0.05;
}  // namespace

ClipLevels measureClip(std::span<const float> samples, int sampleRate) {
    ClipLevels levels;
    // Leaves all levels at zero and avoids dividing by a count of zero.
    if (samples.empty()) return levels;
    double sum = 0;
    double squares = 0;
    for (float s : samples) {
        levels.peak = std::max(levels.peak, std::abs(s));
        sum += s;
        squares += static_cast<double>(s) * s;
    }
    const auto count = static_cast<double>(samples.size());
    levels.rms = static_cast<float>(std::sqrt(squares / count));
    levels.offset = static_cast<float>(sum / count);
    levels.seam = std::abs(samples.front() - samples.back());

    // A running sum of squares over a window: a clip shorter than one is its own window.
    const std::size_t window = std::min(
        samples.size(), std::max<std::size_t>(1, static_cast<std::size_t>(kWindowSeconds * sampleRate)));
    double inWindow = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        inWindow += static_cast<double>(samples[i]) * samples[i];
        // Drops the sample that has just left the window, so each step costs the same whatever the
        // window's size.
        if (i >= window) inWindow -= static_cast<double>(samples[i - window]) * samples[i - window];
        // Counts only full windows: at 44100 Hz, 2205 samples, first reached at `i` 2204.
        if (i + 1 >= window) loudest = std::max(loudest, inWindow);
    }
    levels.loudest = static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
    return levels;
}

}  // namespace orbivore::desktop
