/*
 * Turns the program's arguments into RunOptions, or into an exit code when there is nothing to
 * run. The add...Flags functions tell CLI11 which variable each flag fills: some fields of
 * RunOptions directly, the rest as text in FlagValues. After the parse, checkOptions converts and
 * checks that text and refuses flags that contradict each other, and parseCommandLine then copies
 * over the remaining values that were given. That order matters, since the checks ask CLI11 which
 * flags were present. The first problem found ends the work with one message on the error stream.
 */
#include "app/command_line.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace orbivore::app {

namespace {

constexpr const char* kProgram = "orbivore";

// Printed by --help with the list of flags. The flags named here are plain text that nothing
// compares with the add...Flags functions, so renaming or removing a flag there needs an edit here
// too.
constexpr const char* kFooter = R"(Examples:
  orbivore
      play in a window, from the main menu
  orbivore --scene timer2
      play the Timer round in a window
  orbivore --headless --scene timer2 --autoplay --seed 7 --frames 4500 --summary
      the demo: the autoplayer flies one whole Timer round; print the end state
  orbivore --headless --scene relax --autoplay --seed 7 --frames 36000 --summary
      the Relax demo: the autoplayer clears the whole debris field
  orbivore --headless --scene Level1 --autoplay --seed 4 --frames 18000 --summary
      the autoplayer flies the whole battle, five levels and the mothership, to the ending
  orbivore --scene timer2 --frames 600 --screenshot round.png
      render 600 frames in a window and save the last one
  orbivore --headless --summary
      play the first scene for 60 s worth of frames and print what it ended with
  orbivore --headless --scene timer2 --frames 600 --input round.txt --summary
      play 600 frames of the Timer round with the timed input of round.txt
  orbivore --headless --record run.orbivore-replay --frames 300 && orbivore --headless --replay run.orbivore-replay --summary
      record a run's replay, then play it back and print what it ended with
  orbivore --replay ~/.local/share/orbivore/replays/20261224-153012-123-r00002-timer2-scored.orbivore-replay
      watch a round again in the window: Space pauses, . steps, 1-4 set the speed
  orbivore --verify run.orbivore-replay
      re-simulate a replay and say whether it ends as recorded (exit 0) or not (exit 1)
  orbivore --leaderboard TimerHighScore --verify
      re-simulate the replay behind every entry of the leaderboard and mark each
  orbivore --scene timer2 --ads no-fill
      play with ads that never fill: every placement stays empty
  orbivore --leaderboard TimerHighScore --data-dir /tmp/orbi
      print the Timer leaderboard kept in that data folder, one round a line: rank, score, date

Every round played is kept as a replay in the data folder's replays/ (docs/replays.md).

Input scripts (--input): one event per line; '#' starts a comment.
  0.5   pointer 640 360        # pixels, origin bottom-left
  1.0   key down 32            # key codes: 27 Escape, 32 Space, 97-122 letters,
  1.1   key up 32              #   273-276 arrows, 323 left mouse; or names: Space, A,
                               #   UpArrow, GamepadStart
  2.0   button down Fire       # named buttons: Fire, Jump
  2.2   button up Fire
  3.0   axis Horizontal 1      # -1 to 1
  4.0   click pausebutton      # the active interface object of that name
  4.5   click-at 1224 56       # the left button at a point: what is in front takes it
  @300  click "Play Again"     # @N: frame N (the first frame is @1); quote names with spaces
  @301  frame-time 0.0172      # this frame lasts 0.0172 s instead of 1/fps
Seconds are real time: an event applies in the first frame whose real time reaches it
(frame N ends at N / fps seconds). Times must not go backwards.

Without --frames a headless run stops after 60 s of frames, or at the last event of the
input script if that comes later; it stops earlier when the game quits.
A window needs the front end orbivore-desktop.so, beside the executable or, once installed,
in <prefix>/lib/orbivore; without it, as without a display, the game says so and runs headless.
See docs/running.md for everything else.)";

// CLI11 fills plain values; the optional fields of RunOptions are set from these after.
struct FlagValues {
    // An empty string here can mean that the flag was absent or that it came without a value, so
    // the code that has to tell these apart asks app.count() instead.
    std::string scene, dataFolder, contentFolder, inputScript, recordFile, replayFile, verifyFile,
        traceWrites;
    // Read as text: CLI11 would let "-1" wrap around to a huge unsigned number.
    std::string seed, frames;
    // For these three checkOptions tests the text itself, so an empty value counts as not given.
    // The window size stays in its WxH form until it is split there.
    std::string window, screenshot, renderer;
    std::string leaderboard;
    std::string ads;
};

void addRunFlags(CLI::App& app, RunOptions& options, FlagValues& values) {
    app.add_flag("--headless", options.headless, "Run without a window, sound or real-time pacing")
        ->group("Running");
    app.add_option("--scene", values.scene, "Scene to start in (default: the first scene of the build list)")
        ->type_name("NAME")
        ->group("Running");
    app.add_option("--data-dir", values.dataFolder,
                   "Folder for the preference store, the game services' records, the key bindings and the "
                   "log (default: "
                   "$XDG_DATA_HOME/orbivore, else ~/.local/share/orbivore)")
        ->type_name("DIR")
        ->group("Running");
    app.add_option("--content", values.contentFolder,
                   "Folder of the game's content: scenes, templates, config.json, clips.json (default: the "
                   "built-in one)")
        ->type_name("DIR")
        ->group("Running");
    app.add_option("--seed", values.seed, "Seed of the game's random numbers (default: 1)")
        ->type_name("N")
        ->group("Running");
    // The default described here is not filled in by the parser: without the flag options.frames
    // stays empty, and an empty value is how later code knows that no count was given.
    app.add_option("--frames", values.frames,
                   "Frames to run (default: until the game quits; headless: 60 s, or to the input script's "
                   "last event, at most an hour)")
        ->type_name("N")
        ->group("Running");
    app.add_option("--ads", values.ads,
                   "How the house ads behave, over content/config.json: no-fill, or fill=R, failures=R "
                   "(shares 0 to 1), delay=S (seconds to load), viewer=watch|close|nobody (who closes "
                   "the ads when no player does; the autoplayer watches), separated by commas")
        ->type_name("SETTINGS")
        ->group("Running");
    // Bound straight to the options, so the value RunOptions starts with stands when the flag is
    // absent. The range is checked in checkOptions, where the message can suggest a usable rate.
    app.add_option("--fps", options.framesPerSecond,
                   "Frames per second of headless runs and input scripts; every frame lasts exactly 1/F s "
                   "(default: 60, at most 1000). Live play in a window always runs 60")
        ->type_name("F")
        ->group("Running");
}

// Both flags only collect file names; nothing is opened or checked for existence while the command
// line is read.
void addInputFlags(CLI::App& app, FlagValues& values) {
    app.add_option("--input", values.inputScript, "Play the timed input of this script (format below)")
        ->type_name("FILE")
        ->group("Input");
    app.add_option("--record", values.recordFile,
                   "Also write the replay of the run's last round, which holds the whole run, to this file "
                   "(play it with --replay)")
        ->type_name("FILE")
        ->group("Input");
}

void addReplayFlags(CLI::App& app, FlagValues& values) {
    app.add_option("--replay", values.replayFile,
                   "Play a replay back: in the window (Space pause, . step, 1-4 speed x0.5 x1 x2 x4, Esc "
                   "stop), or headless, where --summary prints what the round ended with")
        ->type_name("FILE")
        ->group("Replays");
    // Allowing zero or one value makes a bare --verify legal. It then has a count above 0 while
    // verifyFile stays empty, and this pair is how checkOptions and parseCommandLine tell the
    // leaderboard form from the single-file form.
    app.add_option("--verify", values.verifyFile,
                   "Re-simulate this replay headless and say whether it ends as it recorded (exit 0) or "
                   "not (exit 1); with --leaderboard NAME and no FILE, every entry's replay")
        ->type_name("[FILE]")
        ->expected(0, 1)
        ->group("Replays");
}

void addOutputFlags(CLI::App& app, RunOptions& options, FlagValues& values) {
    app.add_flag("--summary", options.summary,
                 "At exit, print one JSON object on standard output: scene, frames, times, signals, "
                 "labels, objects, scene loads, preferences and warnings")
        ->group("Output");
    app.add_option("--trace-writes", values.traceWrites,
                   "For crash tests: append two lines to this file for each write to the preference store, "
                   "one as it starts and one once it has returned")
        ->type_name("FILE")
        ->group("Output");
    // CLI11 answers this flag by throwing out of the parse, as it does for --help, so checkOptions
    // never sees such a command line and other contradictory flags beside it are not reported.
    app.set_version_flag("--version", fmt::format("{} {}", kProgram, ORBIVORE_VERSION),
                         "Print the version and exit");
}

void addDisplayFlags(CLI::App& app, RunOptions& options, FlagValues& values) {
    app.add_option("--window", values.window, "Window size in pixels, as WxH (default 1280x720)")
        ->type_name("WxH")
        ->group("Display");
    app.add_flag("--fullscreen", options.fullscreen,
                 "Start in fullscreen, whatever the quality settings keep (F11 toggles it while playing)")
        ->group("Display");
    app.add_option("--renderer", values.renderer,
                   "How the window draws: accelerated (the graphics card, the default) or software")
        ->type_name("NAME")
        ->group("Display");
    // Depends on two other flags: checkOptions refuses it together with --headless, and also
    // without --frames, because the count decides which frame is saved.
    app.add_option("--screenshot", values.screenshot,
                   "Render the --frames frames in a window (any display, Xvfb included), save the last "
                   "one to this PNG file and exit")
        ->type_name("FILE")
        ->group("Display");
    // The group, not the function that adds the flag, decides its heading in the help, so this one
    // is listed beside --input, whose pointer moves it overrides.
    app.add_flag("--autoplay", options.autoplay,
                 "Let the runner play: each frame it points at the most attractive pickup and steers "
                 "clear of debris; in a Relax round it takes a boost, then rams the rocks while boosted; "
                 "in Battle it also keeps clear of enemies, shots, planets and the mothership, which it "
                 "rams once the red field is open; at a round's end it declines the ad offer. Pointer "
                 "moves of an --input script are overridden; its keys and clicks still apply")
        ->group("Input");
}

// Each of these prints a list and exits, so checkOptions lets only one of them through.
// --leaderboard also combines with a bare --verify, which then checks the entries instead of a
// file.
void addRecordsFlags(CLI::App& app, RunOptions& options, FlagValues& values) {
    app.add_option("--leaderboard", values.leaderboard,
                   "Print this leaderboard as kept in the data folder, the best score of each round "
                   "(rank, score, date), best first, and exit")
        ->type_name("NAME")
        ->group("Records");
    app.add_flag("--achievements", options.achievements,
                 "Print the achievements unlocked in the data folder (name, date) and exit")
        ->group("Records");
}

// A whole number of 0 or more, or a message saying what the flag needs.
std::optional<std::string> readCount(std::string_view flag, const std::string& text, std::uint64_t& count) {
    // The end of the number must be the end of the text: "12x" reads 12, stops at the x and gets
    // the message. "-1", an empty text and a number too large for 64 bits are refused as well.
    // After a refusal count may already hold the leading digits, so callers must use it only when
    // no message comes back.
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (problem == std::errc() && end == text.data() + text.size()) return std::nullopt;
    return fmt::format("{} needs a whole number from 0 to {} (got \"{}\")", flag,
                       std::numeric_limits<std::uint64_t>::max(), text);
}

// Checks CLI11 cannot word well. Empty when the options are usable.
std::optional<std::string> checkOptions(RunOptions& options, const CLI::App& app, const FlagValues& values) {
    // Read straight into the options, which is acceptable because parseCommandLine drops them all
    // when a problem is returned.
    if (app.count("--seed")) {
        if (auto problem = readCount("--seed", values.seed, options.seed)) return problem;
    }
    if (app.count("--frames")) {
        // Goes through a local because options.frames is optional: it must become set only once
        // the text has proved to be a number. The --screenshot check further down relies on this
        // having run first.
        std::uint64_t frames = 0;
        if (auto problem = readCount("--frames", values.frames, frames)) return problem;
        options.frames = frames;
    }
    if (!values.window.empty()) {
        int width = 0, height = 0;
        char separator = 0;
        // The third conversion is there to catch trailing text. "1280x720" fills two values and
        // passes, "1280x720p" fills three, and "1280" fills one; only a count of exactly two is
        // accepted. The lower limits also refuse zero and negative sizes.
        const int read = std::sscanf(values.window.c_str(), "%dx%d%c", &width, &height, &separator);
        if (read != 2 || width < 160 || height < 120 || width > 16384 || height > 16384)
            return fmt::format("--window needs a size like 1280x720, at least 160x120 (got \"{}\")",
                               values.window);
        options.windowWidth = width;
        options.windowHeight = height;
    }
    if (!values.renderer.empty()) {
        if (values.renderer != "accelerated" && values.renderer != "software")
            return fmt::format("--renderer is accelerated or software (got \"{}\")", values.renderer);
        options.softwareRenderer = values.renderer == "software";
    }
    if (!values.screenshot.empty()) {
        if (options.headless) return std::string("--screenshot draws in a window; leave out --headless");
        if (!options.frames) return std::string("--screenshot needs --frames N: the frame to save");
        options.screenshot = values.screenshot;
    }
    if (app.count("--ads")) {
        ParsedAdOptions parsed = parseAdOptions(values.ads);
        // The message already names --ads and the faulty value, so it is passed on unchanged. It
        // has to be tested before the options are taken, since settings ahead of the bad one are
        // already stored in them.
        if (parsed.problem) return parsed.problem;
        options.ads = parsed.options;
    }
    if (app.count("--leaderboard") && options.achievements)
        return std::string("--leaderboard and --achievements print one list each; give one of them");
    // Asks for the flag's presence, because a bare --verify leaves verifyFile empty. Of its
    // combinations two pass: a file without --leaderboard, and --leaderboard without a file.
    const bool verifying = app.count("--verify") > 0;
    if (verifying && values.verifyFile.empty() && !app.count("--leaderboard"))
        return std::string("--verify needs a replay file, or --leaderboard NAME to verify its entries");
    if (verifying && !values.verifyFile.empty() && app.count("--leaderboard"))
        return std::string("--leaderboard NAME --verify checks the entries' own replays; leave out the file");
    if (verifying && options.achievements)
        return std::string("--verify checks replays; --achievements have none");
    if (app.count("--replay") && verifying)
        return std::string("--replay plays a replay back and --verify checks one; give one of them");
    // One replay fixes the scene, seed, timing and input of its run, so flags that would set them
    // are refused rather than silently ignored. A bare --verify stays out of this check, because
    // it needs --leaderboard, which is on the list.
    if (app.count("--replay") || (verifying && !values.verifyFile.empty())) {
        const char* flag = app.count("--replay") ? "--replay" : "--verify";
        // Presence alone counts, so even --fps 60 is refused beside a replay. For --verify with a
        // file, --leaderboard and --achievements have already been answered above with more
        // specific messages; here they matter for --replay.
        for (const char* conflicting : {"--scene", "--seed", "--frames", "--fps", "--input", "--record",
                                        "--autoplay", "--screenshot", "--leaderboard", "--achievements"}) {
            if (app.count(conflicting))
                return fmt::format("{} plays what the replay recorded; leave out {}", flag, conflicting);
        }
    }
    // Written as a negated range so that a value that is not a number fails too: every comparison
    // with it is false, which makes the whole test true. It runs whether or not --fps was given.
    if (!(options.framesPerSecond > 0 && options.framesPerSecond <= kHighestFrameRate)) {
        return fmt::format("--fps must be more than 0 and at most {} (got {}); try --fps 60",
                           kHighestFrameRate, options.framesPerSecond);
    }
    return std::nullopt;
}

// CLI11 ends some messages with a full stop and some without.
std::string sentence(std::string text) {
    // The caller adds its own full stop and a hint after the text. Taking characters off the end
    // one at a time handles a stop followed by a line break, so "Bad value.\n" becomes "Bad
    // value". An empty text stays empty.
    while (!text.empty() && (text.back() == '\n' || text.back() == '.'))
        text.pop_back();
    return text;
}

}  // namespace

// Looks for installed content first and falls back to the folder compiled into the program. The
// fallback is returned without checking that it exists.
std::filesystem::path defaultContentFolder() {
    // An installed game keeps its content beside the executable, in ../share/orbivore; a
    // build from the source tree uses the tree's own content folder.
    std::error_code ignored;
    // This link names the running executable on Linux. With the error code passed in, a failed
    // read gives an empty path instead of an exception, and the search moves on to the fallback.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
    if (!executable.empty()) {
        // The first parent_path drops the file name and the second the folder that holds it:
        // /usr/bin/orbivore becomes /usr, which leads to /usr/share/orbivore/content.
        const std::filesystem::path installed =
            executable.parent_path().parent_path() / "share" / "orbivore" / "content";
        // Tests for the build list rather than for the folder, so a content folder that lacks it
        // is passed over.
        if (std::filesystem::is_regular_file(installed / "scenes" / "build.json", ignored)) return installed;
    }
    return ORBIVORE_CONTENT_DIR;
}

// Expects the program's name as the first argument. The result either carries options to run with,
// or no options and the code to exit with; in the second case the help, version or error text has
// already been written to out or err.
CommandLine parseCommandLine(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "Orbivore, a 2D arcade game. With a display it opens a window and plays; headless (or "
        "without a display) it plays scripted input at a fixed frame rate, for demos, tests and tools.",
        kProgram};
    app.footer(kFooter);
    app.get_formatter()->column_width(24);

    // Both must exist before the flags are added, since CLI11 is given references to their
    // members. The values RunOptions starts with are the defaults of flags that are not given.
    RunOptions options;
    FlagValues values;
    addRunFlags(app, options, values);
    addInputFlags(app, values);
    addReplayFlags(app, values);
    addOutputFlags(app, options, values);
    addDisplayFlags(app, options, values);
    addRecordsFlags(app, options, values);

    // CLI11 takes the arguments in reverse order, without the program name.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // Reversing puts the program name last, so this removes it: orbivore --seed 7 becomes 7,
    // --seed, orbivore and then 7, --seed. An empty argument list is left as it is.
    if (!reversed.empty()) reversed.pop_back();
    try {
        app.parse(reversed);
    } catch (const CLI::Success& request) {  // --help or --version
        // CLI::Success derives from CLI::ParseError, so this handler must stand before the other;
        // in the opposite order --help would be reported as a mistake. The exit call prints the
        // requested text and gives the exit code.
        return {std::nullopt, app.exit(request, out, err)};
    } catch (const CLI::ParseError& problem) {
        // Writes the message itself instead of leaving it to CLI11, so that errors of the parser
        // and of checkOptions begin alike, with the program's name.
        err << kProgram << ": " << sentence(problem.what()) << ". Run " << kProgram
            << " --help for the flags.\n";
        return {std::nullopt, kExitFailure};
    }

    // Runs before the values below are copied, so that a refused command line never yields
    // options.
    if (auto problem = checkOptions(options, app, values)) {
        err << kProgram << ": " << *problem << ".\n";
        return {std::nullopt, kExitFailure};
    }
    // Copies only what was given: a field left alone tells later code that the flag was absent,
    // which an empty string would not.
    if (app.count("--scene")) options.scene = values.scene;
    if (app.count("--data-dir")) options.dataFolder = values.dataFolder;
    // Unlike its neighbours this field is filled in either way. A folder given by the player is
    // taken as it is, without looking for the build list in it.
    options.contentFolder =
        app.count("--content") ? std::filesystem::path(values.contentFolder) : defaultContentFolder();
    if (app.count("--input")) options.inputScript = values.inputScript;
    if (app.count("--record")) options.recordFile = values.recordFile;
    if (app.count("--trace-writes")) options.traceWrites = values.traceWrites;
    if (app.count("--leaderboard")) options.leaderboard = values.leaderboard;
    if (app.count("--replay")) options.replayFile = values.replayFile;
    if (app.count("--verify")) {
        // checkOptions has made sure that a missing file name comes with --leaderboard, so the
        // empty case can only mean that the entries of that leaderboard are to be verified.
        if (values.verifyFile.empty()) {
            options.verifyLeaderboard = true;
        } else {
            options.verifyFile = values.verifyFile;
            options.headless = true;  // a verification only re-simulates
        }
    }
    // The move is needed to avoid a copy, since a local named inside a braced result is not moved
    // by itself.
    return {std::move(options), kExitSuccess};
}

}  // namespace orbivore::app
