/*
 * Turns leaderboard entries into aligned text lines and joins them into one block.
 * leaderboardLines measures the widest score first, then builds each line with calendarDate
 * supplying the last column.
 */
#include "frontend/record_lines.h"

#include <algorithm>
#include <ctime>

namespace orbivore {

std::string calendarDate(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return "no date";  // beyond what the calendar functions reach
    char date[32];
    // The format needs 10 characters and a terminator for a four-digit year, well within the
    // buffer.
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

std::vector<std::string> leaderboardLines(const std::vector<LeaderboardEntry>& entries) {
    std::size_t scoreWidth = 0;
    for (const LeaderboardEntry& entry : entries)
        scoreWidth = std::max(scoreWidth, std::to_string(entry.score).size());
    // The rank and its full stop, then at least two spaces.
    const std::size_t rankWidth = std::to_string(entries.size()).size() + 3;
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        std::string rank = std::to_string(index + 1) + ".";
        const std::string score = std::to_string(entries[index].score);
        // Padding to a common width lines up the scores: with 12 entries rankWidth is 2 + 3 = 5,
        // so "1." gets three spaces and "12." gets two.
        rank.resize(rankWidth, ' ');
        // Shorter scores are padded on the left: beside 430, a score of 95 gets 3 - 2 = 1 space.
        lines.push_back(rank + std::string(scoreWidth - score.size(), ' ') + score + "   " +
                        calendarDate(entries[index].submitted));
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // The break goes in front of a line, so the text has no trailing one, and an empty list
        // gives an empty string.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace orbivore
