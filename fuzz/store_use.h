#pragma once
// What the game does with a data folder's store file (prefs.db), for the store harnesses:
// --leaderboard (with and without --verify, which checks the replay each entry names) and
// --achievements print its records without writing; the preference store
// opens it (moving a damaged file aside) and the game services open their tables beside it;
// then values are read back, written, and a round of scores and an achievement are kept.
//
// Whatever the file holds, none of it crashes, and each value the store lists reads back
// with its own type.

#include <filesystem>
#include <sstream>
#include <string>
#include <variant>

#include "app/records_listing.h"
#include "engine/host/data_folder.h"
#include "engine/online/offline_game_services.h"
#include "engine/store/sqlite_preference_store.h"
#include "fuzz_support.h"

namespace orbivore::fuzz {

inline void printRecordsOf(const std::filesystem::path& dataFolder) {
    app::RunOptions options;
    options.contentFolder = ORBIVORE_CONTENT_DIR;
    app::PlaybackSetup playback;
    playback.contentFolder = ORBIVORE_CONTENT_DIR;
    playback.logEcho = engine::FileLog::Echo::Silent;
    std::ostringstream out;
    std::ostringstream err;
    options.leaderboard = "TimerHighScore";
    app::printRecords(options, dataFolder, playback, out, err);
    options.verifyLeaderboard = true;
    app::printRecords(options, dataFolder, playback, out, err);
    options.verifyLeaderboard = false;
    options.leaderboard.reset();
    options.achievements = true;
    app::printRecords(options, dataFolder, playback, out, err);
}

inline void readAndWriteValues(const std::filesystem::path& file, Log& log) {
    const std::unique_ptr<engine::SqlitePreferenceStore> store =
        engine::SqlitePreferenceStore::open(file, log);
    for (const auto& [key, value] : store->entries()) {
        require(store->hasKey(key), "a listed key is there", key);
        if (const auto* integer = std::get_if<std::int32_t>(&value))
            require(store->getInt(key, *integer == 0 ? 1 : 0) == *integer, "an integer reads back", key);
        if (const auto* text = std::get_if<std::string>(&value))
            require(store->getString(key, *text + "?") == *text, "a text reads back", key);
        if (const auto* real = std::get_if<float>(&value)) static_cast<void>(store->getFloat(key, 0));
    }
    store->setInt("Coins", 5);
    store->setString("Chosen", "Kelmo");
    store->deleteKey("VetraScore");
    store->save();
}

inline void keepRecords(const std::filesystem::path& file, Log& log) {
    const auto runAtOnce = [](std::function<void()> work) { work(); };
    const std::unique_ptr<engine::OfflineGameServices> services =
        engine::OfflineGameServices::openStored(file, log, runAtOnce, {});
    static_cast<void>(services->topScores("TimerHighScore", 10));
    static_cast<void>(services->unlockedAchievements());
    services->beginRound();
    services->submitScore("TimerHighScore", 10);
    services->submitScore("TimerHighScore", 20);
    services->unlockAchievement("TimerGoodPilot");
    static_cast<void>(services->topScores("TimerHighScore", 10));
}

// The data folder holds the store file to use, and maybe its -wal beside it.
inline void useStoreFolder(const std::filesystem::path& dataFolder) {
    QuietLog log;
    const std::filesystem::path file = dataFolder / engine::kStoreFileName;
    printRecordsOf(dataFolder);
    readAndWriteValues(file, log);
    keepRecords(file, log);
}

}  // namespace orbivore::fuzz
