#pragma once
// Playing a replay's session again (--replay, --verify, --leaderboard NAME --verify), apart
// from the player's own data: the store starts with the replay's values in memory, the game
// services with its records, the data folder is a scratch folder holding the replay's files,
// and nothing of it is kept. The engine gets the recorded frames and wall-clock readings,
// and the round's end state is seen where the recording saw it.

#include <filesystem>
#include <string>
#include <string_view>

#include "app/front_end.h"
#include "app/game_loader.h"
#include "app/replay/replay.h"
#include "app/run_summary.h"
#include "engine/host/file_log.h"
#include "engine/result.h"

namespace orbivore::app {

struct PlaybackSetup {
    std::filesystem::path contentFolder;
    LibraryOpener openLibrary = openSceneFiles;
    engine::FileLog::Echo logEcho = engine::FileLog::Echo::ToStandardError;
};

struct Playback {
    EndState end;        // what the round ended with this time
    RunSummary summary;  // what --summary prints: the world at the round's end, then the store
};

// Refuses a replay this build cannot play back as it was played: another simulation
// version, or other content than `setup`'s. The message says which and what to do.
engine::Result<void> checkPlayable(const Replay& replay, std::string_view fileName, const Sha256& content);

// Plays the session from its first frame to the round's last: headless, or in the front
// end's open window (ReplayWindowLoop), which it then owns for the playback; the front end
// is plugged into the playback's engine.
engine::Result<Playback> playBack(const Replay& replay, const PlaybackSetup& setup, FrontEnd* frontEnd);

// Whether a replay reproduces its round, in one line.
struct Verdict {
    enum class Kind {
        Reproduced,  // the round ends as recorded
        Differs,     // it plays otherwise: its input or its end state was changed
        Edited,      // its recorded end state does not match the digest written with it
        Refused,     // this build cannot play it back as it was played
        Damaged,     // not a replay, or not one that can be read
    };
    Kind kind = Kind::Damaged;
    std::string message;
    Replay replay;  // as read, when it could be
};
Verdict verifyReplay(std::string_view bytes, std::string_view fileName, const PlaybackSetup& setup,
                     const Sha256& content);

}  // namespace orbivore::app
