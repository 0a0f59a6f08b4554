/*
 * Answers a request for a leaderboard or the achievements as text on `out`, with warnings and
 * reasons on `err`. printRecords wraps listRecords, which checks the leaderboard name against the
 * content's configuration before it opens the store, then chooses the plain listing, the verified
 * one or the achievements. The verified listing runs checkEntry on each score, a chain that stops
 * at the first failure: linked replay, readable file, matching digest, reproduced round, equal
 * score. Errors travel up as engine::Result and become an exit code in printRecords.
 */
#include "app/records_listing.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/replay/content_digest.h"
#include "app/replay/replay_folder.h"
#include "app/replay/sha256.h"
#include "engine/content/content_configuration.h"
#include "engine/host/data_folder.h"
#include "engine/online/game_records.h"
#include "engine/store/game_records_database.h"
#include "frontend/record_lines.h"

namespace orbivore::app {

namespace {

// A missing store file gives empty records, not an error. The error_code form of exists() returns
// false instead of throwing when the check itself fails, so that case gives empty records too.
engine::Result<engine::StoredRecords> readRecords(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) return engine::StoredRecords{};
    engine::Result<engine::StoredRecords> read = engine::GameRecordsDatabase::readWithoutWriting(file);
    if (read) return read;
    return engine::Error{
        fmt::format("cannot read the records in {} ({}); check that the file is readable, "
                    "or give the data folder with --data-dir.",
                    file.string(), read.error())};
}

// The largest int as the limit asks for the whole board instead of a top few.
void printLeaderboard(const engine::GameRecords& records, const std::string& leaderboard, std::ostream& out) {
    const std::vector<LeaderboardEntry> entries = records.top(leaderboard, std::numeric_limits<int>::max());
    out << (entries.empty() ? "No scores yet" : joinLines(leaderboardLines(entries))) << '\n';
}

// The outcome for one entry. `detail` stays empty where the mark already says everything, and the
// caller then writes nothing to standard error.
struct EntryCheck {
    bool verified = false;
    std::string mark;    // what the listing says after the entry
    std::string detail;  // the whole story, for standard error
};

// Binary mode keeps the bytes as they are on disk, which the digest comparison depends on. Empty
// means the file could not be opened; a file of no bytes gives an empty string.
std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

// The score a replay's round gave a leaderboard: its best submission.
std::optional<std::int64_t> bestScore(const EndState& end, const std::string& leaderboard) {
    // Stays empty when the round submitted nothing to this board. Scores of 300, 430 and 410 give
    // 430; value_or compares the first score with itself, so a negative one is kept too.
    std::optional<std::int64_t> best;
    for (const auto& [board, score] : end.scores)
        if (board == leaderboard) best = std::max(best.value_or(score), score);
    return best;
}

EntryCheck checkEntry(const engine::StoredScore& entry, const engine::GameRecords& records,
                      const std::filesystem::path& replays, const PlaybackSetup& playback,
                      const Sha256& content) {
    // The entry may name no round, and its round may have no replay; both leave `link` null.
    const engine::RoundReplay* link = entry.round ? records.replayOf(*entry.round) : nullptr;
    if (!link) return {false, "NOT VERIFIED   no replay: scored before rounds kept one", ""};
    const std::optional<std::string> bytes = readWhole(replays / link->file);
    if (!bytes) return {false, fmt::format("NOT VERIFIED   its replay {} is gone", link->file), ""};
    // The expected digest comes from the store, not from the replay, so changed bytes are caught
    // here before anything is decoded or simulated.
    if (toHex(sha256(*bytes)) != link->sha256) {
        return {
            false, fmt::format("NOT VERIFIED   its replay {} was edited", link->file),
            fmt::format("{} is not the file its round wrote: its SHA-256 differs from the one kept with the "
                        "entry.",
                        link->file)};
    }
    // Only Reproduced goes on to the score check below; the other kinds return with their own mark
    // and the verdict's message.
    const Verdict verdict = verifyReplay(*bytes, link->file, playback, content);
    switch (verdict.kind) {
        case Verdict::Kind::Reproduced:
            break;
        case Verdict::Kind::Differs:
            return {false, fmt::format("NOT VERIFIED   {} plays otherwise", link->file), verdict.message};
        case Verdict::Kind::Edited:
            return {false, fmt::format("NOT VERIFIED   {} was edited", link->file), verdict.message};
        case Verdict::Kind::Refused:
            return {false, fmt::format("NOT VERIFIED   {} is refused by this build", link->file),
                    verdict.message};
        case Verdict::Kind::Damaged:
            return {false, fmt::format("NOT VERIFIED   {} is damaged", link->file), verdict.message};
    }
    // A round that reproduces must also have earned this entry. With 430 in the entry and 420 as
    // the replay's best, the mark says "scores 420". An empty `best` never equals a score, so a
    // round that submitted nothing to this board fails here as well.
    const std::optional<std::int64_t> best = bestScore(verdict.replay.end, entry.leaderboard);
    if (best != entry.score) {
        return {
            false,
            fmt::format("NOT VERIFIED   {} scores {}", link->file, best ? std::to_string(*best) : "nothing"),
            fmt::format("{} reproduces a round that scored {} on {}, not the entry's {}.", link->file,
                        best ? std::to_string(*best) : "nothing", entry.leaderboard, entry.score)};
    }
    return {true, fmt::format("verified       {}", link->file), ""};
}

// Returns whether every entry was verified.
bool printVerifiedLeaderboard(const engine::GameRecords& records, const std::string& leaderboard,
                              const std::filesystem::path& replays, const PlaybackSetup& playback,
                              std::ostream& out, std::ostream& err) {
    const std::vector<engine::StoredScore> scores =
        records.topScores(leaderboard, std::numeric_limits<int>::max());
    if (scores.empty()) {
        out << "No scores yet\n";
        // No entry failed, so an empty board counts as verified.
        return true;
    }
    // Built in the order of `scores`, because the loop below pairs lines[i] with scores[i] and
    // needs one line per entry.
    std::vector<LeaderboardEntry> entries;
    for (const engine::StoredScore& score : scores)
        entries.push_back({score.score, score.submitted});
    const std::vector<std::string> lines = leaderboardLines(entries);
    // Digesting the content reads the whole folder, so it is done once and shared by the entries.
    const Sha256 content = contentDigest(playback.contentFolder);
    bool allVerified = true;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const EntryCheck check = checkEntry(scores[i], records, replays, playback, content);
        // checkEntry has already run by this point, so one failed entry does not stop the later
        // ones from being checked and printed.
        allVerified = allVerified && check.verified;
        out << lines[i] << "   " << check.mark << '\n';
        if (!check.detail.empty()) err << "orbivore: " << check.detail << '\n';
    }
    return allVerified;
}

void printAchievements(const engine::GameRecords& records, std::ostream& out) {
    const std::vector<UnlockedAchievement> unlocked = records.achievements();
    if (unlocked.empty()) {
        out << "None unlocked yet\n";
        return;
    }
    // The longest name sets the column: beside a name of 9 ASCII characters, one of 5 is padded
    // with 4 spaces before the gap and the date.
    std::size_t nameWidth = 0;
    for (const UnlockedAchievement& achievement : unlocked)
        nameWidth = std::max(nameWidth, achievement.achievement.size());
    for (const UnlockedAchievement& achievement : unlocked)
        out << fmt::format("{:<{}}   {}\n", achievement.achievement, nameWidth,
                           calendarDate(achievement.unlocked));
}

engine::Result<int> listRecords(const RunOptions& options, const std::filesystem::path& dataFolder,
                                const PlaybackSetup& playback, std::ostream& out, std::ostream& err) {
    // Read even when only achievements are asked for, so a config.json that cannot be read ends
    // either listing with an error.
    const engine::ContentConfiguration content =
        TRY(engine::readContentConfiguration(options.contentFolder / "config.json"));
    const std::map<std::string, std::string>& leaderboards = content.online.leaderboards;
    // Without this check a misspelt name would look like a board without scores. The names listed
    // in the message come out sorted, as they are the keys of a std::map.
    if (options.leaderboard && !leaderboards.count(*options.leaderboard)) {
        std::vector<std::string> known;
        for (const auto& [name, identifier] : leaderboards)
            known.push_back(name);
        err << fmt::format(
            "orbivore: there is no leaderboard \"{}\"; the leaderboards are: {}. Pick one with --leaderboard "
            "NAME (names are case-sensitive).\n",
            *options.leaderboard,
            known.empty() ? std::string("none") : fmt::format("{}", fmt::join(known, ", ")));
        return kExitUnknownLeaderboard;
    }
    const std::filesystem::path file = dataFolder / engine::kStoreFileName;
    engine::StoredRecords stored = TRY(readRecords(file));
    // The warnings must be printed before `stored` is moved into `records`.
    for (const std::string& warning : stored.warnings)
        err << "orbivore: " << file.string() << ": " << warning << ".\n";
    const engine::GameRecords records(std::move(stored));
    // An entry that fails verification is a result, not an error: the listing is still complete,
    // and the exit code tells the caller.
    if (options.leaderboard && options.verifyLeaderboard) {
        return printVerifiedLeaderboard(records, *options.leaderboard, dataFolder / kReplayFolderName,
                                        playback, out, err)
                   ? kExitSuccess
                   : kExitNotVerified;
    }
    if (options.leaderboard) printLeaderboard(records, *options.leaderboard, out);
    if (options.achievements) printAchievements(records, out);
    return kExitSuccess;
}

}  // namespace

int printRecords(const RunOptions& options, const std::filesystem::path& dataFolder,
                 const PlaybackSetup& playback, std::ostream& out, std::ostream& err) {
    engine::Result<int> listed = listRecords(options, dataFolder, playback, out, err);
    if (listed) return listed.value();
    err << "orbivore: " << listed.error() << '\n';
    return kExitFailure;
}

}  // namespace orbivore::app
