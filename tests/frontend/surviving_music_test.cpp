// Music that survives scene loads: the Battle music (BGsoundBATTLE) and the menus' music
// (NonStopPlay), across loads of scenes built in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/bgsound_battle.h"
#include "frontend/non_stop_play.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// A music object: a looping clip that starts with the object, after the music component.
template <class Keeper>
SceneObject& musicObject(engine::World& w, const std::string& name,
                         const std::function<void(Keeper&)>& configure = {}) {
    SceneObject& music = w.createObject(name);
    // The keeper goes on before the source so that a surplus copy can hide its object before
    // playOnStart takes effect. With the two swapped, a duplicate could be heard for a moment.
    w.addComponent<Keeper>(music, configure);
    w.addComponent<SoundSource>(music, [](SoundSource& s) {
        // The 30 s clip loops, so a source that has fallen silent in a test was stopped or removed
        // and did not simply run out.
        s.clip = std::make_shared<AudioClip>("tune", 30.0f);
        s.loop = true;
        s.playOnStart = true;
        s.mixerGroup = "music";
    });
    return music;
}

// Build positions 0 to 7, as the game's build list places the menu, the levels and the ending.
void addScenes(TestEngine& t, const std::function<void(const std::string&, engine::World&)>& fill) {
    // The order of this list sets the build positions: firstscene is 0, finalscene 6 and timer2 7.
    // Moving a name would change which scenes count as the menu and the ending.
    for (const char* name :
         {"firstscene", "Level1", "level2", "level3", "level4", "level5", "finalscene", "timer2"})
        t.library().add(name, [name, fill](engine::World& w) {
            // Gives a scene an object of its own even where fill adds nothing, as for timer2.
            w.createObject(std::string("Marker ") + name);
            fill(name, w);
        });
}

// A failed assertion here leaves this helper but not the test that called it; the failure is
// recorded and the test goes on. The frame is needed before the new scene's name can be read.
void load(TestEngine& t, const std::string& scene) {
    ASSERT_TRUE(t.world().load(scene));
    t.frame();
    ASSERT_EQ(t.world().name(), scene);
}

// Null if there is no such object and also if it has no SoundSource, so a null result alone does
// not tell which.
SoundSource* music(TestEngine& t, std::string_view name) {
    ObjectRef object = t.world().findByName(name);
    return object ? object->component<SoundSource>() : nullptr;
}

class BattleMusic : public ::testing::Test {
protected:
    BattleMusic() {
        addScenes(t, [](const std::string& scene, engine::World& w) {
            if (scene == "Level1" || scene == "level2" || scene == "level3")
                musicObject<BGsoundBATTLE>(w, "BattleMusic");
        });
    }
    // Counts active objects only, because a surplus copy is hidden at once but may still be in the
    // world until it is removed.
    std::size_t activeCount(std::string_view name) {
        std::size_t n = 0;
        for (SceneObject* o : t.world().objects())
            n += o->name() == name && o->activeInHierarchy();
        return n;
    }
    TestEngine t;
};

TEST_F(BattleMusic, TheFirstSurvivesTheLevelsAndLaterCopiesRemoveThemselvesUnheard) {
    ASSERT_TRUE(t.engine().start("Level1"));
    t.frame();
    SoundSource* first = music(t, "BattleMusic");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->playCount(), 1);
    for (const char* level : {"level2", "level3"}) {
        SCOPED_TRACE(level);
        load(t, level);
        EXPECT_EQ(activeCount("BattleMusic"), 1u) << "the newcomer is hidden at its creation";
        // By the end of this second frame the hidden copy is gone, so the lookup by name can find
        // nothing but the survivor.
        t.frame();
        // Compares addresses: the very same component must still be there, not an equal one built
        // by the new level.
        EXPECT_EQ(music(t, "BattleMusic"), first);
        EXPECT_EQ(first->playCount(), 1) << "the music neither restarts nor doubles";
        EXPECT_TRUE(first->isPlaying());
    }
    EXPECT_EQ(t.engine().classWide().get<BGsoundBATTLE::ClassWide>().Instance().get(),
              first->object().component<BGsoundBATTLE>());
}

TEST_F(BattleMusic, OnlyTheMenuAndTheEndingRemoveIt) {
    struct Case {
        const char* scene;
        bool removed;
    };
    // firstscene and finalscene stand at positions 0 and 6, level4 and timer2 at 4 and 7. The last
    // two hold no battle music either, so its survival there shows that a scene without music does
    // not remove it.
    for (const Case& c :
         {Case{"firstscene", true}, Case{"finalscene", true}, Case{"level4", false}, Case{"timer2", false}}) {
        SCOPED_TRACE(c.scene);
        // The surviving instance is kept in the engine's class-wide state, so a separate engine
        // for each case keeps one result from reaching the next.
        TestEngine fresh;
        addScenes(fresh, [](const std::string& scene, engine::World& w) {
            if (scene == "Level1") musicObject<BGsoundBATTLE>(w, "BattleMusic");
        });
        ASSERT_TRUE(fresh.engine().start("Level1"));
        load(fresh, c.scene);
        fresh.frame();
        EXPECT_EQ(music(fresh, "BattleMusic") == nullptr, c.removed);
        EXPECT_EQ(!fresh.engine().classWide().get<BGsoundBATTLE::ClassWide>().Instance(), c.removed)
            << "a destroyed object counts as no instance";
    }
}

// Once the first object is destroyed, the next one must not take itself for a duplicate. It plays
// once, then outlives a further load as the first did.
TEST_F(BattleMusic, AfterTheMenuRemovedItTheNextLevelsMusicTakesOver) {
    ASSERT_TRUE(t.engine().start("Level1"));
    load(t, "firstscene");
    t.frame();
    ASSERT_EQ(music(t, "BattleMusic"), nullptr);
    load(t, "Level1");
    t.frame();
    SoundSource* second = music(t, "BattleMusic");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->playCount(), 1);
    load(t, "level2");
    t.frame();
    EXPECT_EQ(music(t, "BattleMusic"), second);
}

// The menus' music: a NonStopPlay in the menu, and in later scenes one that keeps the music
// playing or stops it.
class MenuMusic : public ::testing::Test {
protected:
    MenuMusic() {
        addScenes(t, [](const std::string& scene, engine::World& w) {
            if (scene == "firstscene") musicObject<NonStopPlay>(w, "MenuMusic");
            if (scene == "level2")  // a play scene: stops the menus' music
                musicObject<NonStopPlay>(w, "MusicStop", [](NonStopPlay& n) { n.keepPlaying = false; });
            if (scene == "Level1" || scene == "level3")  // menus: keep it playing
                musicObject<NonStopPlay>(w, "MusicKeep", [](NonStopPlay& n) { n.keepPlaying = true; });
        });
        // An expectation because googletest's fatal assertions return from the function, which a
        // constructor does not allow. Tests that use menu rely on this start having worked.
        EXPECT_TRUE(t.engine().start("firstscene"));
        t.frame();
        menu = music(t, "MenuMusic");
    }
    TestEngine t;
    SoundSource* menu = nullptr;
};

TEST_F(MenuMusic, KeepPlayingLeavesPlayingMusicUntouched) {
    ASSERT_NE(menu, nullptr);
    load(t, "Level1");
    t.frame();
    EXPECT_EQ(music(t, "MenuMusic"), menu) << "the first one survives";
    EXPECT_EQ(menu->playCount(), 1) << "no restart";
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_FALSE(t.world().findByName("MusicKeep")) << "a later NonStopPlay lasts only for its creation step";
    // The class-wide reference must still name the first object; had the later one taken its
    // place, it would be left pointing at something removed.
    EXPECT_EQ(t.engine().classWide().get<NonStopPlay::ClassWide>().NSPlay.get(),
              menu->object().component<NonStopPlay>());
}

TEST_F(MenuMusic, KeepPlayingFalseStopsItAndTrueStartsItAgainFromTheTop) {
    load(t, "level2");
    // Checked after the single frame inside load, so the stop has already taken effect while the
    // object that asked for it need not be gone yet.
    EXPECT_FALSE(menu->isPlaying());
    t.frame();
    EXPECT_FALSE(t.world().findByName("MusicStop"));
    load(t, "level3");
    EXPECT_TRUE(menu->isPlaying());
    // The first play came with the menu and the second with level3, so the stop in level2 did not
    // count as a play.
    EXPECT_EQ(menu->playCount(), 2) << "played again from the start of its clip";
}

TEST_F(MenuMusic, BackInTheMenuTheNewMenuMusicGoesUnheard) {
    // timer2 holds no NonStopPlay, so the music simply plays on there. Going back to firstscene
    // then builds a second MenuMusic beside the survivor.
    load(t, "timer2");
    load(t, "firstscene");
    std::size_t menuMusic = 0;
    for (SceneObject* o : t.world().objects())
        menuMusic += o->name() == "MenuMusic" && o->activeInHierarchy();
    EXPECT_EQ(menuMusic, 1u) << "the menu's own copy is hidden before its music starts";
    t.frame();
    EXPECT_EQ(music(t, "MenuMusic"), menu);
    EXPECT_EQ(menu->playCount(), 1);
}

// A run started in a play scene: its music stop survives, and has no music of its own.
TEST(MusicStopSurvivor, LaterPlayScenesStopNothingQuietlyAndAMenuSaysItsMusicIsMissing) {
    TestEngine t;
    addScenes(t, [](const std::string& scene, engine::World& w) {
        if (scene == "firstscene")
            musicObject<NonStopPlay>(w, "MenuMusic", [](NonStopPlay& n) { n.keepPlaying = true; });
        // Made without musicObject, so this object has no SoundSource. As the first NonStopPlay of
        // the run it becomes the survivor that later ones turn to.
        if (scene == "Level1" || scene == "level2")
            w.addComponent<NonStopPlay>(w.createObject("MusicStop"),
                                        [](NonStopPlay& n) { n.keepPlaying = false; });
    });
    ASSERT_TRUE(t.engine().start("Level1"));
    t.frame();
    load(t, "level2");
    // level2 asks for a stop, and with no music to stop that is no fault, so nothing is logged.
    // The menu asks for music to be playing, which the survivor cannot do, and that is reported.
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0);
    load(t, "firstscene");
    EXPECT_TRUE(t.log().contains("the surviving music object \"MusicStop\" has no SoundSource"));
}

}  // namespace
}  // namespace orbivore
