// Relax rounds in the real "relax" scene, driven by pickups spawned onto the orb (the
// physics delivers the contacts), contacts and clicks through the scene's bindings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/movenew.h"
#include "battle/battle_spawn.h"
#include "frontend/pause_menu2.h"
#include "modes/arcade_eat.h"
#include "platform/widgets.h"
#include "support/content_engine.h"

namespace orbivore {
namespace {

using testing::ContentEngine;

// Runs the scene through whole rounds: the start, eating, the trap, ramming, clearing the field,
// losing, and leaving through the menus. A test changes the world by dropping a pickup, handing
// over a contact or naming a button, then runs a few frames so that the scene reacts before
// labels, preferences and active objects are read. SetUp has already started the scene when a test
// body begins. The last test measures the interface at two screen sizes instead of playing. The
// scene must start with exactly this many objects tagged "Debris", and the expected countdown is
// worked out from it.
constexpr std::size_t kFieldSize = 40;

class RelaxScene : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a scene
    // that did not start.
    void SetUp() override {
        ASSERT_EQ(game.error(), "");
        ASSERT_TRUE(game.engine().start("relax"));
    }

    // Looked up on each call, so that it belongs to the scene loaded now and not to one that a
    // restart has replaced. A player carrying an arcadeeat must be in the world.
    arcadeeat& eater() { return *game.world().find("player")->component<arcadeeat>(); }
    bool shown(const ObjectRef& object) const { return object.isActive(); }
    bool shown(std::string_view name) const { return static_cast<bool>(game.named(name)); }

    // A copy of what the named supply spawns, dropped on the orb: the next physics step
    // delivers the contact.
    void dropOnOrb(std::string_view supply) {
        // Taking the template from the supply itself makes the test drop the same pickup that the
        // scene hands out.
        const TemplateRef pickup = game.named(supply)->component<BattleSpawn>()->niceFood;
        game.world().spawn(pickup, game.world().find("player")->transform().position());
    }
    // Hands the contact over directly, without moving the orb or waiting for the physics to find
    // it. The other object is whichever one find returns for the tag.
    void touch(std::string_view tag) {
        ObjectRef orb = game.world().find("player");
        ObjectRef other = game.world().find(tag);
        ASSERT_TRUE(orb && other) << "no active \"" << tag << "\" to touch";
        game.world().deliverContacts2D({{orb, other}});
    }
    // Puts the button's name into the input of one frame, so the click does not depend on where
    // the button is drawn.
    void click(std::string name) {
        engine::InputFrame frame;
        frame.clicks = {std::move(name)};
        game.engine().runFrame(1.0f / 60, frame);
    }

    ContentEngine game;
};

TEST_F(RelaxScene, TheRoundPlaysAtOnceOnTheWholeFieldAndNeverStartsWithTheBonusOrTheHint) {
    // Checking after every frame, and not once at the end, catches a bonus or hint that shows for
    // a single frame while the scene is starting.
    for (int frame = 0; frame < 60; ++frame) {
        game.frames(1);
        // The score need not be 0, since the orb may meet food by itself; a value under 500 is
        // enough to rule out the bonus.
        ASSERT_LT(eater().Score, 500) << "frame " << frame;
        // The flag is expected to be true while all the rocks counted below are still there, so do
        // not read the state of the field from its name.
        ASSERT_TRUE(eater().AllDebrisGone) << "frame " << frame;
        ASSERT_FALSE(shown("fiveHdrdpts")) << "frame " << frame;
        ASSERT_FALSE(shown("Halfleft")) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
    EXPECT_EQ(game.world().count("Debris"), kFieldSize);
    EXPECT_EQ(game.label("AsteroidsLeft"), "ASTEROIDS LEFT: " + std::to_string(kFieldSize));
    EXPECT_GT(game.world().count("food2"), 0u);
    EXPECT_GT(game.world().count("food3"), 0u) << "boosts are in supply from the start";
    const SoundSource* music = game.named("Music")->component<SoundSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip->name, "PlayMusic");
    EXPECT_TRUE(music->loop);
}

TEST_F(RelaxScene, TheScoreTrapEmptiesTheScoreAndLeavesTheRecord) {
    game.frames(10);
    // Three pickups at 10 points each make the score and the record 30. The trap must then bring
    // down the score alone.
    for (int i = 0; i < 3; ++i)
        dropOnOrb("FoodSupply");
    game.frames(3);
    ASSERT_EQ(game.label("Letters"), "SCORE: 30");
    ASSERT_EQ(game.label("BestScore"), "30!");
    dropOnOrb("TrapSupply");
    game.frames(3);
    EXPECT_EQ(game.world().count("food6bleu"), 0u) << "the trap is taken";
    EXPECT_EQ(game.label("Letters"), "SCORE: 0");
    EXPECT_EQ(game.label("BestScore"), "30!");
    EXPECT_EQ(game.prefs().getInt("BestScore", 0), 30);
    EXPECT_TRUE(shown("ohno"));
    game.seconds(3.1);
    EXPECT_FALSE(shown("ohno")) << "the notice goes by itself";
}

TEST_F(RelaxScene, RammingWhileBoostedCountsTheRocksDown) {
    game.frames(10);
    dropOnOrb("BoostSupply");
    game.frames(3);
    ASSERT_TRUE(game.world().exists("BLUE"));
    EXPECT_TRUE(shown("blue2"));
    for (int i = 0; i < 3; ++i) {
        // Without the boost the second of these contacts would lose the round, as in the lost
        // round below. Here each one takes a rock off the count, from 40 to 37, and the frame
        // after it lets the scene catch up before the next rock is looked up.
        touch("Debris");
        game.frames(1);
    }
    EXPECT_EQ(game.label("AsteroidsLeft"), "ASTEROIDS LEFT: " + std::to_string(kFieldSize - 3));
    EXPECT_FALSE(game.world().exists("freezeGame"));
}

TEST_F(RelaxScene, AClearedFieldEndsTheRoundWithTheBonusAndTheEndOfRoundMenu) {
    game.frames(10);
    // Removing the rocks directly, without ramming or eating, leaves the score at 0, so the 500
    // below is the bonus alone.
    for (const ObjectRef& rock : game.world().findAll("Debris"))
        game.world().destroy(rock);
    game.frames(3);
    EXPECT_EQ(game.label("Letters"), "SCORE: 500");
    EXPECT_TRUE(shown("fiveHdrdpts"));
    EXPECT_TRUE(game.world().exists("timesup")) << "the cleared field ends the round";
    EXPECT_TRUE(shown("TripleMenu"));
    EXPECT_TRUE(shown("ResetRecordButton"));
    EXPECT_TRUE(shown("ImageGO"));
    for (const char* hidden : {"pausebutton", "Asteroidleft", "RelaxTimer", "PauseDesappear"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // The position is taken once the round is over. A further second of frames must neither move
    // the orb nor add a second bonus, which would make the score 1000.
    const float x = game.world().find("player")->transform().position().x;
    game.seconds(1);
    EXPECT_FLOAT_EQ(game.world().find("player")->transform().position().x, x) << "the orb stops";
    EXPECT_EQ(game.label("Letters"), "SCORE: 500") << "once";
}

TEST_F(RelaxScene, ALostRoundEndsWithTheEndOfRoundMenuToo) {
    game.frames(10);
    // The first unshielded contact only brings up the warning; the second one ends the round.
    touch("Debris");
    game.frames(1);
    EXPECT_TRUE(shown("YouLostControl"));
    touch("Debris");
    game.frames(1);
    EXPECT_TRUE(game.world().exists("freezeGame"));
    EXPECT_TRUE(shown("FreezePlayer")) << "GAME OVER";
    // The menu is checked on both sides of the wait, because the game-over display must have the
    // screen to itself first.
    EXPECT_FALSE(shown("TripleMenu"));
    game.seconds(0.4);
    EXPECT_TRUE(shown("ImageGO"));
    EXPECT_TRUE(game.world().exists("timesup"));
    EXPECT_TRUE(shown("TripleMenu"));
}

TEST_F(RelaxScene, TheMenusLeaveThroughThePauseMenusLoadersAndResetTheRecordThroughTheEater) {
    // Stored so that the reset further down has a key to remove.
    game.prefs().setInt("BestScore", 700);
    game.frames(10);
    click("pausebutton");
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 0.0f);
    click("RestartButton");
    // The history includes the scene SetUp started, so one restart makes two entries and PLAY
    // AGAIN makes the third. The time scale must be 1 again, or the new round would stay paused.
    EXPECT_EQ(game.world().loadHistory(), (std::vector<std::string>{"relax", "relax"}));
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);

    game.frames(10);
    for (const ObjectRef& rock : game.world().findAll("Debris"))
        game.world().destroy(rock);
    game.frames(3);
    click("ResetRecordButton");
    EXPECT_TRUE(shown("ResetTable")) << "in front of the menu, which the round's end keeps showing";
    click("ConfirmResetButton");
    EXPECT_FALSE(game.prefs().hasKey("BestScore"));
    EXPECT_EQ(game.label("BestScore"), "0");
    EXPECT_TRUE(shown("TripleMenu"));
    click("PlayAgainButton");
    EXPECT_EQ(game.world().loadHistory().back(), "relax");
    EXPECT_EQ(game.world().loadHistory().size(), 3u);
}

// The pixels both set the screen size and bound the boxes; the name only labels a failure.
struct ScreenSize {
    const char* name;
    Vec2 pixels;
};

// A null reference or an object without a RectTransform gives a default rectangle, not a null
// dereference.
ScreenRect rectOf(const ObjectRef& object) {
    const RectTransform* rect = object ? object->component<RectTransform>() : nullptr;
    return rect ? rect->screenRect() : ScreenRect{};
}
// The comparisons are strict, so boxes that only share an edge do not overlap: with x from 0 to 10
// and from 10 to 20, the test 10 < 10 is false.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Elements that can be on screen together never overlap and lie inside the screen, and
// every button is big enough for a finger, on a small and on a large screen.
TEST_F(RelaxScene, TheInterfaceFitsWithoutOverlapsAt800x600And1920x1080) {
    game.frames(2);
    arcadeeat& e = eater();
    const Movenew& mover = *game.world().find("player")->component<Movenew>();
    const PauseMenu2& pause = *game.named("PauseMenu")->component<PauseMenu2>();
    const ObjectRef score = e.Letters.object();
    const ObjectRef record = e.BestScore.object();
    const ObjectRef caption = game.named("RecordCaption");
    // Only elements of the same list are compared with each other. The bonus text and the
    // game-over display are in different lists, so they may use the same place.
    const std::vector<ObjectRef> playing = {score,
                                            record,
                                            caption,
                                            e.newHighscore2,
                                            e.newHighscoreAnim,
                                            e.Asteroidleft,
                                            e.Halfleft,
                                            e.RelaxTimer,
                                            mover.blue2,
                                            e.warning,
                                            e.YouLostControl,
                                            e.ShakyText,
                                            e.ohno,
                                            pause.PauseDesappear,
                                            e.pausebutton};
    const std::vector<ObjectRef> cleared = {
        score, record, caption, e.newHighscore2, e.newHighscoreAnim, e.fiveHdrdpts, e.TripleMenu};
    const std::vector<ObjectRef> lost = {
        score, record, caption, e.newHighscore2, e.newHighscoreAnim, e.FreezePlayer, e.TripleMenu};
    for (const ScreenSize& size :
         {ScreenSize{"800x600", {800, 600}}, ScreenSize{"1920x1080", {1920, 1080}}}) {
        SCOPED_TRACE(size.name);
        // No frame is run between this and the measuring, so screenRect has to follow the new size
        // at once.
        game.engine().rendering().setScreenSize(size.pixels);
        for (const std::vector<ObjectRef>* together : {&playing, &cleared, &lost})
            for (std::size_t i = 0; i < together->size(); ++i) {
                const ObjectRef& a = (*together)[i];
                ASSERT_TRUE(a);
                const ScreenRect box = rectOf(a);
                EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= size.pixels.x &&
                            box.max.y <= size.pixels.y)
                    << a->name() << " leaves the screen";
                // Starting at i + 1 compares each pair once and never an element with itself; the
                // 15 elements of the first list make 105 pairs.
                for (std::size_t j = i + 1; j < together->size(); ++j)
                    EXPECT_FALSE(overlap(box, rectOf((*together)[j])))
                        << a->name() << " overlaps " << (*together)[j]->name();
            }
        // Goes through the world's objects and not the lists, so a button that no list names is
        // measured as well.
        for (const SceneObject* object : game.world().objects()) {
            if (!object->component<Button>()) continue;
            const ScreenRect box = rectOf(object->ref());
            EXPECT_GE(box.max.y - box.min.y, 44) << object->name();
            EXPECT_GE(box.max.x - box.min.x, 44) << object->name();
        }
    }
}

}  // namespace
}  // namespace orbivore
