#pragma once
// A replay: what one round of the game needs to be played again exactly, and what it
// ended with (docs/replays.md).
//
// A round is one stay in a scene, but it starts from whatever the rounds before it in the
// same session left: the random numbers drawn, the clock, the class-wide values, the store.
// So a replay holds its session from the first frame: the seed, the first scene, the store
// and records the session started with, and every frame's time and input up to the round's
// last frame. The round itself is a range of those frames.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/replay/sha256.h"
#include "engine/input/input_frame.h"
#include "engine/online/house_ads_settings.h"
#include "engine/store/game_records_database.h"
#include "platform/math.h"
#include "platform/prefs.h"

namespace orbivore::app {

// The layout of the file. A reader refuses any other: bump it whenever the bytes change.
inline constexpr std::uint32_t kReplayFormatVersion = 1;
// What the same input does. Bump it whenever the engine or the game code would play a
// recorded input differently: a component's rules, the frame order, physics, random draws,
// the input a frame applies. Replays of another simulation version are refused, as they
// would be played back wrongly. (Content changes are caught by the content digest.)
inline constexpr std::uint32_t kSimulationVersion = 1;

using PreferenceEntry = std::pair<std::string, PreferenceStore::Value>;

struct RecordedAdSettings {
    double fillRate = 1;
    double failureRate = 0;
    double loadDelay = 1.5;
    engine::AdViewer viewer = engine::AdViewer::Nobody;
    friend bool operator==(const RecordedAdSettings&, const RecordedAdSettings&) = default;
};

inline RecordedAdSettings recordedAdSettings(const engine::HouseAdsSettings& settings) {
    return {settings.fillRate, settings.failureRate, settings.loadDelay, settings.viewer};
}

// The content's cards, with the behaviour the replay recorded.
inline engine::HouseAdsSettings playedAdSettings(engine::HouseAdsSettings content,
                                                 const RecordedAdSettings& ads) {
    content.fillRate = ads.fillRate;
    content.failureRate = ads.failureRate;
    content.loadDelay = ads.loadDelay;
    content.viewer = ads.viewer;
    return content;
}

struct ReplayHeader {
    std::uint32_t formatVersion = kReplayFormatVersion;
    std::uint32_t simulationVersion = kSimulationVersion;
    std::string buildVersion;  // the orbivore version that recorded it, for messages
    Sha256 contentDigest{};    // of the content folder it was played with (content_digest.h)
    std::uint64_t seed = 1;
    std::string firstScene;
    Vec2 screenSize{1280, 720};       // at the start; frames say when it changes
    bool fullscreen = false;          // the quality settings' fullscreen at the start
    std::int64_t sessionStartMs = 0;  // wall-clock time of the session's start, ms since 1970 UTC
    // How the house ads behaved (the content's settings with --ads over them): whether an ad
    // fills, fails or pays changes what the rounds do. The cards come from the content.
    RecordedAdSettings ads;
    friend bool operator==(const ReplayHeader&, const ReplayHeader&) = default;
};

// What the session started from, beside the content: the store, the plain files of the data
// folder and the records the game services kept.
struct StartState {
    std::vector<PreferenceEntry> prefs;
    std::vector<std::pair<std::string, std::string>> files;  // name and text
    std::vector<engine::StoredScore> scores;                 // each round's best
    std::vector<engine::StoredAchievement> achievements;
    // Wall-clock readings taken while the first scene loaded, before any frame: ms since
    // the session's start.
    std::vector<std::int64_t> wallClock;
};

struct RecordedFrame {
    float deltaTime = 0;  // unscaled seconds
    engine::InputFrame input;
    std::optional<Vec2> screenSize;  // set when the screen's size changed before this frame
    // The wall-clock readings the game took in this frame (a score submitted, an achievement
    // unlocked), ms since the session's start: a replay gives them back in order.
    std::vector<std::int64_t> wallClock;
};

// A frame and how many times in a row it ran. Only a frame with nothing in it but its
// length runs more than once.
struct FrameRun {
    RecordedFrame frame;
    std::uint64_t count = 1;
};

struct RoundInfo {
    std::uint32_t number = 1;      // its place in the session, from 1
    std::string scene;             // the scene it stayed in
    std::uint64_t firstFrame = 1;  // session frames, from 1
    std::uint64_t lastFrame = 0;
};

// What a round ended with, seen at the end of its last frame, before the scene load that
// ended it. Its digest, kept in the replay, is what a replay must reproduce.
struct EndState {
    std::string scene;
    std::uint64_t frames = 0;  // session frames run
    double gameTime = 0;
    double realTime = 0;
    std::vector<std::string> signals;                          // sorted
    std::vector<std::pair<std::string, std::string>> labels;   // object name and text, in creation order
    std::map<std::string, int> objects;                        // active objects by name
    std::vector<std::pair<std::string, std::int64_t>> scores;  // submitted in the round, in order
    std::vector<std::string> achievements;                     // first unlocked in the round
    std::vector<PreferenceEntry> prefs;                        // sorted by key
    Sha256 world{};  // every active object's name, tag and local position, rotation and scale
    friend bool operator==(const EndState&, const EndState&) = default;
};

struct Replay {
    ReplayHeader header;
    StartState start;
    RoundInfo round;
    std::vector<FrameRun> frames;  // the session's frames 1 to round.lastFrame
    EndState end;
    Sha256 endDigest{};  // of `end` (endStateDigest), taken when the round ended

    std::uint64_t frameCount() const;
};

}  // namespace orbivore::app
