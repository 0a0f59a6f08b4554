#include "app/runner.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "app/autoplay_frame_source.h"
#include "app/command_line.h"
#include "app/game_loader.h"
#include "app/input_script.h"
#include "app/recording_frame_source.h"
#include "app/run_summary.h"
#include "app/scripted_frame_source.h"
#include "app/window_frame_source.h"
#include "desktop/desktop_front_end.h"
#include "desktop/sdl_audio.h"
#include "engine/engine.h"
#include "engine/store/sqlite_preference_store.h"

namespace orbivore::app {

namespace {

// One line for the person at the terminal.
void tell(std::ostream& err, const std::string& message) {
    err << "orbivore: " << message << '\n';
}

std::vector<std::string> sceneNames(const engine::SceneLibrary& library) {
    std::vector<std::string> names;
    for (int index = 0; auto name = library.sceneName(index); ++index)
        names.push_back(std::move(*name));
    return names;
}

// The scene to start: the one asked for, else the first of the build list. Empty, with a
// message, when there is none to start.
std::optional<std::string> chooseScene(const RunOptions& options, const engine::SceneLibrary& library,
                                       std::ostream& err) {
    const std::vector<std::string> known = sceneNames(library);
    if (known.empty()) {
        tell(err, fmt::format("the content folder \"{}\" has no scene in its build list; add one to "
                              "scenes/build.json or pick another folder with --content.",
                              options.contentFolder.string()));
        return std::nullopt;
    }
    if (!options.scene) return known.front();
    if (library.buildIndex(*options.scene) < 0) {
        tell(err, fmt::format("there is no scene \"{}\" in the build list; the scenes are: {}. Pick one with "
                              "--scene NAME (names are case-sensitive).",
                              *options.scene, fmt::join(known, ", ")));
        return std::nullopt;
    }
    return options.scene;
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

// The window, when there is one, is the frame source: live, or showing a script (--input,
// --screenshot); headless runs play the script alone. The autoplayer wraps either.
struct Window {
    desktop::DesktopFrontEnd& frontEnd;
    desktop::SdlAudio& sound;
};

std::unique_ptr<FrameSource> makeFrameSource(const RunOptions& options, InputScript script,
                                             std::optional<std::uint64_t> limit, engine::Engine& engine,
                                             std::optional<Window> window) {
    std::unique_ptr<FrameSource> source;
    const bool scripted = !window || options.inputScript || options.screenshot;
    if (scripted)
        source = std::make_unique<ScriptedFrameSource>(options.framesPerSecond, std::move(script), limit);
    if (window)
        source = std::make_unique<WindowFrameSource>(window->frontEnd, window->sound, engine,
                                                     std::move(source), limit);
    if (options.autoplay)
        source = std::make_unique<AutoplayFrameSource>(std::move(source), engine.world(), engine.rendering());
    return source;
}

// The log and the preference store in the data folder, for the engine to own.
struct DataFolderBackends {
    engine::Backends backends;
    const engine::FileLog* log = nullptr;
};

DataFolderBackends openDataFolder(const std::filesystem::path& folder, engine::FileLog::Echo echo) {
    std::error_code problem;
    std::filesystem::create_directories(folder, problem);
    auto log = std::make_unique<engine::FileLog>(folder / "orbivore.log", echo);
    if (problem) {
        // The log and the store say for themselves what they do instead.
        log->warning(
            fmt::format("Could not create the data folder {} ({}); give a writable folder with --data-dir.",
                        folder.string(), problem.message()));
    }
    DataFolderBackends opened;
    opened.log = log.get();
    opened.backends.prefs = engine::SqlitePreferenceStore::open(folder / "prefs.db", *log);
    opened.backends.log = std::move(log);
    return opened;
}

std::string replayCommand(const RunOptions& options, const std::string& scene, std::uint64_t frames) {
    return fmt::format("orbivore --headless --scene \"{}\" --seed {} --fps {} --frames {} --input \"{}\"",
                       scene, options.seed, options.framesPerSecond, frames, options.recordFile->string());
}

}  // namespace

engine::Result<std::unique_ptr<engine::SceneLibrary>> openSceneFiles(
    const std::filesystem::path& contentFolder, engine::SceneFiles::Context context) {
    auto files = engine::SceneFiles::open(contentFolder, context);
    if (!files) return engine::Error{files.error()};
    return std::unique_ptr<engine::SceneLibrary>(std::move(files).value());
}

RunEnvironment RunEnvironment::fromProcess() {
    RunEnvironment environment;
    environment.dataFolderEnvironment = engine::DataFolderEnvironment::fromProcess();
    return environment;
}

int run(std::span<const std::string> arguments, const RunEnvironment& environment, std::ostream& out,
        std::ostream& err) {
    CommandLine commandLine = parseCommandLine(arguments, out, err);
    if (!commandLine.options) return commandLine.exitCode;
    const RunOptions& options = *commandLine.options;
    // A window when a display exists, else headless (said in one line).
    std::optional<desktop::DesktopFrontEnd> frontEnd;
    if (!options.headless) {
        desktop::WindowOptions windowOptions;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        windowOptions.fullscreen = options.fullscreen;
        if (options.softwareRenderer) windowOptions.renderer = desktop::RendererKind::Software;
        auto opened = desktop::DesktopFrontEnd::open(windowOptions);
        if (opened) {
            frontEnd.emplace(std::move(opened).value());
        } else if (options.screenshot) {
            tell(err, "--screenshot needs a display (" + opened.error() + ")");
            return kExitFailure;
        } else {
            tell(err, "no display, running headless: " + opened.error());
        }
    }

    InputScript script;
    if (options.inputScript) {
        auto read = readInputScript(*options.inputScript, options.framesPerSecond);
        if (!read) {
            tell(err, read.error());
            return kExitFailure;
        }
        script = std::move(read).value();
    }

    const std::filesystem::path dataFolder =
        engine::resolveDataFolder(options.dataFolder, environment.dataFolderEnvironment);
    DataFolderBackends opened = openDataFolder(dataFolder, environment.logEcho);
    desktop::SdlAudio* sound = nullptr;
    if (frontEnd) {
        auto audio = std::make_unique<desktop::SdlAudio>();
        sound = audio.get();
        opened.backends.audio = std::move(audio);
    }
    const engine::FileLog& logLines = *opened.log;  // the engine owns the log; the summary reads it
    engine::EngineConfig config;
    config.seed = options.seed;
    config.dataFolder = dataFolder;
    config.logToStderr = false;
    // The library outlives the engine: the world may look scenes up until it is gone.
    std::unique_ptr<engine::SceneLibrary> library;
    engine::Engine engine(std::move(config), std::move(opened.backends));
    registerAllComponents(engine.registry());
    if (auto pictures = engine.rendering().loadPictures(options.contentFolder / "pictures"); !pictures) {
        tell(err, pictures.error());
        return kExitFailure;
    }

    auto openedLibrary = environment.openLibrary(
        options.contentFolder, {engine.registry(), engine.audio(), engine.rendering(), engine.log()});
    if (!openedLibrary) {
        tell(err, openedLibrary.error());
        return kExitFailure;
    }
    library = std::move(openedLibrary).value();
    engine.setLibrary(library.get());

    const std::optional<std::string> scene = chooseScene(options, *library, err);
    if (!scene) return kExitFailure;
    if (!engine.start(*scene)) {
        tell(err, fmt::format("scene \"{}\" could not be started; the log above says why.", *scene));
        return kExitFailure;
    }

    if (frontEnd) {
        if (!sound->hasDevice()) engine.log().info(sound->deviceProblem());
    }
    const std::optional<std::uint64_t> limit = frameLimit(options, script, frontEnd.has_value());
    const std::optional<Window> window =
        frontEnd ? std::optional<Window>(Window{*frontEnd, *sound}) : std::nullopt;
    if (limit && script.lastFrame() > *limit) {
        engine.log().warning(fmt::format(
            "Input script {}: the events after frame {} were not played because the run ended first; raise "
            "--frames to play them.",
            options.inputScript->string(), *limit));
    }

    std::unique_ptr<FrameSource> source = makeFrameSource(options, std::move(script), limit, engine, window);
    std::ofstream recording;
    if (options.recordFile) {
        recording.open(*options.recordFile, std::ios::out | std::ios::trunc);
        if (!recording.is_open()) {
            tell(err, fmt::format("cannot write the recording to \"{}\"; check that its folder exists and is "
                                  "writable.",
                                  options.recordFile->string()));
            return kExitFailure;
        }
        recording << fmt::format("# Input of an orbivore run: scene \"{}\", seed {}, {} frames per second.\n",
                                 *scene, options.seed, options.framesPerSecond);
        source = std::make_unique<RecordingFrameSource>(std::move(source), recording,
                                                        static_cast<float>(1.0 / options.framesPerSecond));
    }

    std::uint64_t framesRun = 0;
    while (!engine.quitRequested()) {
        std::optional<Frame> frame = source->next();
        if (!frame) break;
        engine.runFrame(frame->deltaTime, frame->input);
        ++framesRun;
        if (engine.quitRequested()) break;
        source->afterFrame(engine);
    }
    if (options.screenshot && frontEnd) {
        auto saved = frontEnd->screenshot(engine, *options.screenshot);
        if (!saved) {
            tell(err, saved.error());
            return kExitFailure;
        }
    }

    int exitCode = kExitSuccess;
    if (recording.is_open()) {
        recording << fmt::format("# {} frames ran. Replay: {}\n", framesRun,
                                 replayCommand(options, *scene, framesRun));
        recording.close();
        if (recording.fail()) {
            engine.log().error(
                fmt::format("Could not write the whole recording to {}; check the free disk space.",
                            options.recordFile->string()));
            exitCode = kExitFailure;
        }
    }

    RunSummary summary = observeRun(engine.world(), engine.clock());
    engine.shutdown();
    summary.prefs = engine.prefs().entries();
    summary.warnings = logLines.warnings();
    if (options.summary) out << summaryJson(summary) << '\n';
    return exitCode;
}

int runMain(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    return run(arguments, RunEnvironment::fromProcess(), std::cout, std::cerr);
}

}  // namespace orbivore::app
