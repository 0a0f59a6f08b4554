/*
 * Runs the whole program in this process, on small scenes built in code, and compares its exit
 * code, standard output and standard error with what the flags should give. Components in the
 * arena scene write preferences, log a warning, submit scores and react to keys, so that a run
 * leaves something to find in the JSON summary and in the data folder. The fixture gives each test
 * a new data folder that its runs share, which lets a later run read the records or the replay of
 * an earlier one. Library openers passed to the fixture decide which scenes exist, or make opening
 * them fail.
 */
#include "app/runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/store_test_files.h"
#include "engine/world/world.h"
#include "frontend/character_selector_client.h"
#include "platform/application.h"
#include "platform/component.h"
#include "platform/game_services.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/widgets.h"
#include "support/game_run.h"
#include "support/temporary_folder.h"

namespace orbivore::app {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;
using Json = nlohmann::json;

// Lets an input script end a run from inside the game, before any limit on frames is reached.
class QuitOnEscape final : public Component {
protected:
    void onFrame() override {
        if (input().keyDown(keys::Escape)) app().quit();
    }
};

// Shows the frame in which Space went down.
class ShowSpaceFrame final : public Component {
protected:
    void onFrame() override {
        // True in the frame of the press, so the label keeps that frame's number afterwards. If
        // Space is never pressed, the label keeps the text it was built with.
        if (input().keyDown(keys::Space))
            object().component<TextLabel>()->text = std::to_string(time().frameCount());
    }
};

class WritePrefsAndWarn final : public Component {
protected:
    void onStart() override {
        // One value of each kind the store takes, a whole number, a fraction and a text, so the
        // summary has to show all three.
        prefs().setInt("money", 5);
        prefs().setFloat("musicVolume", 0.1f);
        prefs().setString("SelectedPlayer", "orbi");
        log().warning("low fuel");
    }
};

// Plays as a Timer round does: two records and a milestone.
class SubmitsRecords final : public Component {
protected:
    void onStart() override {
        // The lower score goes first and stays below the second, so a board with one line per
        // round has to show 430 and no 120.
        gameServices().submitScore("TimerHighScore", 120);
        gameServices().submitScore("TimerHighScore", 430);
        gameServices().unlockAchievement("TimerGoodPilot");
    }
};

// Builds an object with a text and hands it back, so that the caller can add more components to
// it. By default it is active and carries the tag Untagged, which the summary does not count as a
// signal.
SceneObject& label(engine::World& world, std::string name, std::string text, bool active = true,
                   std::string tag = "Untagged") {
    SceneObject& object = world.createObject(std::move(name), std::move(tag), nullptr, active);
    // The text is moved out inside the callback, so the callback may run just once, and before
    // this function returns.
    world.addComponent<TextLabel>(object, [&](TextLabel& l) { l.text = std::move(text); });
    return object;
}

// The names and tags are chosen for the summary test: two objects called Lives, tags on active and
// on inactive objects, and objects without a label. Changing one of them means changing the
// expected JSON as well.
void arena(engine::World& world) {
    label(world, "Score", "0");
    label(world, "Lives", "3");
    label(world, "Lives", "2", true, "hola");
    label(world, "Hidden", "secret", false, "timesup");  // inactive: in no list
    world.createObject("Finish line", "Finish");
    SceneObject& rules = world.createObject("Rules");
    world.addComponent<QuitOnEscape>(rules);
    world.addComponent<WritePrefsAndWarn>(rules);
    world.addComponent<SubmitsRecords>(rules);
    // Needs the label that label() has just added, because ShowSpaceFrame writes to it without
    // checking that it is there.
    world.addComponent<ShowSpaceFrame>(label(world, "SpaceFrame", "none"));
}

LibraryOpener codeScenes() {
    return [](const std::filesystem::path&,
              engine::SceneFiles::Context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
        auto library = std::make_unique<engine::CodeSceneLibrary>();
        // Added first, which makes it the scene a run starts in when --scene is left out. The
        // error for an unknown scene lists the two names in this order too.
        library->add("arena", arena);
        library->add("menu", [](engine::World& world) { label(world, "Title", "Orbivore"); });
        return std::unique_ptr<engine::SceneLibrary>(std::move(library));
    };
}

// Two skin clients: one shows a look, one has hidden them all.
LibraryOpener lookScenes() {
    return [](const std::filesystem::path&,
              engine::SceneFiles::Context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
        auto library = std::make_unique<engine::CodeSceneLibrary>();
        library->add("looks", [](engine::World& world) {
            // Of the two looks under Skins, Glacier is inactive and Ember active, so Ember is the
            // one shown. Bare has an inactive look and no other, which has to come out as null and
            // not as a missing entry.
            SceneObject& skins = world.createObject("Skins");
            world.createObject("Glacier", "Untagged", &skins, false);
            world.createObject("Ember", "Untagged", &skins);
            world.addComponent<CharacterSelectorClient>(skins);
            SceneObject& bare = world.createObject("Bare");
            world.createObject("Glacier", "Untagged", &bare, false);
            world.addComponent<CharacterSelectorClient>(bare);
        });
        return std::unique_ptr<engine::SceneLibrary>(std::move(library));
    };
}

struct RunResult : orbivore::testing::GameRun {
    // Parses the output anew on each call and throws when it is not JSON, as after a failed run.
    // Tests therefore check the exit code first where they can.
    Json summary() const { return Json::parse(out); }
};

class RunnerTest : public ::testing::Test {
protected:
    // Every call uses the same data folder, so preferences, scores and recordings carry over
    // between the runs of one test. The default opener is made anew for each call.
    RunResult runWith(std::vector<std::string> flags, LibraryOpener opener = codeScenes()) {
        std::vector<std::string> arguments = {"orbivore", "--data-dir", data.path().string()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        RunEnvironment environment;
        environment.openLibrary = std::move(opener);
        environment.logEcho = engine::FileLog::Echo::Silent;
        return {orbivore::testing::runGame(arguments, environment)};
    }
    // Writes into the data folder and replaces a file of the same name. The stream is closed
    // before the path is returned, so a run can read the file at once.
    std::string file(const std::string& name, const std::string& text) {
        const std::filesystem::path path = data.path() / name;
        std::ofstream(path) << text;
        return path.string();
    }

    orbivore::testing::TemporaryFolder data;
};

TEST_F(RunnerTest, TheSummaryListsWhatTheSceneEndedWith) {
    const RunResult result = runWith({"--headless", "--frames", "10", "--summary"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Json summary = result.summary();

    EXPECT_EQ(summary["scene"], "arena");  // the first of the build list
    EXPECT_EQ(summary["frames"], 10);
    // The time is a sum of ten steps, each a rounded sixtieth of a second, hence the small
    // tolerance around 0.1667.
    EXPECT_NEAR(summary["gameTime"].get<double>(), 10.0 / 60, 1e-6);
    EXPECT_NEAR(summary["realTime"].get<double>(), 10.0 / 60, 1e-6);
    // These are the tags of active objects. Finish comes first although its object is created
    // after the one tagged hola, so the list does not follow creation; timesup is missing because
    // its object is inactive.
    EXPECT_EQ(summary["signals"], Json({"Finish", "hola"}));
    // A name used once gives a text, and a name used twice gives an array in the order of
    // creation. Hidden is left out as inactive.
    EXPECT_EQ(summary["labels"], Json::parse(R"({"Score": "0", "Lives": ["3", "2"], "SpaceFrame": "none"})"));
    // Counts active objects by name, with or without a label, so Finish line and Rules appear here
    // and not among the labels.
    EXPECT_EQ(summary["objects"],
              Json::parse(R"({"Score": 1, "Lives": 2, "Finish line": 1, "Rules": 1, "SpaceFrame": 1})"));
    EXPECT_EQ(summary["sceneLoads"], Json({"arena"}));
    // The volume was stored as the float 0.1f, which is about 0.1000000015 when widened. The
    // summary has to print the short form for this to equal 0.1.
    EXPECT_EQ(summary["prefs"], Json::parse(R"({"money": 5, "musicVolume": 0.1, "SelectedPlayer": "orbi"})"));
    EXPECT_EQ(summary["warnings"], Json({"low fuel"}));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.db"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "orbivore.log"));
}

TEST_F(RunnerTest, TheSummaryNamesTheLookEachSkinClientShows) {
    const RunResult result = runWith({"--headless", "--frames", "2", "--summary"}, lookScenes());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.summary()["looks"], Json::parse(R"({"Skins": "Ember", "Bare": null})"));
}

TEST_F(RunnerTest, TheSameCommandGivesTheSameSummaryWhateverTheDataFolder) {
    const RunResult first = runWith({"--headless", "--frames", "30", "--seed", "7", "--summary"});
    orbivore::testing::TemporaryFolder other;
    std::ostringstream out, err;
    RunEnvironment environment;
    environment.openLibrary = codeScenes();
    environment.logEcho = engine::FileLog::Echo::Silent;
    // Written out by hand because runWith is tied to the fixture's folder. The flags that matter
    // are the same, with the data folder as the one difference.
    const std::vector<std::string> arguments = {"orbivore",   "--data-dir", other.path().string(),
                                                "--headless", "--frames",   "30",
                                                "--seed",     "7",          "--summary"};
    ASSERT_EQ(run(arguments, environment, out, err), 0) << err.str();
    // Compared as text, so a path or a time of day in the summary would show up here.
    EXPECT_EQ(out.str(), first.out);
}

TEST_F(RunnerTest, ScriptedInputReachesTheGameAndARecordingReplaysTheRun) {
    // Mixes the two ways to give a time and a key. At 60 frames per second 0.05 seconds is frame
    // 3, and code 32 is the space bar; the other lines name their frame, and the last one its key.
    const std::string script = file("input.txt",
                                    "# Space in frame 3, a stray click, then quit in frame 5\n"
                                    "0.05 key down 32\n"
                                    "@4   click Nobody\n"
                                    "@5   key down Escape\n");
    const std::string recording = (data.path() / "recorded.orbivore-replay").string();
    const RunResult played = runWith({"--headless", "--input", script, "--record", recording, "--summary"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const Json summary = played.summary();
    EXPECT_EQ(summary["frames"], 5);  // quitting ends the run
    EXPECT_EQ(summary["labels"]["SpaceFrame"], "3");
    // dump() turns the text back into JSON, where a quote is written with a backslash, so the
    // expected text has to contain those backslashes.
    EXPECT_THAT(summary["warnings"].dump(),
                HasSubstr("Click on \\\"Nobody\\\": no active object has that name."));

    const RunResult replayed = runWith({"--headless", "--replay", recording, "--summary"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    // Covers the warnings as well: the click that found no object has to be replayed and to fail
    // again in the same way.
    EXPECT_EQ(replayed.summary(), summary);
}

TEST_F(RunnerTest, AHeadlessRunWithoutFramesStopsAfterSixtySecondsOrAtTheScriptsLastEvent) {
    // 60 seconds at 5 frames per second are 300 frames; the low rate keeps the test short.
    EXPECT_EQ(runWith({"--headless", "--fps", "5", "--summary"}).summary()["frames"], 300);
    const std::string late = file("late.txt", "@400 key down 32\n");
    // Frame 400 lies beyond those 300, so the run goes on until the event has been played.
    EXPECT_EQ(runWith({"--headless", "--fps", "5", "--input", late, "--summary"}).summary()["frames"], 400);
}

TEST_F(RunnerTest, AScriptWhoseLastEventLiesFarAwayStopsAtTheLongestRunWithAWarningNamingIt) {
    // The largest number 64 bits can hold, and a time in seconds far past any run. Neither may
    // wrap around to a small frame count on the way to the limit.
    for (const char* lastEvent : {"@18446744073709551615 key down 32\n", "1e12 key down 32\n"}) {
        const std::string far = file("far.txt", lastEvent);
        const RunResult result = runWith({"--headless", "--fps", "1", "--input", far, "--summary"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // 60 minutes of 60 seconds at 1 frame per second.
        EXPECT_EQ(result.summary()["frames"], 3600) << "an hour of frames at 1 frame per second";
        ASSERT_EQ(result.summary()["warnings"].size(), 2u) << lastEvent;  // and the arena's own
        // Comes first in the list, ahead of the warning the arena logs as it starts.
        EXPECT_THAT(result.summary()["warnings"][0].get<std::string>(),
                    AllOf(HasSubstr(far), HasSubstr("longest headless run without --frames (60 minutes: 3600 "
                                                    "frames at 1 frames per second)")));
    }
    const std::string far = file("far.txt", "@18446744073709551615 key down 32\n");
    // 3700 lies above the limit of 3600, which holds only for runs that leave out --frames.
    EXPECT_EQ(runWith({"--headless", "--fps", "1", "--frames", "3700", "--input", far, "--summary"})
                  .summary()["frames"],
              3700)
        << "--frames goes further";
}

TEST_F(RunnerTest, EventsPastTheLastFrameAreReportedAsNotPlayed) {
    // Frame 40 lies past the 20 that --frames allows, and here the flag wins over the script: the
    // event is dropped with a warning and the run still succeeds.
    const std::string late = file("late.txt", "@40 key down 32\n");
    const RunResult result = runWith({"--headless", "--frames", "20", "--input", late, "--summary"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.summary()["warnings"].dump(), HasSubstr("events after frame 20 were not played"));
}

struct FailingRun {
    std::vector<std::string> flags;
    std::string message;
};

TEST_F(RunnerTest, BadRunsEndWithOneClearLineAndExitCodeTwo) {
    const std::string bad = file("bad.txt", "1.0 key down 32\n2.0 kick ball\n");
    const FailingRun cases[] = {
        {{"--bogus"},
         "orbivore: The following argument was not expected: --bogus. Run orbivore --help for the flags.\n"},
        {{"--headless", "--fps", "0"},
         "orbivore: --fps must be more than 0 and at most 1000 (got 0); try --fps 60.\n"},
        {{"--headless", "--seed", "-1"},
         "orbivore: --seed needs a whole number from 0 to 18446744073709551615 (got \"-1\").\n"},
        {{"--headless", "--scene", "Arena"},
         "orbivore: there is no scene \"Arena\" in the build list; the scenes are: arena, menu. Pick one "
         "with "
         "--scene NAME (names are case-sensitive).\n"},
        {{"--headless", "--input", bad},
         "orbivore: " + bad +
             ":2: \"kick\" is not an event; use pointer, key, button, axis, click, click-at or "
             "frame-time.\n"},
        {{"--headless", "--window", "big"},
         "orbivore: --window needs a size like 1280x720, at least 160x120 (got \"big\").\n"},
        {{"--headless", "--frames", "5", "--screenshot", "shot.png"},
         "orbivore: --screenshot draws in a window; leave out --headless.\n"},
        {{"--screenshot", "shot.png"}, "orbivore: --screenshot needs --frames N: the frame to save.\n"},
        {{"--leaderboard", "TimerHighScore", "--achievements"},
         "orbivore: --leaderboard and --achievements print one list each; give one of them.\n"},
    };
    for (const FailingRun& failing : cases) {
        const RunResult result = runWith(failing.flags);
        EXPECT_EQ(result.exitCode, 2) << failing.message;
        // Compared in full, so each case also fixes that a single line is printed and how it ends.
        EXPECT_EQ(result.err, failing.message);
        // Nothing may reach standard output, so a program that reads the summary there never gets
        // half of one.
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(RunnerTest, ContentThatCannotBeOpenedStopsTheRunWithItsMessage) {
    // Stands for content that fails to load: the opener returns an error where the others return a
    // library.
    const LibraryOpener broken =
        [](const std::filesystem::path&,
           engine::SceneFiles::Context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
        return engine::Error{"scenes/arena.json: object \"Score\": unknown component \"Lable\"."};
    };
    const RunResult result = runWith({"--headless", "--summary"}, broken);
    EXPECT_EQ(result.exitCode, 2);
    // The opener's message is passed on unchanged, with the program's name in front and a line end
    // behind.
    EXPECT_EQ(result.err, "orbivore: scenes/arena.json: object \"Score\": unknown component \"Lable\".\n");
    EXPECT_EQ(result.out, "");
}

TEST_F(RunnerTest, TheRecordFlagsPrintWhatEarlierRunsKeptWithoutStartingAScene) {
    // Has to come before the runs below, while the folder is still empty: a board with no scores
    // is a normal answer and not an error.
    EXPECT_EQ(runWith({"--leaderboard", "TimerHighScore"}).out, "No scores yet\n");
    EXPECT_EQ(runWith({"--achievements"}).out, "None unlocked yet\n");
    EXPECT_TRUE(std::filesystem::is_empty(data.path())) << "printing records writes nothing";

    // Two separate runs of one frame each. The arena submits its scores on start, so one frame is
    // enough to leave records.
    ASSERT_EQ(runWith({"--headless", "--frames", "1"}).exitCode, 0);
    ASSERT_EQ(runWith({"--headless", "--frames", "1"}).exitCode, 0);
    // Taken once the runs are over and compared at the end, to show that printing the lists
    // changes no file.
    const auto before = orbivore::testing::folderContents(data.path());
    // Matches the shape of a date, since the day depends on when the test runs.
    const std::string date = "[0-9]{4}-[0-9]{2}-[0-9]{2}";
    const RunResult timer = runWith({"--leaderboard", "TimerHighScore"});
    EXPECT_EQ(timer.exitCode, 0);
    // Each run was one stay in the scene: one round, listed once with its best score.
    EXPECT_THAT(timer.out, MatchesRegex("1\\.  430   " + date + "\n2\\.  430   " + date + "\n"));
    EXPECT_EQ(timer.err, "");
    const RunResult achievements = runWith({"--achievements"});
    EXPECT_EQ(achievements.exitCode, 0);
    EXPECT_THAT(achievements.out, MatchesRegex("TimerGoodPilot   " + date + "\n"));
    // A known board that nobody has scored on, unlike the unknown name in the next test, which is
    // an error.
    EXPECT_EQ(runWith({"--leaderboard", "RelaxHighScore"}).out, "No scores yet\n");
    EXPECT_EQ(orbivore::testing::folderContents(data.path()), before);
}

TEST_F(RunnerTest, AnUnknownLeaderboardExitsWithOneAndNamesTheKnownOnes) {
    const RunResult result = runWith({"--leaderboard", "timerhighscore"});
    // The command is well formed but the name is not found, which gives 1, while a bad flag gives
    // 2.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "orbivore: there is no leaderboard \"timerhighscore\"; the leaderboards are: RelaxHighScore, "
              "TimerHighScore. Pick one with --leaderboard NAME (names are case-sensitive).\n");
    EXPECT_EQ(result.out, "");
}

TEST_F(RunnerTest, HelpAndVersionPrintOnStandardOutput) {
    const RunResult version = runWith({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.out, StartsWith("orbivore "));
    const RunResult help = runWith({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // A few lines are looked for instead of the whole text, so the help can be reworded without
    // breaking the test.
    EXPECT_THAT(help.out, HasSubstr("--input FILE"));
    EXPECT_THAT(help.out, HasSubstr("4.0   click pausebutton"));
    EXPECT_THAT(help.out, HasSubstr("--leaderboard NAME"));
    EXPECT_THAT(help.out, HasSubstr("--achievements"));
}

}  // namespace
}  // namespace orbivore::app
