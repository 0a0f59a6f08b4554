/*
 * Writes a leaderboard into a label once, in the start step, so later scores do not appear until
 * the component starts again. The label and the row count are checked before the scores are
 * fetched.
 */
#include "frontend/leaderboard_table.h"

#include "frontend/record_lines.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/schema.h"
#include "platform/widgets.h"

namespace orbivore {

namespace {

constexpr int kDefaultRows = 10;

}  // namespace

void LeaderboardTable::describe(Schema<LeaderboardTable>& schema) {
    schema.field("leaderboard", &LeaderboardTable::leaderboard)
        .field("rows", &LeaderboardTable::rows)
        .field("label", &LeaderboardTable::label);
}

void LeaderboardTable::onStart() {
    if (!label) {
        log().warning("LeaderboardTable on \"" + object().name() +
                      "\" has no label to write to; set its label to an object with a TextLabel.");
        return;
    }
    // A local copy keeps the configured field unchanged, so the warning can quote it: rows = 0
    // warns and asks for 10 scores, rows = 3 asks for 3.
    int shown = rows;
    if (shown < 1) {
        log().warning("LeaderboardTable on \"" + object().name() + "\" was given rows " +
                      std::to_string(rows) + "; give 1 or more. It shows " + std::to_string(kDefaultRows) +
                      ".");
        shown = kDefaultRows;
    }
    const std::vector<LeaderboardEntry> entries = gameServices().topScores(leaderboard, shown);
    label->text = entries.empty() ? "No scores yet" : joinLines(leaderboardLines(entries));
}

}  // namespace orbivore
