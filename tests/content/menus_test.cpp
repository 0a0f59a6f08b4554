// The menus in the real content: the game opens on the main menu, a round started there
// ends back in it and its score shows on the records screen, the records reset, the volume
// sliders keep their place on disk, and the menus' music runs on across the menus.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_loader.h"
#include "app/runner.h"
#include "engine/host/file_log.h"
#include "engine/interface/slider_track.h"
#include "engine/online/ad_overlay.h"
#include "engine/rendering/draw_view.h"
#include "engine/store/sqlite_preference_store.h"
#include "platform/render.h"
#include "platform/widgets.h"
#include "support/content_engine.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using Json = nlohmann::json;
using testing::ContentEngine;
using testing::TemporaryFolder;

// The game run from the command line, as a player's launcher would run it.
Json runGame(std::vector<std::string> arguments) {
    // The program name goes first, as in argv, and --summary last; the summary is the JSON that
    // run writes to out.
    arguments.insert(arguments.begin(), "orbivore");
    arguments.push_back("--summary");
    app::RunEnvironment environment;
    environment.logEcho = engine::FileLog::Echo::Silent;
    std::ostringstream out, err;
    const int exitCode = app::run(arguments, environment, out, err);
    EXPECT_EQ(exitCode, 0) << err.str();
    // Output is parsed only after a successful exit; a failed run has already been reported with
    // its error text and gives an empty object.
    return exitCode == 0 ? Json::parse(out.str()) : Json::object();
}

// Clicks at the middle of the named object on the screen instead of pressing it by name, so a
// panel lying over it takes the click, as it would from a player. The assertion leaves only this
// helper; the calling test goes on.
void click(ContentEngine& game, std::string_view name) {
    const std::optional<Vec2> at = game.screenCentre(name);
    ASSERT_TRUE(at) << "no active \"" << name << "\" on the screen";
    game.clickAt(*at);
}

TEST(MainMenu, TheGameOpensOnIt) {
    // A new folder means no stored preferences or records from another run can change what the
    // menu shows.
    TemporaryFolder data;
    const Json summary = runGame({"--headless", "--frames", "60", "--data-dir", data.path().string()});
    EXPECT_EQ(summary["scene"], "firstscene");
    EXPECT_EQ(summary["sceneLoads"], Json::array({"firstscene"}));
    EXPECT_EQ(summary["labels"]["Title"], "ORBIVORE");
    EXPECT_EQ(summary["warnings"], Json::array());
}

// Each button to a scene works once its scene is built, and says it is coming until then.
TEST(MainMenu, EveryButtonToAMissingSceneSaysItIsComing) {
    ContentEngine game;
    ASSERT_EQ(game.error(), "");
    ASSERT_TRUE(game.engine().start("firstscene"));
    game.frames(2);
    const struct {
        const char* button;
        const char* label;
        const char* scene;
        const char* caption;
    } buttons[] = {{"TimerButton", "TimerLabel", "timer2", "PLAY TIMER"},
                   {"RelaxButton", "RelaxLabel", "relax", "PLAY RELAX"},
                   {"BattleButton", "BattleLabel", "Level1", "PLAY BATTLE"},
                   {"RecordsButton", "RecordsLabel", "settings", "RECORDS & SETTINGS"},
                   {"SkinsButton", "SkinsLabel", "shop", "SKINS"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        // The build list decides which half of the rule applies, so the test holds both before and
        // after a scene is built.
        const bool built = game.world().inBuildList(b.scene);
        ASSERT_TRUE(game.named(b.button));
        // A button whose scene is not in the build list must refuse presses as well as carry the
        // other caption.
        EXPECT_EQ(game.named(b.button)->component<Button>()->interactable, built);
        const std::string caption = game.label(b.label);
        if (built)
            EXPECT_EQ(caption, b.caption);
        else
            EXPECT_NE(caption.find("COMING SOON"), std::string::npos) << caption;
    }
    EXPECT_EQ(game.log().count(LogLevel::Error), 0);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one starting at x = 10 pass.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Edges count as inside here, so a part may touch the border of the whole or fill it exactly.
bool inside(const ScreenRect& part, const ScreenRect& whole) {
    return part.min.x >= whole.min.x && part.max.x <= whole.max.x && part.min.y >= whole.min.y &&
           part.max.y <= whole.max.y;
}

// Read by a player at the smallest screen, the default window and a large one, with the
// banner up: every element on the screen, buttons at least 44 pixels high, no two texts or
// buttons over each other or under the banner, the sound button's speaker beside its words
// rather than under them, and the idling orb between the tagline and the buttons.
TEST(MainMenu, IsLaidOutWithNothingOverlappingAt800x600At1280x720AndAt1920x1080) {
    const char* parts[] = {"Title",        "Tagline",       "TimerButton", "RelaxButton",
                           "BattleButton", "RecordsButton", "SkinsButton", "ExtrasButton",
                           "SoundButton",  "QuitButton",    "Hint"};
    for (const Vec2 screen : {Vec2(800, 600), Vec2(1280, 720), Vec2(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)));
        // Every ad request is filled and none fails, because the layout is judged with the banner
        // up and the test requires exactly one overlay.
        ContentEngine game(7, [](engine::HouseAdsSettings& ads) {
            ads.fillRate = 1;
            ads.failureRate = 0;
        });
        // Set before the scene starts, so the menu is built for this size from its first frame.
        game.engine().rendering().setScreenSize(screen);
        ASSERT_TRUE(game.engine().start("firstscene"));
        game.seconds(3);
        // A missing part is reported by name and gives an empty rectangle, so the remaining parts
        // are still checked.
        auto rectOf = [&](const char* name) {
            const ObjectRef part = game.named(name);
            EXPECT_TRUE(part) << name;
            return part ? part->component<RectTransform>()->screenRect() : ScreenRect{};
        };

        std::vector<std::pair<std::string, ScreenRect>> placed;
        for (const char* name : parts)
            placed.emplace_back(name, rectOf(name));
        const engine::DrawView& view = game.engine().drawView();
        ASSERT_EQ(view.adOverlays().size(), 1u) << "the menu's banner";
        ASSERT_EQ(view.adOverlays()[0].kind, engine::AdOverlayKind::Banner);
        // The banner joins the parts in one list, so the same loop also tests each part against
        // it.
        placed.emplace_back("the banner", view.adOverlays()[0].rect);
        // Starting j after i takes each pair once and spares a rectangle the test against itself:
        // 11 parts and the banner make 66 pairs.
        for (std::size_t i = 0; i < placed.size(); ++i)
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(overlap(placed[i].second, placed[j].second))
                    << placed[i].first << " and " << placed[j].first;

        const ScreenRect whole{{0, 0}, screen};
        // This goes through all the elements being drawn, not only the named parts above, so a new
        // element is held to the screen's edges and, if it is a button, to the minimum height.
        for (const engine::InterfaceElement& element : view.interfaceElements()) {
            EXPECT_TRUE(inside(element.rect, whole)) << element.object->name();
            if (element.button) {
                EXPECT_GE(element.rect.max.y - element.rect.min.y, 44) << element.object->name();
            }
        }

        const ScreenRect button = rectOf("SoundButton");
        const ScreenRect icon = rectOf("SoundIcon");
        const ScreenRect words = rectOf("SoundLabel");
        EXPECT_TRUE(inside(icon, button));
        EXPECT_TRUE(inside(words, button));
        // At least 4 pixels must separate them: an icon ending at x = 100 needs words starting at
        // 104 or later.
        EXPECT_GE(words.min.x - icon.max.x, 4) << "the words begin right of the speaker";
        EXPECT_GE(icon.max.y - icon.min.y, 24) << "a speaker big enough to read";

        const Bounds orb = game.named("Orb")->component<Sprite>()->bounds();
        const Camera& camera = *game.engine().rendering().mainCamera();
        // The orb lives in world units and the menu in pixels, so the camera converts its bounds
        // before they are compared. Screen heights grow upward, which makes the maximum corner the
        // top.
        const float top = camera.worldToScreen(orb.max).y;
        const float bottom = camera.worldToScreen(orb.min).y;
        EXPECT_LE(top, rectOf("Tagline").min.y) << "the orb stays below the tagline";
        // The minimum corner must reach no lower than the panel's upper edge.
        EXPECT_GE(bottom, rectOf("MenuPanel").max.y) << "and above the buttons' panel";
    }
}

// The Timer button, a whole autoplayed round, the end-of-round menu's main-menu button and
// the records screen. A run stopped just before leaving the round shows the round's score;
// the same seed and input give the same round, so the full run must show that score.
TEST(MainMenu, ARoundStartedThereEndsBackThereAndTheRecordsScreenShowsItsScore) {
    TemporaryFolder data;
    // The script sits in its own folder, apart from the data folders of the runs, so both runs
    // read the same file.
    const std::filesystem::path script = data.path() / "menus.txt";
    // Each line gives a frame after the @, then the click to make at that frame; the text after #
    // is a note.
    std::ofstream(script) << "@30 click TimerButton\n"
                             "@4800 click MenuButton      # the end-of-round menu's MAIN MENU\n"
                             "@4830 click RecordsButton   # the main menu's\n";
    // Each run gets a fresh data folder, so the first run's score cannot turn up in the second.
    // Seed, autoplay and script stay the same; only the number of frames differs.
    auto play = [&](const std::string& frames) {
        TemporaryFolder fresh;
        return runGame({"--headless", "--autoplay", "--seed", "7", "--frames", frames, "--input",
                        script.string(), "--data-dir", fresh.path().string()});
    };

    // One frame short of the click at 4800, so the end-of-round menu is still up and its score can
    // be read.
    const Json endOfRound = play("4799");
    ASSERT_EQ(endOfRound["scene"], "timer2");
    // value gives 0 when the summary holds no such object, so a round still running fails the
    // comparison instead of throwing.
    EXPECT_EQ(endOfRound["objects"].value("TripleMenu", 0), 1) << "the round is over";
    const std::string scoreLabel = endOfRound["labels"]["Letters"];
    // The prefix is 7 characters long, so "SCORE: 1250" leaves "1250", which becomes 1250.
    const int score = std::stoi(scoreLabel.substr(std::string("SCORE: ").size()));
    // A score of 0 would prove nothing below, since a record that was not stored could look the
    // same.
    ASSERT_GT(score, 0);

    // Runs 30 frames past the last click at 4830, enough for the records screen to open and fill
    // its labels.
    const Json records = play("4860");
    EXPECT_EQ(records["sceneLoads"], Json::array({"firstscene", "timer2", "firstscene", "settings"}));
    EXPECT_EQ(records["prefs"]["VetraScore"], score);
    EXPECT_EQ(records["labels"]["VetraScore"], std::to_string(score));
    for (const Json& warning : records["warnings"])
        EXPECT_EQ(warning.get<std::string>().rfind("Unlocked ", 0), 0u)
            << "only the round's achievements: " << warning;
}

TEST(TimerPausePanel, LeadsBackToTheMainMenu) {
    ContentEngine game;
    ASSERT_EQ(game.error(), "");
    ASSERT_TRUE(game.engine().start("timer2"));
    game.seconds(4);
    click(game, "pausebutton");
    ASSERT_FLOAT_EQ(game.clock().timeScale(), 0);
    click(game, "QuitToMenuButton");
    game.frames(1);
    // The panel's button must both leave the round and set the stopped time running again.
    EXPECT_EQ(game.world().name(), "firstscene");
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 1);
}

class RecordsScene : public ::testing::Test {
protected:
    // The records are stored before the scene starts because its labels show what is stored. The
    // two values differ, so a label showing the wrong record is caught. A fatal failure here keeps
    // the test body from running.
    void SetUp() override {
        ASSERT_EQ(game.error(), "");
        game.prefs().setInt("VetraScore", 420);
        game.prefs().setInt("BestScore", 130);
        ASSERT_TRUE(game.engine().start("settings"));
        game.frames(2);
    }
    ContentEngine game;
};

TEST_F(RecordsScene, ShowsBothRecordsAndTheListsForTheOnlineScores) {
    EXPECT_EQ(game.label("VetraScore"), "420");
    EXPECT_EQ(game.label("BestScore"), "130");
    for (const char* list : {"TimerLeaderboard", "RelaxLeaderboard", "AchievementsList"}) {
        SCOPED_TRACE(list);
        // A missing list becomes a null pointer, which the assertion reports before the label is
        // used.
        const TextLabel* label = game.named(list) ? game.named(list)->component<TextLabel>() : nullptr;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->align, TextAlign::Left);
        // The heading's name is the list's name with "Heading" added, as in
        // TimerLeaderboardHeading.
        EXPECT_NE(game.label(std::string(list) + "Heading"), "");
    }
}

TEST_F(RecordsScene, TheResetButtonAndItsConfirmationEraseTheRecord) {
    click(game, "ResetTimerButton");
    ASSERT_TRUE(game.named("ResetTableTimer"));
    // The Relax button is still active behind the panel and has a place on the screen; the click
    // there must reach the panel and not the button.
    const std::optional<Vec2> relaxReset = game.screenCentre("ResetRelaxButton");
    ASSERT_TRUE(relaxReset);
    game.clickAt(*relaxReset);
    EXPECT_FALSE(game.named("ResetTableRelax")) << "the open confirmation covers the other buttons";

    click(game, "CancelResetTimerButton");
    EXPECT_FALSE(game.named("ResetTableTimer"));
    // Cancelling must leave the stored record as well as close the panel.
    EXPECT_EQ(game.prefs().getInt("VetraScore", 0), 420);

    click(game, "ResetTimerButton");
    click(game, "ConfirmResetTimerButton");
    EXPECT_EQ(game.label("VetraScore"), "0");
    // The reset removes the key and does not store a 0; the label then shows 0 for the missing
    // record.
    EXPECT_FALSE(game.prefs().hasKey("VetraScore"));
    EXPECT_FALSE(game.named("ResetTableTimer"));
    // The Relax record must survive the Timer reset; it is erased only by its own confirmation
    // below.
    EXPECT_EQ(game.label("BestScore"), "130");

    click(game, "ResetRelaxButton");
    click(game, "ConfirmResetRelaxButton");
    EXPECT_EQ(game.label("BestScore"), "0");
    EXPECT_FALSE(game.prefs().hasKey("BestScore"));
}

TEST_F(RecordsScene, QuittingAsksFirst) {
    click(game, "QuitButton");
    ASSERT_TRUE(game.named("ExitTable"));
    click(game, "CancelQuitButton");
    EXPECT_FALSE(game.named("ExitTable"));
    // Opening and cancelling the confirmation must not ask the engine to quit; only the confirming
    // button does.
    EXPECT_FALSE(game.engine().quitRequested());
    click(game, "QuitButton");
    click(game, "ConfirmQuitButton");
    EXPECT_TRUE(game.engine().quitRequested());
}

// A game whose preference store is a file in `folder`, as the runner opens it.
app::Game openOnDisk(const std::filesystem::path& folder) {
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Backends backends;
    auto log = std::make_unique<engine::MemoryLog>();
    // The store is given the log before the log moves into backends. Moving the unique_ptr changes
    // the owner and not the object's address, so a reference to the log stays good.
    backends.prefs = engine::SqlitePreferenceStore::open(folder / "prefs.db", *log);
    backends.log = std::move(log);
    auto opened = app::openGame(config, std::move(backends), ORBIVORE_CONTENT_DIR);
    EXPECT_TRUE(opened.ok()) << opened.error();
    // A failed opening gives an empty Game, so callers check its engine before using it.
    return opened.ok() ? std::move(opened).value() : app::Game{};
}

// Follows the object and its component without a check, so the name must belong to a slider in the
// scene now loaded.
Slider& slider(engine::Engine& engine, std::string_view name) {
    return *engine.world().findByName(name)->component<Slider>();
}

TEST(VolumeSliders, MovingOneChangesTheMixerAtOnceAndLeavingTheScreenStoresItOnDisk) {
    TemporaryFolder data;
    {
        // The inner block ends the first game before the second opens the same file, as quitting
        // and launching again would.
        app::Game game = openOnDisk(data.path());
        ASSERT_TRUE(game.engine);
        engine::Engine& engine = *game.engine;
        ASSERT_TRUE(engine.start("settings"));
        engine.runFrames(2, 1.0f / 60);
        Slider& music = slider(engine, "MusicSlider");
        EXPECT_FLOAT_EQ(music.value(), 0) << "a first launch starts at full volume";
        const ScreenRect track = music.object().component<RectTransform>()->screenRect();
        // A quarter of the way up the range: from -40 to 0 it would be -40 + 0.25 x 40 = -30, the
        // value looked for after the restart.
        const float quarter = music.minValue + 0.25f * (music.maxValue - music.minValue);

        // The click point comes from the engine's own track geometry, so it falls where the handle
        // sits at a quarter; the 0.01 tolerance absorbs rounding.
        testing::clickAt(engine, engine::sliderTrack(track, 0.25f).handleCenter);
        EXPECT_NEAR(engine.audio().mixer().parameter("musicVolume"), quarter, 0.01f) << "at once";
        EXPECT_FALSE(engine.prefs().hasKey("musicVolume")) << "stored only when the screen is left";

        ASSERT_TRUE(engine.ui().click("BackButton"));
        engine.runFrame(1.0f / 60);
        engine.runFrame(1.0f / 60);
        ASSERT_EQ(engine.world().name(), "firstscene");

        // A second store on the same file shows what has really been written, not what the running
        // game holds in memory. The default of 99 tells a missing key from a stored value.
        engine::MemoryLog readerLog;
        auto onDisk = engine::SqlitePreferenceStore::open(data.path() / "prefs.db", readerLog);
        EXPECT_NEAR(onDisk->getFloat("musicVolume", 99), quarter, 0.01f) << "in the file while the game runs";
        // The effects volume is stored too, though its slider was not moved: 0 and not the default
        // of 99.
        EXPECT_FLOAT_EQ(onDisk->getFloat("sfxVolume", 99), 0);
        EXPECT_NEAR(engine.audio().mixer().parameter("musicVolume"), quarter, 0.01f)
            << "the main menu keeps the level";
    }
    app::Game restarted = openOnDisk(data.path());
    ASSERT_TRUE(restarted.engine);
    ASSERT_TRUE(restarted.engine->start("settings"));
    restarted.engine->runFrames(2, 1.0f / 60);
    Slider& music = slider(*restarted.engine, "MusicSlider");
    EXPECT_NEAR(music.value(), -30, 0.01f) << "the slider is where it was left";
    EXPECT_NEAR(restarted.engine->audio().mixer().parameter("musicVolume"), -30, 0.01f);
}

TEST(VolumeSliders, TheMainMenuAppliesTheStoredVolumesFromTheFirstScreen) {
    ContentEngine game;
    ASSERT_EQ(game.error(), "");
    // Two different values, stored before the first scene starts, so swapped or ignored volumes
    // show in the mixer.
    game.prefs().setFloat("musicVolume", -22);
    game.prefs().setFloat("sfxVolume", -9);
    ASSERT_TRUE(game.engine().start("firstscene"));
    game.frames(1);
    EXPECT_FLOAT_EQ(game.engine().audio().mixer().parameter("musicVolume"), -22);
    EXPECT_FLOAT_EQ(game.engine().audio().mixer().parameter("sfxVolume"), -9);
}

// The menus' music plays in the main menu and the records screen without restarting, stops
// for a round and starts again back in the menu.
TEST(MusicBetweenScenes, RunsOnThroughTheMenusAndStopsForARound) {
    ContentEngine game;
    ASSERT_EQ(game.error(), "");
    ASSERT_TRUE(game.engine().start("firstscene"));
    game.frames(2);
    // Kept across the scene changes on purpose: comparing this pointer later tells the same music
    // object from a new one with the same name.
    SoundSource* music = game.named("Music")->component<SoundSource>();
    ASSERT_TRUE(music->isPlaying());
    // Presses the button by name through the interface, then runs two frames so that the next
    // scene is in place before anything is checked.
    auto go = [&](const char* button) {
        ASSERT_TRUE(game.engine().ui().click(button)) << button;
        game.frames(2);
    };

    go("RecordsButton");
    ASSERT_EQ(game.world().name(), "settings");
    EXPECT_EQ(game.named("Music")->component<SoundSource>(), music) << "the same music object";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->playCount(), 1) << "not restarted";

    go("BackButton");
    // The route to the round passes through the main menu again, where the music must also run on.
    go("TimerButton");
    ASSERT_EQ(game.world().name(), "timer2");
    EXPECT_FALSE(music->isPlaying()) << "a round has the stage";

    // Loads the menu directly, without playing the round out; only the return matters here.
    game.engine().world().load("firstscene");
    game.frames(2);
    EXPECT_TRUE(music->isPlaying()) << "back in the menu it plays again";
    // The count rises from 1 to 2: one start at launch, one after the round, none for the changes
    // between menus.
    EXPECT_EQ(music->playCount(), 2);
    // The main menu has now been loaded three times, so a copy of the music object left behind by
    // a reload would show here as a count above one.
    std::size_t musicObjects = 0;
    for (SceneObject* o : game.world().objects())
        musicObjects += o->name() == "Music";
    EXPECT_EQ(musicObjects, 1u);
}

}  // namespace
}  // namespace orbivore
