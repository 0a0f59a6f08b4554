// A session of several rounds, in scenes built in code: each round's replay holds the
// session up to its end and reproduces that round alone, and its leaderboard entry names it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/replay_format.h"
#include "app/runner.h"
#include "engine/world/scene_library.h"
#include "engine/world/world.h"
#include "platform/component.h"
#include "platform/game_services.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "support/temporary_folder.h"

namespace orbivore::app {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// Draws a random number every frame, so every round depends on the frames before it, and
// scores what Space presses and the draws add up to. Loads `next` after `frames` frames.
class Rounds final : public Component {
public:
    std::string next;
    // The load happens on the frame whose count equals this number. With 0 it would never happen,
    // because the count is already 1 at the first comparison.
    int frames = 0;

protected:
    void onFrame() override {
        // Drawn before the key is looked at, in frames with and without a press, so a press never
        // changes how many numbers a round takes from the random sequence.
        total_ += random().rangeInt(0, 10);
        if (input().keyDown(keys::Space)) {
            total_ += 1000;
            gameServices().submitScore("TimerHighScore", total_);
        }
        // Comes after the draw and the press, so the label shows the total of this same frame. The
        // label is used without a check: the object must carry a TextLabel.
        object().component<TextLabel>()->text = std::to_string(total_);
        // Equality makes the load happen once per component: with frames at 3 it fires in the
        // third call, and a fourth would compare 4 with 3.
        if (++ran_ == frames) scene().load(next);
    }

private:
    // Begins at 0 in every round, since roundsScene adds a new Rounds each time a scene is built.
    // What one round hands to the next is the state of the random sequence.
    int total_ = 0;
    int ran_ = 0;
};

void roundsScene(engine::World& world, std::string next, int frames) {
    SceneObject& object = world.createObject("Rounds");
    world.addComponent<TextLabel>(object);
    // The callback captures by reference, so it has to run before roundsScene returns. It fills in
    // the fields before the first frame compares ran_ with frames.
    world.addComponent<Rounds>(object, [&](Rounds& rounds) {
        rounds.next = next;
        rounds.frames = frames;
    });
}

// Ignores the content path and the context and builds the library in code. With no --scene flag a
// session starts in menu, added first; menu leads to play after 3 frames, and play loads itself
// again after every 7.
LibraryOpener roundScenes() {
    return [](const std::filesystem::path&,
              engine::SceneFiles::Context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
        auto library = std::make_unique<engine::CodeSceneLibrary>();
        library->add("menu", [](engine::World& world) { roundsScene(world, "play", 3); });
        library->add("play", [](engine::World& world) { roundsScene(world, "play", 7); });
        // Converted to a pointer to the base class first, which is the type the Result holds.
        return std::unique_ptr<engine::SceneLibrary>(std::move(library));
    };
}

// Each test gets a fixture of its own, and with it an empty data folder. The runs inside one test
// share that folder, so a later run finds the replays and scores an earlier one left there.
class ReplayRounds : public ::testing::Test {
protected:
    struct Result {
        int exitCode = 0;
        std::string out, err;
    };
    // Runs the whole program in this process, with its two output streams caught in strings. The
    // flags follow --data-dir, and the environment is built anew for each run.
    Result run(std::vector<std::string> flags) {
        std::vector<std::string> arguments = {"orbivore", "--data-dir", data.path().string()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        RunEnvironment environment;
        environment.openLibrary = roundScenes();
        environment.logEcho = engine::FileLog::Echo::Silent;
        std::ostringstream out, err;
        Result result;
        result.exitCode = app::run(arguments, environment, out, err);
        result.out = out.str();
        result.err = err.str();
        return result;
    }
    std::vector<std::string> replays() const {
        std::vector<std::string> names;
        // Throws when the replays folder does not exist, so call this after a run that recorded
        // something.
        for (const auto& entry : std::filesystem::directory_iterator(data.path() / "replays"))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order. Round numbers are padded with zeros, so
        // names that begin alike sort in the order of their rounds: r00002 comes before r00010.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string replayPath(const std::string& name) const {
        return (data.path() / "replays" / name).string();
    }

    orbivore::testing::TemporaryFolder data;
};

TEST_F(ReplayRounds, EveryRoundOfASessionLeavesAReplayThatReproducesIt) {
    const std::string script = (data.path() / "space.txt").string();
    // The unnamed stream is closed at the end of the statement, so the script is complete on disk
    // before the run reads it. Space goes up again in frame 5, which makes frame 13 a new press.
    std::ofstream(script) << "@5 key down Space\n@5 key up Space\n@13 key down Space\n";
    // 15 frames are 3 of menu, 7 of play and 5 of a second play. That last round is cut off by the
    // end of the run and must leave a replay all the same.
    ASSERT_EQ(run({"--headless", "--frames", "15", "--input", script}).exitCode, 0);

    // menu: frames 1-3; play: 4-10 (Space in frame 5); play again: 11-15 (Space in 13).
    const std::vector<std::string> names = replays();
    // Stops the test here on a wrong count, because the lines below index three names and the loop
    // reads one expected text per name.
    ASSERT_EQ(names.size(), 3u);
    // Only the end of the name is compared, as what precedes the round number is not fixed here.
    // The menu sees no Space press, so its name lacks the scored mark.
    EXPECT_THAT(names[0], EndsWith("-r00001-menu.orbivore-replay"));
    EXPECT_THAT(names[1], EndsWith("-r00002-play-scored.orbivore-replay"));
    EXPECT_THAT(names[2], EndsWith("-r00003-play-scored.orbivore-replay"));
    // The third round ends at frame 15, where the run stopped, and not at frame 17, where its 7
    // frames would have been over.
    const std::string rounds[] = {"round 1 (menu, frames 1 to 3), no score submitted",
                                  "round 2 (play, frames 4 to 10): TimerHighScore",
                                  "round 3 (play, frames 11 to 15): TimerHighScore"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Result verified = run({"--verify", replayPath(names[i])});
        EXPECT_EQ(verified.exitCode, 0) << verified.out << verified.err;
        EXPECT_THAT(verified.out, HasSubstr("reproduces " + rounds[i]));
    }

    // The second round ended with a scene load: played back, it ends before it.
    const Result second = run({"--headless", "--replay", replayPath(names[1]), "--summary"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // 10 frames and not 7: the playback begins with the 3 menu frames, whose draws decide which
    // random numbers play gets.
    EXPECT_THAT(second.out, HasSubstr("\"frames\": 10"));
    EXPECT_THAT(second.out, HasSubstr("\"sceneLoads\": [\n    \"menu\",\n    \"play\"\n  ]"));

    const Result listed = run({"--leaderboard", "TimerHighScore", "--verify"});
    EXPECT_EQ(listed.exitCode, 0) << listed.out << listed.err;
    // Both scored rounds have an entry of their own, each matched to its own file. The menu round
    // submitted nothing and so has none to check.
    EXPECT_THAT(listed.out, HasSubstr("verified       " + names[1]));
    EXPECT_THAT(listed.out, HasSubstr("verified       " + names[2]));
}

TEST_F(ReplayRounds, RecordWritesTheReplayOfTheWholeRun) {
    const std::string recording = (data.path() / "run.orbivore-replay").string();
    // 12 frames take in the loads after frames 3 and 10, so the recording spans three rounds, the
    // last of them 2 frames long.
    const Result played = run({"--headless", "--frames", "12", "--record", recording, "--summary"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const Result again = run({"--headless", "--replay", recording, "--summary"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The label in the summary shows the running total, so equal text means that the draws of the
    // last round came out the same.
    EXPECT_EQ(again.out, played.out);
}

struct ReplayFlagCase {
    std::vector<std::string> flags;
    int exitCode;
    std::string message;
};

TEST_F(ReplayRounds, BadReplayFlagsAndFilesEndWithOneClearLine) {
    const std::string notAReplay = (data.path() / "notes.txt").string();
    // A line in the style of an input script: readable text, but without the first line a replay
    // must have.
    std::ofstream(notAReplay) << "0.5 pointer 1 2\n";
    // The files x and y are never created. The expected messages speak of the flags, so a bad
    // combination has to be found before a file is opened.
    const ReplayFlagCase cases[] = {
        {{"--verify"},
         2,
         "orbivore: --verify needs a replay file, or --leaderboard NAME to verify its entries.\n"},
        {{"--replay", "x", "--seed", "3"},
         2,
         "orbivore: --replay plays what the replay recorded; leave out --seed.\n"},
        {{"--verify", "x", "--autoplay"},
         2,
         "orbivore: --verify plays what the replay recorded; leave out --autoplay.\n"},
        {{"--replay", "x", "--verify", "y"},
         2,
         "orbivore: --replay plays a replay back and --verify checks one; give one of them.\n"},
        {{"--headless", "--replay", (data.path() / "none").string()},
         2,
         "orbivore: cannot read the replay \"" + (data.path() / "none").string() +
             "\": there is no such file, or it cannot be opened. Check the path; the game keeps its replays "
             "in "
             "the data folder's replays/.\n"},
        {{"--headless", "--replay", notAReplay},
         2,
         "orbivore: " + notAReplay +
             " is not a replay of this game: it does not start with \"ORBIVORE REPLAY\".\n"},
    };
    for (const ReplayFlagCase& failing : cases) {
        const Result result = run(failing.flags);
        EXPECT_EQ(result.exitCode, failing.exitCode) << failing.message;
        // The whole of standard error is compared, so an extra line or a missing line end fails
        // the case too.
        EXPECT_EQ(result.err, failing.message);
    }
    // The same file through --verify is a failed check and not a bad command: exit code 1 in place
    // of 2, and the sentence goes to standard output without the program's name in front.
    const Result verified = run({"--verify", notAReplay});
    EXPECT_EQ(verified.exitCode, 1);
    EXPECT_EQ(verified.out,
              notAReplay + " is not a replay of this game: it does not start with \"ORBIVORE REPLAY\".\n");
}

}  // namespace
}  // namespace orbivore::app
