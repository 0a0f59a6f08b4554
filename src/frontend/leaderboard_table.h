#pragma once
// The best scores of one of this machine's leaderboards, written into a text label when the
// screen opens: "1.  430   2026-12-24", one line per score, or "No scores yet".

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class TextLabel;

class LeaderboardTable : public Component {
public:
    std::string leaderboard;  // its logical name, as the game submits to it: "TimerHighScore"
    int rows = 10;            // how many of the best scores to show
    ComponentRef<TextLabel> label;

    static void describe(Schema<LeaderboardTable>& schema);

protected:
    void onStart() override;
};

}  // namespace orbivore
