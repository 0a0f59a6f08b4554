#pragma once
// The game-services platform kept on this machine. Every submitted score and every unlocked
// achievement is kept with its wall-clock time: in memory for the session, and in the
// preference store's SQLite file when opened with `openStored`, so that they survive
// restarts. Start-up completes on the next frame. Unlocks are written to the log.
//
// Scores are kept by round, and a leaderboard lists each round's best. A round is one stay
// in a scene: whoever makes the game connects `beginRound` to the world's after-load
// notification (app::openGame does). Scores submitted before the first round began, like
// those kept before rounds were, stand alone.
//
// Fire-and-forget, as the platform promises: a store file that cannot be written (disk full,
// read-only, locked by another program) is said once in the log with what to do, and the
// records of the rest of the session are kept in memory only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/online/game_records.h"
#include "engine/store/game_records_database.h"
#include "platform/game_services.h"
#include "platform/log.h"

namespace orbivore::engine {

class OfflineGameServices final : public GameServices {
public:
    using Post = std::function<void(std::function<void()>)>;
    using WallClock = std::function<WallTime()>;

    // What one round submitted and unlocked, in order: a replay's end state holds it.
    struct RoundPlay {
        std::vector<std::pair<std::string, std::int64_t>> scores;  // leaderboard and score
        std::vector<std::string> achievements;                     // unlocked for the first time
    };

    // Kept in memory for the session, starting from `kept` (a replay's records).
    OfflineGameServices(Log& log, Post postToMainThread, std::map<std::string, std::string> identifiers,
                        WallClock wallClock = &std::chrono::system_clock::now, StoredRecords kept = {});
    // Kept in `file` too, the preference store's, which must have been opened first. Never
    // fails: a file that cannot be written is read without writing, one that cannot be read
    // at all leaves the records empty; either is logged once.
    static std::unique_ptr<OfflineGameServices> openStored(
        const std::filesystem::path& file, Log& log, Post postToMainThread,
        std::map<std::string, std::string> identifiers, WallClock wallClock = &std::chrono::system_clock::now,
        const GameRecordsOpener& openForWriting = GameRecordsDatabase::open);
    ~OfflineGameServices() override;

    // The scores submitted from now on, until the next call, make one round.
    void beginRound();
    // The number the records give the round in progress; none until it submits a score.
    std::optional<std::int64_t> roundNumber() const;
    // What the round in progress submitted and unlocked so far.
    const RoundPlay& roundPlay() const { return play_; }
    // Names the replay of a numbered round, in the file too when it is kept there.
    void linkReplay(std::int64_t round, const RoundReplay& replay);
    const GameRecords& records() const { return records_; }

    void start(const GameServicesStart& flags) override;
    Listeners<>& startupCompleted() override { return startupCompleted_; }
    void unlockAchievement(std::string_view achievement) override;
    void submitScore(std::string_view leaderboard, std::int64_t score) override;
    std::vector<LeaderboardEntry> topScores(std::string_view leaderboard, int count) const override;
    std::vector<UnlockedAchievement> unlockedAchievements() const override;

    const std::set<std::string>& achievements() const { return records_.achievementNames(); }
    // Best score per leaderboard, by logical name.
    const std::map<std::string, std::int64_t>& bestScores() const { return records_.bestScores(); }
    int startCount() const { return starts_; }
    // False when the records last only for this session.
    bool persistent() const { return database_ != nullptr; }

private:
    std::string configured(std::string_view name) const;
    WallTime now() const;
    // After a failed write the file is let go: one line in the log, then memory only.
    void stopStoring(std::string_view doing, const std::string& problem);

    Log& log_;
    Post post_;
    std::map<std::string, std::string, std::less<>> identifiers_;
    WallClock wallClock_;
    Notification<> startupCompleted_;
    GameRecords records_;
    std::filesystem::path file_;
    std::unique_ptr<GameRecordsDatabase> database_;  // null while the records live in memory only
    RoundOfScore round_;                             // what the next score's round is
    RoundPlay play_;
    int starts_ = 0;
};

}  // namespace orbivore::engine
