#include "app/runner.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/ad_options.h"
#include "app/autoplay_frame_source.h"
#include "app/command_line.h"
#include "app/input_script.h"
#include "app/recording_frame_source.h"
#include "app/records_listing.h"
#include "app/replay/content_digest.h"
#include "app/replay/replay_folder.h"
#include "app/replay/replay_format.h"
#include "app/replay/replay_recorder.h"
#include "app/replay/session_wall_clock.h"
#include "app/replay_playback.h"
#include "app/run_setup.h"
#include "app/run_summary.h"
#include "app/scripted_frame_source.h"
#include "app/traced_preference_store.h"
#include "app/window_loop.h"
#include "engine/content/clip_catalogue.h"
#include "engine/engine.h"
#include "engine/online/house_ads.h"
#include "engine/online/offline_game_services.h"
#include "engine/store/sqlite_preference_store.h"
#include "platform/application.h"

namespace orbivore::app {

namespace {

// A script drives the game in a window too: the window only shows it.
bool showsScript(const RunOptions& options) {
    return options.inputScript || options.screenshot;
}

engine::Result<InputScript> readScript(const RunOptions& options) {
    if (!options.inputScript) return InputScript{};
    return readInputScript(*options.inputScript, options.framesPerSecond);
}

// The log, the preference store and the game services in the data folder, and the house ads
// as the content and the command line set them, beside what the front end plugged in
// (`owned` on entry), for the engine to own. The pointers stay good while it lives.
struct RunBackends {
    engine::Backends owned;
    const engine::FileLog* log = nullptr;  // the summary reads its warnings
    std::shared_ptr<MainThread> mainThread = std::make_shared<MainThread>();
};

RunBackends openBackends(engine::Backends frontEndParts, const std::filesystem::path& dataFolder,
                         engine::FileLog::Echo echo, const engine::ContentConfiguration& content,
                         const engine::HouseAdsSettings& ads, std::uint64_t seed, SessionWallClock& wallClock,
                         const std::optional<std::filesystem::path>& traceWrites) {
    // The folder is there and writable (prepareDataFolder); what fails later, the log and
    // the store say for themselves.
    auto log = std::make_unique<engine::FileLog>(dataFolder / engine::kLogFileName, echo);
    RunBackends backends;
    backends.owned = std::move(frontEndParts);
    backends.log = log.get();
    backends.owned.prefs = engine::SqlitePreferenceStore::open(dataFolder / engine::kStoreFileName, *log);
    if (traceWrites) {
        auto traced =
            std::make_unique<TracedPreferenceStore>(std::move(backends.owned.prefs), traceWrites->string());
        if (!traced->opened())
            log->warning(fmt::format("Could not open {} to trace the writes in; they go untraced.",
                                     traceWrites->string()));
        backends.owned.prefs = std::move(traced);
    }
    // Their tables live in the store's file, which the store has just made ready.
    // Their clock is the session's, so a replay of a round gives its records the same times.
    backends.owned.gameServices = engine::OfflineGameServices::openStored(
        dataFolder / engine::kStoreFileName, *log, postTo(backends.mainThread), content.online.gameServices(),
        [&wallClock] { return wallClock.now(); });
    backends.owned.ads = std::make_unique<engine::HouseAds>(ads, content.online.advertising, *log,
                                                            postTo(backends.mainThread), seed);
    backends.owned.log = std::move(log);
    return backends;
}

engine::EngineConfig engineConfig(const RunOptions& options, const std::filesystem::path& dataFolder) {
    engine::EngineConfig config;
    config.seed = options.seed;
    config.dataFolder = dataFolder;
    config.logToStderr = false;  // the file log echoes by itself
    config.endsWithTheProcess = true;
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

engine::Result<void> startScene(const std::string& scene, engine::Engine& engine) {
    if (engine.library()->refusal(scene))
        return engine::Error{fmt::format(
            "scene \"{}\" was set aside (the log above says what is wrong in its file); mend the file, or "
            "start with another --scene.",
            scene)};
    if (!engine.start(scene))
        return engine::Error{
            fmt::format("scene \"{}\" could not be started; the log above says why.", scene)};
    return {};
}

// The plain files of the data folder the game may read (the key bindings), for a replay to
// start from: small ones only, as the game's own are.
std::vector<std::pair<std::string, std::string>> plainDataFiles(const std::filesystem::path& dataFolder) {
    constexpr std::uintmax_t kLargestFile = 64 * 1024;
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code problem;
    for (std::filesystem::directory_iterator it(dataFolder, problem), end; !problem && it != end;
         it.increment(problem)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || !Application::isPlainFileName(name) ||
            it->file_size(ignored) > kLargestFile)
            continue;
        std::ifstream file(it->path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        files.emplace_back(name, text.str());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// What a replay of this session starts from, taken before the first scene starts.
ReplayHeader replayHeader(const RunOptions& options, const Sha256& content, const std::string& scene,
                          engine::Engine& engine, const SessionWallClock& wallClock,
                          const engine::HouseAdsSettings& ads) {
    ReplayHeader header;
    header.buildVersion = ORBIVORE_VERSION;
    header.contentDigest = content;
    header.seed = options.seed;
    header.firstScene = scene;
    header.screenSize = engine.rendering().screenSize();
    header.fullscreen = engine.rendering().quality().current().fullscreen;
    header.sessionStartMs = wallClock.sessionStartMs();
    header.ads = recordedAdSettings(ads);
    return header;
}

StartState replayStart(engine::Engine& engine, const engine::OfflineGameServices* services,
                       const std::filesystem::path& dataFolder) {
    StartState start;
    start.prefs = engine.prefs().entries();
    start.files = plainDataFiles(dataFolder);
    if (services) {
        engine::StoredRecords kept = services->records().kept();
        start.scores = std::move(kept.scores);
        start.achievements = std::move(kept.achievements);
    }
    return start;
}

// How many frames to run; nothing means until the game quits or the window closes.
struct RunLength {
    std::optional<std::uint64_t> frames;
    bool cutShort = false;  // the script's last event lies past the longest headless run
};

RunLength frameLimit(const RunOptions& options, const InputScript& script, bool windowed) {
    if (options.frames) return {options.frames};
    if (windowed) return {};
    // A headless run must end.
    const auto framesOf = [&](double seconds) {
        return static_cast<std::uint64_t>(std::ceil(seconds * options.framesPerSecond));
    };
    const std::uint64_t longest = framesOf(kHeadlessLongestSeconds);
    const std::uint64_t wanted = std::max(framesOf(kHeadlessDefaultSeconds), script.lastFrame());
    return {std::min(wanted, longest), wanted > longest};
}

void warnOfUnplayedEvents(const RunOptions& options, const InputScript& script, const RunLength& length,
                          Log& log) {
    if (!length.frames || script.lastFrame() <= *length.frames) return;
    if (length.cutShort) {
        log.warning(fmt::format(
            "Input script {}: its last event is at frame {}, past the longest headless run without --frames "
            "({} minutes: {} frames at {} frames per second), so the run stops there; give --frames to run "
            "longer.",
            options.inputScript->string(), script.lastFrame(), kHeadlessLongestSeconds / 60, *length.frames,
            options.framesPerSecond));
        return;
    }
    log.warning(fmt::format(
        "Input script {}: the events after frame {} were not played because the run ended first; raise "
        "--frames to play them.",
        options.inputScript->string(), *length.frames));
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

// --record: the file is opened before the run, so that one that cannot be written stops it
// before it starts.
engine::Result<void> openRecording(std::ofstream& file, const RunOptions& options) {
    file.open(*options.recordFile, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file.is_open()) {
        return engine::Error{
            fmt::format("cannot write the recording to \"{}\"; check that its folder exists and is writable.",
                        options.recordFile->string())};
    }
    return {};
}

// False, with the error logged, when the recording could not be written whole.
bool finishRecording(std::ofstream& file, const RunOptions& options, const std::string& replay, Log& log) {
    if (replay.empty())
        log.warning(fmt::format("No frame ran, so the recording {} is empty.", options.recordFile->string()));
    file << replay;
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

// The game as it opens: the engine with its backends, the content's settings of the house
// ads and its digest for the replay.
struct OpenedGame {
    RunBackends backends;
    engine::HouseAdsSettings ads;
    Sha256 content;
    Game game;
};

// The content's configuration, the backends and the game (openGame), with the front end's
// parts plugged in. A window's run does it on a thread of its own while the window opens:
// what it touches is its own, the front end's parts included, until it is handed back.
engine::Result<OpenedGame> openRunGame(const RunOptions& options, const RunEnvironment& environment,
                                       const std::filesystem::path& dataFolder,
                                       engine::Backends frontEndParts, SessionWallClock& wallClock,
                                       std::launch helpers = std::launch::deferred) {
    // The replay names the content by its digest: its files are read here, beside the window,
    // or headless on a thread of their own while the game opens.
    std::future<Sha256> digest = std::async(helpers, contentDigest, options.contentFolder);
    // The game services need the configuration's identifiers before the game opens.
    GameContent content;
    content.configuration = TRY(engine::readContentConfiguration(options.contentFolder / "config.json"));
    const engine::HouseAdsSettings ads =
        adSettings(content.configuration.houseAds, options.ads, options.autoplay);
    // The store's opening (SQLite, the game records), the clip catalogue's reading and the
    // components' registration share nothing: headless, the store opens and the catalogue is
    // read on threads while this one registers. Only the store logs, so the log reads as when
    // one follows the other.
    std::future<RunBackends> opening = std::async(helpers, [&, parts = std::move(frontEndParts)]() mutable {
        return openBackends(std::move(parts), dataFolder, environment.logEcho, content.configuration, ads,
                            options.seed, wallClock, options.traceWrites);
    });
    std::future<engine::Result<std::vector<AudioClip>>> clips =
        std::async(helpers, engine::readClipCatalogue, options.contentFolder / "clips.json");
    ComponentRegistry components;
    registerAllComponents(components);
    RunBackends backends = opening.get();
    content.clips = TRY(clips.get());
    Game game = TRY(openGame(engineConfig(options, dataFolder), std::move(backends.owned), content,
                             std::move(components), options.contentFolder, environment.openLibrary));
    return OpenedGame{std::move(backends), ads, digest.get(), std::move(game)};
}

// The game and, with a front end, its window, opened side by side: the window on this
// thread (SDL's video stays on the thread that started it), the game on another. Both are
// done when this returns; `windowed` says whether the window opened.
engine::Result<OpenedGame> openGameAndWindow(const RunOptions& options, const RunEnvironment& environment,
                                             const std::filesystem::path& dataFolder, FrontEnd* frontEnd,
                                             SessionWallClock& wallClock, bool& windowed, std::ostream& err) {
    windowed = false;
    engine::Backends frontEndParts;
    // Headless, the content's digest is read and the store opened on threads while the game
    // opens (or when they are needed, should no thread be had).
    if (!frontEnd)
        return openRunGame(options, environment, dataFolder, std::move(frontEndParts), wallClock,
                           std::launch::async | std::launch::deferred);
    frontEnd->plug(frontEndParts);
    std::future<engine::Result<OpenedGame>> opening =
        std::async(std::launch::async, [&, parts = std::move(frontEndParts)]() mutable {
            engine::Result<OpenedGame> game =
                openRunGame(options, environment, dataFolder, std::move(parts), wallClock);
            // The scene checks' threads freed their working memory into heaps of their own,
            // where its touched pages would stay for the whole run (some 2 MiB): handed back
            // here, while the window is still opening, off the first frame's way.
            malloc_trim(0);
            return game;
        });
    engine::Result<bool> opened = openWindow(*frontEnd, options, err);
    // The game is taken whatever the window did: its thread is done before anything
    // returns, and what it made is this thread's from here on.
    engine::Result<OpenedGame> game = opening.get();
    windowed = TRY(std::move(opened));
    return game;
}

// The start-up sequence, the frames and the end of a run. A step that fails ends the run
// with its message.
engine::Result<int> startAndPlay(const RunOptions& options, const RunEnvironment& environment,
                                 std::ostream& out, std::ostream& err) {
    InputScript script = TRY(readScript(options));
    std::ofstream recording;
    if (options.recordFile) TRY(openRecording(recording, options));
    const std::filesystem::path dataFolder =
        engine::resolveDataFolder(options.dataFolder, environment.dataFolderEnvironment);
    TRY(engine::prepareDataFolder(dataFolder));
    // The front end outlives the engine, which holds its sound and settings.
    std::unique_ptr<FrontEnd> frontEnd = TRY(openFrontEnd(options, environment.openFrontEnd, err));
    SessionWallClock wallClock = SessionWallClock::live();
    bool windowed = false;
    OpenedGame opened =
        TRY(openGameAndWindow(options, environment, dataFolder, frontEnd.get(), wallClock, windowed, err));
    RunBackends& backends = opened.backends;
    engine::Engine& engine = *opened.game.engine;
    backends.mainThread->engine = &engine;
    applyStoredQuality(options.fullscreen, engine);
    const std::string scene = TRY(chooseScene(options, *engine.library()));
    auto* services = dynamic_cast<engine::OfflineGameServices*>(&engine.gameServices());
    ReplayRecorder recorder(engine, services, wallClock,
                            replayHeader(options, opened.content, scene, engine, wallClock, opened.ads),
                            replayStart(engine, services, dataFolder),
                            ReplayFolder(dataFolder / kReplayFolderName, engine.log()));
    TRY(startScene(scene, engine));

    GameWindow* window = windowed ? &frontEnd->window() : nullptr;
    if (window) {
        if (const std::string problem = frontEnd->soundProblem(); !problem.empty())
            engine.log().info(problem);
    }
    const RunLength length = frameLimit(options, script, window != nullptr);
    warnOfUnplayedEvents(options, script, length, engine.log());
    const std::optional<std::uint64_t> limit = length.frames;
    std::unique_ptr<FrameSource> source = std::make_unique<RecordingFrameSource>(
        makeFrameSource(options, std::move(script), limit, engine, window), recorder);

    playFrames(engine, *source);
    if (window && options.screenshot) TRY(frontEnd->screenshot(engine, *options.screenshot));
    recorder.endSession();
    const bool recorded =
        !options.recordFile || finishRecording(recording, options, recorder.lastReplay(), engine.log());
    const RunSummary summary = endRun(engine, *backends.log);
    if (options.summary) out << summaryJson(summary) << '\n';
    return recorded ? kExitSuccess : kExitFailure;
}

engine::Result<std::string> readReplayFile(const std::filesystem::path& file) {
    std::error_code ignored;
    std::ifstream stream;
    if (std::filesystem::is_regular_file(file, ignored)) stream.open(file, std::ios::binary);
    if (!stream.is_open()) {
        return engine::Error{
            fmt::format("cannot read the replay \"{}\": there is no such file, or it cannot be opened. Check "
                        "the path; the game keeps its replays in the data folder's replays/.",
                        file.string())};
    }
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

PlaybackSetup playbackSetup(const RunOptions& options, const RunEnvironment& environment) {
    return {options.contentFolder, environment.openLibrary, environment.logEcho};
}

// --replay FILE: the round again, in the window or headless.
engine::Result<int> playReplay(RunOptions options, const RunEnvironment& environment, std::ostream& out,
                               std::ostream& err) {
    const std::string bytes = TRY(readReplayFile(*options.replayFile));
    const std::string fileName = options.replayFile->string();
    const Replay replay = TRY(decodeReplay(bytes, fileName));
    TRY(checkPlayable(replay, fileName, contentDigest(options.contentFolder)));
    // The window takes the recorded size, so what is drawn is laid out as the game saw it.
    options.windowWidth = static_cast<int>(replay.header.screenSize.x);
    options.windowHeight = static_cast<int>(replay.header.screenSize.y);
    // The playback opens the window before the game: it is no race to a first frame.
    std::unique_ptr<FrontEnd> frontEnd = TRY(openFrontEnd(options, environment.openFrontEnd, err));
    if (frontEnd && !TRY(openWindow(*frontEnd, options, err))) frontEnd.reset();
    const Playback playback = TRY(playBack(replay, playbackSetup(options, environment), frontEnd.get()));
    if (options.summary) out << summaryJson(playback.summary) << '\n';
    return kExitSuccess;
}

// --verify FILE: whether the replay reproduces its round.
engine::Result<int> verifyReplayFile(const RunOptions& options, const RunEnvironment& environment,
                                     std::ostream& out) {
    const std::string bytes = TRY(readReplayFile(*options.verifyFile));
    const Verdict verdict =
        verifyReplay(bytes, options.verifyFile->string(), playbackSetup(options, environment),
                     contentDigest(options.contentFolder));
    out << verdict.message << '\n';
    return verdict.kind == Verdict::Kind::Reproduced ? kExitSuccess : kExitNotVerified;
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
    const RunOptions& options = *commandLine.options;
    if (options.leaderboard || options.achievements) {
        return printRecords(options,
                            engine::resolveDataFolder(options.dataFolder, environment.dataFolderEnvironment),
                            playbackSetup(options, environment), out, err);
    }
    engine::Result<int> played = options.replayFile   ? playReplay(options, environment, out, err)
                                 : options.verifyFile ? verifyReplayFile(options, environment, out)
                                                      : startAndPlay(options, environment, out, err);
    if (played) return played.value();
    tell(err, played.error());
    return kExitFailure;
}

int runMain(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    return run(arguments, RunEnvironment::fromProcess(), std::cout, std::cerr);
}

}  // namespace orbivore::app
