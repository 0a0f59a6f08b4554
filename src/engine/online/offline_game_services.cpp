/*
 * Keeps scores and achievements in memory, where every query is answered, and mirrors new ones to
 * a database while one is open. openStored settles how a session begins: writable, readable only,
 * or empty. A round gets its number from its first score, and round_ carries that number to the
 * scores after it. When a write fails, stopStoring drops the database and the same calls carry on
 * with memory alone.
 */
#include "engine/online/offline_game_services.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <utility>

#include "engine/store/store_advice.h"

namespace orbivore::engine {

namespace {

void logRowWarnings(Log& log, const std::filesystem::path& file, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
        log.warning(fmt::format("Game services {}: {}", file.string(), warning));
}

}  // namespace

OfflineGameServices::OfflineGameServices(Log& log, Post postToMainThread,
                                         std::map<std::string, std::string> identifiers, WallClock wallClock,
                                         StoredRecords kept)
    : log_(log),
      post_(std::move(postToMainThread)),
      identifiers_(identifiers.begin(), identifiers.end()),
      wallClock_(std::move(wallClock)),
      records_(std::move(kept)) {}

std::unique_ptr<OfflineGameServices> OfflineGameServices::openStored(
    const std::filesystem::path& file, Log& log, Post postToMainThread,
    std::map<std::string, std::string> identifiers, WallClock wallClock,
    const GameRecordsOpener& openForWriting) {
    // Starts with empty records and no database; the branches below fill in what they can, and the
    // last one returns it as it is.
    auto services = std::make_unique<OfflineGameServices>(log, std::move(postToMainThread),
                                                          std::move(identifiers), std::move(wallClock));
    services->file_ = file;
    GameRecordsOpening opening = openForWriting(file);
    if (opening.database) {
        // Logged first, because the next line moves the stored records, warnings included, out of
        // the opening.
        logRowWarnings(log, file, opening.stored.warnings);
        services->records_ = GameRecords(std::move(opening.stored));
        services->database_ = std::move(opening.database);
        return services;
    }
    // As the preference store does with the same file: what can be read is shown, and the
    // file stays exactly as it is.
    const DatabaseProblem& problem = opening.problem;
    Result<StoredRecords> read = GameRecordsDatabase::readWithoutWriting(file);
    if (read) {
        log.warning(fmt::format(
            "Game services {} {} ({}). Its scores and achievements are shown, but new ones last only until "
            "the game quits. {}",
            file.string(), whyNotWritable(problem.fault), problem.message, adviceFor(problem.fault, file)));
        logRowWarnings(log, file, read.value().warnings);
        // The database stays null here, so persistent() is false and later scores and unlocks skip
        // the file.
        services->records_ = GameRecords(std::move(read).value());
        return services;
    }
    log.error(fmt::format(
        "Game services {} could not be opened ({}; reading it without writing failed too: {}). Scores and "
        "achievements last only until the game quits. {}",
        file.string(), problem.message, read.error(), adviceFor(problem.fault, file)));
    return services;
}

OfflineGameServices::~OfflineGameServices() = default;

// A name without a configured identifier stands for itself, so the unlock's log line still has
// something to show.
std::string OfflineGameServices::configured(std::string_view name) const {
    auto it = identifiers_.find(name);
    return it == identifiers_.end() ? std::string(name) : it->second;
}

WallTime OfflineGameServices::now() const {
    // Whole milliseconds, as the file keeps them: a session's ties rank as the next one's.
    return std::chrono::floor<std::chrono::milliseconds>(wallClock_());
}

void OfflineGameServices::stopStoring(std::string_view doing, const std::string& problem) {
    log_.warning(fmt::format(
        "Game services {}: {} failed ({}). Scores and achievements from now on last only until the game "
        "quits. Check the free disk space and that no other copy of the game holds the file, then restart "
        "the game.",
        file_.string(), doing, problem));
    // Callers test this pointer before each write, so letting it go both ends the writing and
    // keeps the warning from repeating.
    database_.reset();
}

void OfflineGameServices::start(const GameServicesStart&) {
    ++starts_;
    // Posted rather than raised at once, so a listener connected just after start() returns is
    // still told. The task holds a bare pointer to this object, which must outlive it.
    post_([this] { startupCompleted_.raise(); });
}

void OfflineGameServices::unlockAchievement(std::string_view achievement) {
    const WallTime unlocked = now();
    // An achievement the records don't accept as new ends here: it is not added to the round,
    // logged or written again.
    if (!records_.unlock(achievement, unlocked)) return;
    play_.achievements.emplace_back(achievement);
    log_.info(fmt::format("Achievement {} ({}) unlocked", achievement, configured(achievement)));
    if (!database_) return;
    if (const Result<void> added = database_->addAchievement(achievement, unlocked); !added)
        stopStoring(fmt::format("saving the achievement {}", achievement), added.error());
}

void OfflineGameServices::beginRound() {
    // No number is taken yet, so a round without scores uses none up.
    round_ = {RoundOfScore::Kind::New, 0};
    play_ = {};
}

std::optional<std::int64_t> OfflineGameServices::roundNumber() const {
    if (round_.kind != RoundOfScore::Kind::Numbered) return std::nullopt;
    return round_.number;
}

void OfflineGameServices::linkReplay(std::int64_t round, const RoundReplay& replay) {
    // Memory is updated first and whatever happens to the file, so a failed write loses the link
    // only for later sessions.
    records_.linkReplay(round, replay);
    if (!database_) return;
    if (const Result<void> added = database_->addRoundReplay(round, replay); !added)
        stopStoring(fmt::format("naming the replay of round {}", round), added.error());
}

void OfflineGameServices::submitScore(std::string_view leaderboard, std::int64_t score) {
    const WallTime submitted = now();
    play_.scores.emplace_back(leaderboard, score);
    std::optional<AddedScore> added;
    // The file goes first because it assigns the entry and round numbers that memory then copies.
    // If the write fails, `added` stays empty and the score is numbered below instead of being
    // lost.
    if (database_) {
        Result<AddedScore> stored = database_->addScore(leaderboard, score, submitted, round_);
        if (stored) {
            added = stored.value();
        } else {
            stopStoring(fmt::format("saving a score of the leaderboard {}", leaderboard), stored.error());
        }
    }
    if (!added) {
        // Numbered here as the file would have: one above every entry and round known.
        added = AddedScore{records_.nextEntry(), std::nullopt};
        if (round_.kind == RoundOfScore::Kind::New) added->round = records_.nextRound();
        // A round already numbered keeps its number even if the file failed midway. For a kind
        // that is neither new nor numbered, the round stays empty and the score stands alone.
        if (round_.kind == RoundOfScore::Kind::Numbered) added->round = round_.number;
    }
    // Ties later scores to the same round. If the first score after beginRound() is given round 8,
    // round_ becomes Numbered 8 and the second score joins round 8; without this step it would
    // open a round of its own.
    if (added->round) round_ = {RoundOfScore::Kind::Numbered, *added->round};
    records_.addScore({added->entry, std::string(leaderboard), score, submitted, added->round});
}

std::vector<LeaderboardEntry> OfflineGameServices::topScores(std::string_view leaderboard, int count) const {
    return records_.top(leaderboard, count);
}

std::vector<UnlockedAchievement> OfflineGameServices::unlockedAchievements() const {
    return records_.achievements();
}

}  // namespace orbivore::engine
