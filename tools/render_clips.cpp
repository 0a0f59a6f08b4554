// Renders the clip catalogue to WAV files, one a clip, and prints what each measures: for a
// person to listen to what the game synthesises, and to see its levels at a glance.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "desktop/clip_levels.h"
#include "desktop/clip_synthesis.h"
#include "engine/content/clip_catalogue.h"

namespace {

using namespace orbivore;

// Turns catalogue entries into audio files plus a table of figures. Arguments are parsed into an
// Options first, so --help or a bad option ends the run before the catalogue is read or a folder
// made. Each selected clip then passes through synthesis, measurement and WAV encoding, with the
// same samples feeding the figures and the file. Exit status 2 means a bad option, and 1 an
// unreadable catalogue or names that matched nothing.
constexpr std::string_view kUsage =
    "Usage: orbivore-clips [--content DIR] [--out DIR] [NAME ...]\n"
    "Makes the clips of DIR/clips.json (default: the game's content) into 16-bit mono WAV files in\n"
    "the --out folder (default: a \"clips\" folder beside this program), all of them or those named,\n"
    "and prints each one's length, peak, loudness (RMS over the clip and over its loudest 50 ms),\n"
    "offset from zero, the step at its loop seam and how long it took to make.\n";

struct Options {
    std::filesystem::path content = ORBIVORE_CONTENT_DIR;
    std::filesystem::path out;
    std::vector<std::string> names;
};

// An empty name list selects every clip; otherwise the match is exact and case-sensitive.
bool wanted(const Options& options, const std::string& name) {
    if (options.names.empty()) return true;
    for (const std::string& named : options.names)
        if (named == name) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.out = std::filesystem::absolute(argv[0]).parent_path() / "clips";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            // fputs needs a terminating null, which data() gives here only because kUsage views a
            // whole string literal.
            std::fputs(kUsage.data(), stdout);
            return 0;
        }
        // The option takes the next argument whatever it looks like, so "--out -x" writes to "-x".
        // As the last argument, "--out" has no value and falls through to the unknown-option
        // branch.
        if ((argument == "--content" || argument == "--out") && i + 1 < argc) {
            (argument == "--content" ? options.content : options.out) = argv[++i];
        } else if (argument.starts_with("-")) {
            std::fputs(fmt::format("orbivore-clips: unknown option {}\n{}", argument, kUsage).c_str(),
                       stderr);
            return 2;
        } else {
            options.names.emplace_back(argument);
        }
    }

    auto catalogue = engine::readClipCatalogue(options.content / "clips.json");
    if (!catalogue) {
        std::fputs((catalogue.error() + "\n").c_str(), stderr);
        return 1;
    }
    // Made only after the catalogue has been read, so a failed read leaves no empty folder; an
    // existing folder is fine.
    std::filesystem::create_directories(options.out);
    std::puts("clip                seconds   peak    rms  loudest  offset    seam   made in");
    int written = 0;
    for (const AudioClip& clip : catalogue.value()) {
        if (!wanted(options, clip.name)) continue;
        // The time covers synthesis alone, not measuring, encoding or writing.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<float> samples = desktop::synthesiseClip(clip);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        const desktop::ClipLevels levels = desktop::measureClip(samples, desktop::kSampleRate);
        const std::vector<std::uint8_t> file = desktop::wavFile(samples);
        // The temporary stream closes at the end of this statement, before the clip's row is
        // printed.
        std::ofstream(options.out / (clip.name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        std::puts(fmt::format("{:<18} {:>8.2f} {:>6.3f} {:>6.3f} {:>8.3f} {:>7.4f} {:>7.4f} {:>7.1f} ms",
                              clip.name, clip.length, levels.peak, levels.rms, levels.loudest, levels.offset,
                              levels.seam, took.count())
                      .c_str());
        ++written;
    }
    std::puts(fmt::format("{} WAV files in {}", written, options.out.string()).c_str());
    // Naming two clips of which one exists gives written = 1 and status 0; an empty catalogue with
    // no names given is also 0.
    return written > 0 || options.names.empty() ? 0 : 1;
}
