#include "app/records_listing.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "engine/content/content_configuration.h"
#include "engine/host/data_folder.h"
#include "engine/online/game_records.h"
#include "engine/store/game_records_database.h"
#include "frontend/record_lines.h"

namespace orbivore::app {

namespace {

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

void printLeaderboard(const engine::GameRecords& records, const std::string& leaderboard, std::ostream& out) {
    const std::vector<LeaderboardEntry> entries = records.top(leaderboard, std::numeric_limits<int>::max());
    out << (entries.empty() ? "No scores yet" : joinLines(leaderboardLines(entries))) << '\n';
}

void printAchievements(const engine::GameRecords& records, std::ostream& out) {
    const std::vector<UnlockedAchievement> unlocked = records.achievements();
    if (unlocked.empty()) {
        out << "None unlocked yet\n";
        return;
    }
    std::size_t nameWidth = 0;
    for (const UnlockedAchievement& achievement : unlocked)
        nameWidth = std::max(nameWidth, achievement.achievement.size());
    for (const UnlockedAchievement& achievement : unlocked)
        out << fmt::format("{:<{}}   {}\n", achievement.achievement, nameWidth,
                           calendarDate(achievement.unlocked));
}

engine::Result<int> listRecords(const RunOptions& options, const std::filesystem::path& dataFolder,
                                std::ostream& out, std::ostream& err) {
    const engine::ContentConfiguration content =
        TRY(engine::readContentConfiguration(options.contentFolder / "config.json"));
    const std::map<std::string, std::string>& leaderboards = content.online.leaderboards;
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
    for (const std::string& warning : stored.warnings)
        err << "orbivore: " << file.string() << ": " << warning << ".\n";
    const engine::GameRecords records(std::move(stored));
    if (options.leaderboard) printLeaderboard(records, *options.leaderboard, out);
    if (options.achievements) printAchievements(records, out);
    return kExitSuccess;
}

}  // namespace

int printRecords(const RunOptions& options, const std::filesystem::path& dataFolder, std::ostream& out,
                 std::ostream& err) {
    engine::Result<int> listed = listRecords(options, dataFolder, out, err);
    if (listed) return listed.value();
    err << "orbivore: " << listed.error() << '\n';
    return kExitFailure;
}

}  // namespace orbivore::app
