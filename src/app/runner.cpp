#include "app/runner.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "app/autoplay_frame_source.h"
#include "app/command_line.h"
#include "app/desktop_game_window.h"
#include "app/input_script.h"
#include "app/recording_frame_source.h"
#include "app/records_listing.h"
#include "app/run_summary.h"
#include "app/scripted_frame_source.h"
#include "app/window_loop.h"
#include "desktop/desktop.h"
#include "desktop/desktop_render_quality.h"
#include "desktop/sdl_audio.h"
#include "desktop/sdl_clipboard.h"
#include "engine/engine.h"
#include "engine/online/house_ads.h"
#include "engine/online/offline_game_services.h"
#include "engine/store/sqlite_preference_store.h"
#include "frontend/quality_settings.h"

namespace orbivore::app {

namespace {

// One line for the person at the terminal.
void tell(std::ostream& err, const std::string& message) {
    err << "orbivore: " << message << '\n';
}

// A script drives the game in a window too: the window only shows it.
bool showsScript(const RunOptions& options) {
    return options.inputScript || options.screenshot;
}

// The frame rate of the engine's frames: --fps, but live play in a window has its own.
double engineFramesPerSecond(const RunOptions& options, bool windowed) {
    return windowed && !showsScript(options) ? WindowLoop::kFramesPerSecond : options.framesPerSecond;
}

// The desktop when a window is wanted and a display exists. Without a display a run goes
// on headless, said in one line; a screenshot cannot.
engine::Result<std::optional<desktop::Desktop>> openWindow(const RunOptions& options, std::ostream& err) {
    if (options.headless) return std::optional<desktop::Desktop>();
    desktop::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.fullscreen = options.fullscreen;
    if (options.softwareRenderer) windowOptions.renderer = desktop::RendererKind::Software;
    auto opened = desktop::Desktop::open(windowOptions);
    if (opened) return std::optional<desktop::Desktop>(std::move(opened).value());
    if (options.screenshot) return engine::Error{"--screenshot needs a display (" + opened.error() + ")"};
    tell(err, "no display, running headless: " + opened.error());
    return std::optional<desktop::Desktop>();
}

engine::Result<InputScript> readScript(const RunOptions& options) {
    if (!options.inputScript) return InputScript{};
    return readInputScript(*options.inputScript, options.framesPerSecond);
}

// The engine the game services and the house ads hand their main-thread work to. They are
// made before it and then owned by it, so it is set before any component can reach them,
// and outlives them.
struct MainThread {
    engine::Engine* engine = nullptr;
};

// The log, the preference store and the game services in the data folder, the house ads as
// the content and the command line set them, and the sound device with a window, for the
// engine to own. The pointers stay good while it lives.
struct RunBackends {
    engine::Backends owned;
    const engine::FileLog* log = nullptr;  // the summary reads its warnings
    desktop::SdlAudio* sound = nullptr;    // the window loop lets it catch up
    std::shared_ptr<MainThread> mainThread = std::make_shared<MainThread>();
};

RunBackends openBackends(const std::filesystem::path& dataFolder, engine::FileLog::Echo echo, bool withSound,
                         const engine::ContentConfiguration& content, const RunOptions& options) {
    const engine::OnlineIdentifiers& identifiers = content.online;
    std::error_code problem;
    std::filesystem::create_directories(dataFolder, problem);
    auto log = std::make_unique<engine::FileLog>(dataFolder / engine::kLogFileName, echo);
    if (problem) {
        // The log and the store say for themselves what they do instead.
        log->warning(
            fmt::format("Could not create the data folder {} ({}); give a writable folder with --data-dir.",
                        dataFolder.string(), problem.message()));
    }
    RunBackends backends;
    backends.log = log.get();
    backends.owned.prefs = engine::SqlitePreferenceStore::open(dataFolder / engine::kStoreFileName, *log);
    // Their tables live in the store's file, which the store has just made ready.
    auto postToMainThread = [mainThread = backends.mainThread](std::function<void()> work) {
        assert(mainThread->engine && "the runner hands the platforms the engine once it is made");
        mainThread->engine->post(std::move(work));
    };
    backends.owned.gameServices = engine::OfflineGameServices::openStored(
        dataFolder / engine::kStoreFileName, *log, postToMainThread, identifiers.gameServices());
    backends.owned.ads =
        std::make_unique<engine::HouseAds>(adSettings(content.houseAds, options.ads, options.autoplay),
                                           identifiers.advertising, *log, postToMainThread, options.seed);
    backends.owned.log = std::move(log);
    if (withSound) {
        auto sound = std::make_unique<desktop::SdlAudio>();  // never fails; may be silent
        backends.sound = sound.get();
        backends.owned.audio = std::move(sound);
    }
    return backends;
}

// The window's share of the platform: the quality settings and the clipboard. The desktop
// was opened before the engine and goes after it.
void plugDesktop(engine::Backends& backends, desktop::Desktop& desktop) {
    backends.renderQuality = std::make_unique<desktop::DesktopRenderQuality>(desktop);
    backends.clipboard = std::make_unique<desktop::SdlClipboard>();
}

// The quality settings the player chose on the settings screen, before the first frame;
// --fullscreen makes this run fullscreen whatever was stored.
void applyStoredQuality(const RunOptions& options, engine::Engine& engine) {
    RenderQuality quality = storedRenderQuality(engine.prefs(), engine.log());
    if (options.fullscreen) quality.fullscreen = true;
    engine.rendering().quality().apply(quality);
}

engine::EngineConfig engineConfig(const RunOptions& options, const std::filesystem::path& dataFolder) {
    engine::EngineConfig config;
    config.seed = options.seed;
    config.dataFolder = dataFolder;
    config.logToStderr = false;  // the file log echoes by itself
    return config;
}

std::vector<std::string> sceneNames(const engine::SceneLibrary& library) {
    std::vector<std::string> names;
    for (int index = 0; auto name = library.sceneName(index); ++index)
        names.push_back(std::move(*name));
    return names;
}

// The scene asked for, else the first of the build list.
engine::Result<std::string> chooseScene(const RunOptions& options, const engine::SceneLibrary& library) {
    const std::vector<std::string> known = sceneNames(library);
    if (known.empty()) {
        return engine::Error{
            fmt::format("the content folder \"{}\" has no scene in its build list; add one to "
                        "scenes/build.json or pick another folder with --content.",
                        options.contentFolder.string())};
    }
    if (!options.scene) return known.front();
    if (library.buildIndex(*options.scene) < 0) {
        return engine::Error{
            fmt::format("there is no scene \"{}\" in the build list; the scenes are: {}. Pick one with "
                        "--scene NAME (names "
                        "are case-sensitive).",
                        *options.scene, fmt::join(known, ", "))};
    }
    return *options.scene;
}

engine::Result<std::string> startScene(const RunOptions& options, engine::Engine& engine) {
    std::string scene = TRY(chooseScene(options, *engine.library()));
    if (!engine.start(scene))
        return engine::Error{
            fmt::format("scene \"{}\" could not be started; the log above says why.", scene)};
    return scene;
}

// How many frames to run; nothing means until the game quits or the window closes.
std::optional<std::uint64_t> frameLimit(const RunOptions& options, const InputScript& script, bool windowed) {
    if (options.frames) return options.frames;
    if (windowed) return std::nullopt;
    // A headless run must end.
    const auto defaultFrames =
        static_cast<std::uint64_t>(std::ceil(kHeadlessDefaultSeconds * options.framesPerSecond));
    return std::max(defaultFrames, script.lastFrame());
}

void warnOfUnplayedEvents(const RunOptions& options, const InputScript& script,
                          std::optional<std::uint64_t> limit, Log& log) {
    if (!limit || script.lastFrame() <= *limit) return;
    log.warning(fmt::format(
        "Input script {}: the events after frame {} were not played because the run ended first; raise "
        "--frames to play them.",
        options.inputScript->string(), *limit));
}

// A window runs the window loop, live or showing the script; headless runs play the script
// alone. The autoplayer steers either.
std::unique_ptr<FrameSource> makeFrameSource(const RunOptions& options, InputScript script,
                                             std::optional<std::uint64_t> limit, engine::Engine& engine,
                                             GameWindow* window) {
    std::unique_ptr<FrameSource> source;
    if (!window || showsScript(options))
        source = std::make_unique<ScriptedFrameSource>(options.framesPerSecond, std::move(script), limit);
    if (window && source)
        source = std::make_unique<WindowLoop>(*window, engine, std::move(source),
                                              1.0 / options.framesPerSecond, limit);
    else if (window)
        source = std::make_unique<WindowLoop>(*window, engine, limit);
    if (options.autoplay)
        source = std::make_unique<AutoplayFrameSource>(std::move(source), engine.world(), engine.rendering());
    return source;
}

std::string replayCommand(const RunOptions& options, const std::string& scene, double framesPerSecond,
                          std::uint64_t frames) {
    return fmt::format("orbivore --headless --scene \"{}\" --seed {} --fps {} --frames {} --input \"{}\"",
                       scene, options.seed, framesPerSecond, frames, options.recordFile->string());
}

// --record: the frames of `source` pass through a recorder writing into `file`, which must
// outlive it.
engine::Result<std::unique_ptr<FrameSource>> recordInto(std::ofstream& file, const RunOptions& options,
                                                        const std::string& scene, double framesPerSecond,
                                                        std::unique_ptr<FrameSource> source) {
    file.open(*options.recordFile, std::ios::out | std::ios::trunc);
    if (!file.is_open()) {
        return engine::Error{
            fmt::format("cannot write the recording to \"{}\"; check that its folder exists and is writable.",
                        options.recordFile->string())};
    }
    file << fmt::format("# Input of an orbivore run: scene \"{}\", seed {}, {} frames per second.\n", scene,
                        options.seed, framesPerSecond);
    return std::unique_ptr<FrameSource>(std::make_unique<RecordingFrameSource>(
        std::move(source), file, static_cast<float>(1.0 / framesPerSecond)));
}

// False, with the error logged, when the recording could not be written whole.
bool finishRecording(std::ofstream& file, const RunOptions& options, const std::string& scene,
                     double framesPerSecond, std::uint64_t framesRun, Log& log) {
    file << fmt::format("# {} frames ran. Replay: {}\n", framesRun,
                        replayCommand(options, scene, framesPerSecond, framesRun));
    file.close();
    if (!file.fail()) return true;
    log.error(fmt::format("Could not write the whole recording to {}; check the free disk space.",
                          options.recordFile->string()));
    return false;
}

// Frames until the source ends or the game quits. Returns how many ran.
std::uint64_t playFrames(engine::Engine& engine, FrameSource& source) {
    std::uint64_t framesRun = 0;
    while (!engine.quitRequested()) {
        std::optional<Frame> frame = source.next();
        if (!frame) break;
        engine.runFrame(frame->deltaTime, frame->input);
        ++framesRun;
    }
    return framesRun;
}

// What the run ended with; the engine shuts down on the way (the store is saved).
RunSummary endRun(engine::Engine& engine, const engine::FileLog& log) {
    RunSummary summary = observeRun(engine.world(), engine.clock());
    engine.shutdown();
    summary.prefs = engine.prefs().entries();
    summary.warnings = log.warnings();
    return summary;
}

// The start-up sequence, the frames and the end of a run. A step that fails ends the run
// with its message.
engine::Result<int> startAndPlay(const RunOptions& options, const RunEnvironment& environment,
                                 std::ostream& out, std::ostream& err) {
    std::optional<desktop::Desktop> desktop = TRY(openWindow(options, err));
    InputScript script = TRY(readScript(options));
    const std::filesystem::path dataFolder =
        engine::resolveDataFolder(options.dataFolder, environment.dataFolderEnvironment);
    // openGame reads the file again; the game services need their identifiers before it.
    const engine::ContentConfiguration content =
        TRY(engine::readContentConfiguration(options.contentFolder / "config.json"));
    RunBackends backends =
        openBackends(dataFolder, environment.logEcho, desktop.has_value(), content, options);
    if (desktop) plugDesktop(backends.owned, *desktop);
    Game game = TRY(openGame(engineConfig(options, dataFolder), std::move(backends.owned),
                             options.contentFolder, environment.openLibrary));
    engine::Engine& engine = *game.engine;
    backends.mainThread->engine = &engine;
    applyStoredQuality(options, engine);
    const std::string scene = TRY(startScene(options, engine));

    std::optional<DesktopGameWindow> window;
    if (desktop) {
        if (!backends.sound->hasDevice()) engine.log().info(backends.sound->deviceProblem());
        window.emplace(*desktop, *backends.sound);
    }
    const std::optional<std::uint64_t> limit = frameLimit(options, script, window.has_value());
    warnOfUnplayedEvents(options, script, limit, engine.log());
    const double framesPerSecond = engineFramesPerSecond(options, window.has_value());
    std::ofstream recording;  // before the source: the recorder writes into it
    std::unique_ptr<FrameSource> source =
        makeFrameSource(options, std::move(script), limit, engine, window ? &*window : nullptr);
    if (options.recordFile)
        source = TRY(recordInto(recording, options, scene, framesPerSecond, std::move(source)));

    const std::uint64_t framesRun = playFrames(engine, *source);
    if (desktop && options.screenshot) TRY(desktop->screenshot(engine, *options.screenshot));
    const bool recorded = !options.recordFile || finishRecording(recording, options, scene, framesPerSecond,
                                                                 framesRun, engine.log());
    const RunSummary summary = endRun(engine, *backends.log);
    if (options.summary) out << summaryJson(summary) << '\n';
    return recorded ? kExitSuccess : kExitFailure;
}

}  // namespace

RunEnvironment RunEnvironment::fromProcess() {
    RunEnvironment environment;
    environment.dataFolderEnvironment = engine::DataFolderEnvironment::fromProcess();
    return environment;
}

int run(std::span<const std::string> arguments, const RunEnvironment& environment, std::ostream& out,
        std::ostream& err) {
    CommandLine commandLine = parseCommandLine(arguments, out, err);
    if (!commandLine.options) return commandLine.exitCode;
    if (commandLine.options->leaderboard || commandLine.options->achievements) {
        return printRecords(
            *commandLine.options,
            engine::resolveDataFolder(commandLine.options->dataFolder, environment.dataFolderEnvironment),
            out, err);
    }
    engine::Result<int> played = startAndPlay(*commandLine.options, environment, out, err);
    if (played) return played.value();
    tell(err, played.error());
    return kExitFailure;
}

int runMain(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    return run(arguments, RunEnvironment::fromProcess(), std::cout, std::cerr);
}

}  // namespace orbivore::app
