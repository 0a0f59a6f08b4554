/*
 * Runs a replay through a fresh engine and compares how its round ends with what was recorded.
 * playBack rebuilds the starting state in a scratch folder and in memory, opens the game on it,
 * feeds it the recorded frames and keeps what RoundEnd saw at the round's last frame. verifyReplay
 * goes from the cheap checks to the costly one: decoding, the recorded digest, checkPlayable, then
 * a whole playback without a window. The order matters, since each step relies on the ones before
 * it and the first to fail decides the verdict.
 */
#include "app/replay_playback.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "app/replay/end_state.h"
#include "app/replay/replay_format.h"
#include "app/replay/replay_frame_source.h"
#include "app/replay/replay_window_loop.h"
#include "app/replay/session_wall_clock.h"
#include "app/run_setup.h"
#include "engine/engine.h"
#include "engine/host/data_folder.h"
#include "engine/online/house_ads.h"
#include "engine/online/offline_game_services.h"
#include "engine/store/memory_preference_store.h"

namespace orbivore::app {

namespace {

using engine::Error;
using engine::Result;

// A data folder of the playback's own, removed with everything in it at the end.
class ScratchFolder {
public:
    static Result<ScratchFolder> make() {
        std::error_code problem;
        // The error code is looked at before mkdtemp runs, so a missing temporary folder never
        // leads to a folder made elsewhere. mkdtemp writes the name it chose over the X's, which
        // is why the pattern is a string of its own.
        std::string pattern =
            (std::filesystem::temp_directory_path(problem) / "orbivore-replay-XXXXXX").string();
        if (problem || mkdtemp(pattern.data()) == nullptr)
            return Error{
                "cannot make a scratch folder for the playback in the temporary folder; set TMPDIR to "
                "a writable folder"};
        return ScratchFolder(pattern);
    }
    // The source is left with an empty path, which its destructor skips, so the folder is removed
    // once, by the last owner.
    ScratchFolder(ScratchFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ~ScratchFolder() {
        // A destructor has nobody to report to, so a failed removal is passed over without
        // throwing.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

// Builds the preferences in memory from the recorded ones. A value holds one type at a time, so at
// most one of the three tests matches and each key keeps the type it was recorded with.
std::unique_ptr<engine::MemoryPreferenceStore> startingStore(const StartState& start) {
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    for (const auto& [key, value] : start.prefs) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) store->setInt(key, *number);
        if (const auto* real = std::get_if<float>(&value)) store->setFloat(key, *real);
        if (const auto* text = std::get_if<std::string>(&value)) store->setString(key, *text);
    }
    return store;
}

Result<void> writeStartingFiles(const StartState& start, const std::filesystem::path& folder) {
    for (const auto& [name, text] : start.files) {
        // Checked before the name is joined to the folder: joining an absolute path would drop the
        // folder and give that path alone.
        if (!Application::isPlainFileName(name))
            return Error{
                fmt::format("the replay holds a data file named \"{}\", which is no plain file name", name)};
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file) return Error{fmt::format("cannot write the replay's file {} to the scratch folder", name)};
    }
    return {};
}

// Watches for the end of the replayed round: the start of a scene load in its last frame,
// or else the end of that frame.
class RoundEnd {
public:
    RoundEnd(engine::Engine& engine, const engine::OfflineGameServices& services, std::uint64_t lastFrame)
        : engine_(engine), services_(services), lastFrame_(lastFrame) {
        // This is the moment at which the recorder ends a round, while the world still holds it;
        // waiting for the frame's end would observe the next scene. Loads in earlier frames belong
        // to earlier rounds or to the start of this one and are passed over.
        beforeLoad_ = engine.world().beforeLoad().connect([this] {
            if (engine_.clock().frameCount() == lastFrame_) see();
        });
    }
    void see() {
        // The first look counts. When a load in the last frame has been seen, the calls at that
        // frame's end and after the loop change nothing.
        if (seen_) return;
        seen_ = true;
        end_ = observeEndState(engine_.world(), engine_.clock(), engine_.prefs(), services_.roundPlay());
        summary_ = observeRun(engine_.world(), engine_.clock());
    }
    EndState& end() { return end_; }
    RunSummary& summary() { return summary_; }

private:
    engine::Engine& engine_;
    const engine::OfflineGameServices& services_;
    std::uint64_t lastFrame_;
    bool seen_ = false;
    EndState end_;
    RunSummary summary_;
    Connection beforeLoad_;
};

// The first frame's length stands for the whole session's pace; with no frames it is 1/60 s.
double recordedFrameTime(const Replay& replay) {
    return replay.frames.empty() ? 1.0 / 60 : replay.frames.front().frame.deltaTime;
}

}  // namespace

Result<void> checkPlayable(const Replay& replay, std::string_view fileName, const Sha256& content) {
    const ReplayHeader& header = replay.header;
    // The version is compared before the content, so a replay that differs in both gets the
    // message about the build.
    if (header.simulationVersion != kSimulationVersion) {
        const bool older = header.simulationVersion < kSimulationVersion;
        return Error{
            fmt::format("{} was recorded by {} build (orbivore {}, simulation version {}); this one "
                        "(orbivore {}) simulates "
                        "version {} and would not play it back as it was played. Play it with the build that "
                        "recorded it.",
                        fileName, older ? "an older" : "a newer", header.buildVersion,
                        header.simulationVersion, ORBIVORE_VERSION, kSimulationVersion)};
    }
    if (header.contentDigest != content) {
        return Error{fmt::format(
            "{} was recorded with other content than this build plays (orbivore {} then, {} now): scenes, "
            "templates, pictures or clips changed, and it would not play back as it was played. Give the "
            "content it was recorded with by --content, or play it with the build that recorded it.",
            fileName, header.buildVersion, ORBIVORE_VERSION)};
    }
    return {};
}

Result<Playback> playBack(const Replay& replay, const PlaybackSetup& setup, FrontEnd* frontEnd) {
    // Declared first and so destroyed last, after the game that has its log and data folder in it.
    const ScratchFolder scratch = TRY(ScratchFolder::make());
    TRY(writeStartingFiles(replay.start, scratch.path()));
    const engine::ContentConfiguration content =
        TRY(engine::readContentConfiguration(setup.contentFolder / "config.json"));

    SessionWallClock wallClock = SessionWallClock::replaying(replay.header.sessionStartMs);
    // The start-up's readings must be in place before the game opens and starts; the frame source
    // replaces them when it gives the first frame.
    wallClock.giveBack(replay.start.wallClock);
    auto mainThread = std::make_shared<MainThread>();
    engine::Backends backends;
    auto log = std::make_unique<engine::FileLog>(scratch.path() / engine::kLogFileName, setup.logEcho);
    // The log and the services are about to be moved into the backends and then the game. The
    // objects themselves stay where they are, so these references can still be read later.
    const engine::FileLog& logView = *log;
    engine::StoredRecords kept;
    kept.scores = replay.start.scores;
    kept.achievements = replay.start.achievements;
    // The services start from the scores and achievements kept at the session's start, and take
    // their time from the replaying clock, which is declared before the game and so outlives it.
    auto services = std::make_unique<engine::OfflineGameServices>(
        *log, postTo(mainThread), content.online.gameServices(), [&wallClock] { return wallClock.now(); },
        std::move(kept));
    const engine::OfflineGameServices& servicesView = *services;
    backends.gameServices = std::move(services);
    backends.ads = std::make_unique<engine::HouseAds>(playedAdSettings(content.houseAds, replay.header.ads),
                                                      content.online.advertising, *log, postTo(mainThread),
                                                      replay.header.seed);
    backends.prefs = startingStore(replay.start);
    backends.log = std::move(log);
    // The front end comes last, when the replay's own backends are already in place.
    if (frontEnd) frontEnd->plug(backends);

    engine::EngineConfig config;
    config.seed = replay.header.seed;
    config.screenSize = replay.header.screenSize;
    config.dataFolder = scratch.path();
    config.logToStderr = false;
    Game game = TRY(openGame(std::move(config), std::move(backends), setup.contentFolder, setup.openLibrary));
    engine::Engine& engine = *game.engine;
    // The services and ads were given mainThread before there was an engine, so it is filled in as
    // soon as the game is open.
    mainThread->engine = &engine;
    applyStoredQuality(replay.header.fullscreen, engine);
    // Connected before the start, so that no load of the session goes unheard.
    RoundEnd roundEnd(engine, servicesView, replay.round.lastFrame);
    if (!engine.start(replay.header.firstScene)) {
        return Error{fmt::format("the replay starts in scene \"{}\", which this content cannot load",
                                 replay.header.firstScene)};
    }

    auto frames = std::make_unique<ReplayFrameSource>(replay, engine, wallClock);
    GameWindow* window = frontEnd ? &frontEnd->window() : nullptr;
    std::unique_ptr<FrameSource> source;
    // With a window the frames pass through the loop that paces them; without one they run as fast
    // as the engine takes them.
    if (window) {
        source = std::make_unique<ReplayWindowLoop>(*window, engine, std::move(frames),
                                                    replay.round.firstFrame, recordedFrameTime(replay));
    } else {
        source = std::move(frames);
    }
    while (!engine.quitRequested()) {
        std::optional<Frame> frame = source->next();
        if (!frame) break;
        engine.runFrame(frame->deltaTime, frame->input);
        // Covers a round that ended with the session and not with a load.
        if (engine.clock().frameCount() == replay.round.lastFrame) roundEnd.see();
    }
    // Does something only when playback stopped before the round's last frame, by a quit or by the
    // player; the state is then the one reached so far.
    roundEnd.see();
    if (window) window->setOverlay({});

    Playback playback;
    playback.end = std::move(roundEnd.end());
    playback.summary = std::move(roundEnd.summary());
    engine.shutdown();
    // Read after the shutdown, so that preferences and warnings include what the shutdown itself
    // did.
    playback.summary.prefs = engine.prefs().entries();
    playback.summary.warnings = logView.warnings();
    return playback;
}

Verdict verifyReplay(std::string_view bytes, std::string_view fileName, const PlaybackSetup& setup,
                     const Sha256& content) {
    Verdict verdict;
    Result<Replay> read = decodeReplay(bytes, fileName);
    if (!read) {
        // A file that does not decode may be whole but in another format. If its versions can be
        // read and the format is not this build's, it is refused; otherwise it counts as damaged.
        const Result<ReplayVersions> versions = readReplayVersions(bytes, fileName);
        verdict.kind = versions && versions.value().format != kReplayFormatVersion ? Verdict::Kind::Refused
                                                                                   : Verdict::Kind::Damaged;
        verdict.message = read.error();
        return verdict;
    }
    verdict.replay = std::move(read).value();
    const Replay& replay = verdict.replay;
    // This shows only that the recorded end state and its digest agree with each other. Whether
    // the frames lead to that state is for the playback to tell.
    if (endStateDigest(replay.end) != replay.endDigest) {
        verdict.kind = Verdict::Kind::Edited;
        verdict.message = fmt::format(
            "{} was edited: the end state it records is not the one its digest was taken of when the round "
            "ended.",
            fileName);
        return verdict;
    }
    if (Result<void> playable = checkPlayable(replay, fileName, content); !playable) {
        verdict.kind = Verdict::Kind::Refused;
        verdict.message = playable.error();
        return verdict;
    }
    // A copy, so the caller's setup keeps its own echo setting.
    PlaybackSetup quiet = setup;
    quiet.logEcho = engine::FileLog::Echo::Silent;
    Result<Playback> played = playBack(replay, quiet, nullptr);
    if (!played) {
        verdict.kind = Verdict::Kind::Refused;
        verdict.message = fmt::format("{} cannot be played back: {}", fileName, played.error());
        return verdict;
    }
    const EndState& end = played.value().end;
    const RoundInfo& round = replay.round;
    // The recorded end state is already known to match this digest, so a mismatch here means the
    // two states differ, and comparing them field by field can say where.
    if (endStateDigest(end) != replay.endDigest) {
        verdict.kind = Verdict::Kind::Differs;
        verdict.message =
            fmt::format("{} does not reproduce round {} ({}, frames {} to {}): {}.", fileName, round.number,
                        round.scene, round.firstFrame, round.lastFrame, describeDifferences(replay.end, end));
        return verdict;
    }
    std::map<std::string, std::int64_t> best;
    // The count keeps a new leaderboard from starting at 0: scores of -9 and -5 give -5, where a
    // default entry would give 0. The right side is evaluated before the assignment makes the
    // entry.
    for (const auto& [leaderboard, score] : end.scores)
        best[leaderboard] = std::max(best.count(leaderboard) ? best[leaderboard] : score, score);
    std::string scores;
    // The map is sorted, so the boards come in name order: 30 on "a" and 5 on "b" read "a 30, b
    // 5".
    for (const auto& [leaderboard, score] : best)
        scores += fmt::format("{}{} {}", scores.empty() ? "" : ", ", leaderboard, score);
    verdict.kind = Verdict::Kind::Reproduced;
    verdict.message = fmt::format("{} reproduces round {} ({}, frames {} to {}){}.", fileName, round.number,
                                  round.scene, round.firstFrame, round.lastFrame,
                                  scores.empty() ? std::string(", no score submitted") : ": " + scores);
    return verdict;
}

}  // namespace orbivore::app
