#pragma once
// The command line of the orbivore executable. The flags are listed in docs/running.md
// and by --help.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "app/ad_options.h"

namespace orbivore::app {

// Headless runs without --frames stop after this much game time at the chosen frame rate
// (or later, at the last event of the input script).
inline constexpr double kHeadlessDefaultSeconds = 60;
// ... but never past this much, whatever the script's last event: a script whose last line
// lies at frame 2^64 - 1 would otherwise run for ever. --frames goes further.
inline constexpr double kHeadlessLongestSeconds = 60 * 60;
// Far above any display; it keeps the default run length within reach.
inline constexpr double kHighestFrameRate = 1000;

struct RunOptions {
    bool headless = false;
    std::optional<std::string> scene;                 // else the first scene of the build list
    std::optional<std::filesystem::path> dataFolder;  // else the usual data folder
    std::filesystem::path contentFolder;              // scenes and templates
    std::uint64_t seed = 1;
    std::optional<std::uint64_t> frames;  // else until the game quits
    double framesPerSecond = 60;
    std::optional<std::filesystem::path> inputScript;  // timed input to play
    std::optional<std::filesystem::path> recordFile;   // where to write the run's replay
    std::optional<std::filesystem::path> replayFile;   // a replay to play back instead of a run
    std::optional<std::filesystem::path> verifyFile;   // a replay to re-simulate and check
    bool summary = false;
    std::optional<std::filesystem::path> traceWrites;  // crash tests: every store write, told here
    bool autoplay = false;                             // the runner steers the orb (the demo)
    AdOptions ads;                                     // --ads: the house ads' settings over the content's
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool softwareRenderer = false;                    // draw without the graphics card (--renderer software)
    std::optional<std::filesystem::path> screenshot;  // render --frames frames, save a PNG, exit
    // The records kept in the data folder, printed instead of a run.
    std::optional<std::string> leaderboard;  // --leaderboard NAME: its scores
    bool verifyLeaderboard = false;          // --leaderboard NAME --verify: each entry's replay
    bool achievements = false;               // --achievements: the unlocked achievements
};

// The content folder when --content is not given: the installed one if there is one, else
// the source tree's.
std::filesystem::path defaultContentFolder();

// Exit codes: 0 for a finished run, --help, --version, printed records and a replay that
// verifies; 1 for a --leaderboard the content does not name, and for a replay (or a
// leaderboard entry's) that does not verify: it plays otherwise, it was edited, or this
// build refuses it; 2 for anything that stops the run: a bad flag, content that cannot be
// read, an unknown scene, a bad input script, a recording that cannot be written, a replay
// that cannot be read, a data folder that cannot be made or written, a store file that
// cannot be read.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUnknownLeaderboard = 1;
inline constexpr int kExitNotVerified = 1;
inline constexpr int kExitFailure = 2;

struct CommandLine {
    std::optional<RunOptions> options;  // empty: nothing to run; exit with exitCode
    int exitCode = kExitSuccess;
};

// Reads the arguments (the program name first, as in argv). --help and --version print to
// `out`; a bad command line prints one line to `err`.
CommandLine parseCommandLine(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace orbivore::app
