// The random clip every 45 seconds: its rhythm, the clips it picks, and an empty list.

#include "frontend/random_sounds_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Checks that RandomSoundsScript starts a randomly picked clip on its SoundSource every 45 seconds
// of game time. RandomSounds puts both on one object and fills the list with clips named clip0,
// clip1 and so on. The tests then move time forward and read the source's play count and current
// clip.
struct RandomSounds {
    RandomSounds(TestEngine& t, int clipCount) {
        SceneObject& o = t.object("Ambience");
        source = &t.add<SoundSource>(o);
        script = &t.add<RandomSoundsScript>(o, [&](RandomSoundsScript& r) {
            r.randomSound = {o.ref(), source};
            for (int i = 0; i < clipCount; ++i)
                r.audioSources.push_back(std::make_shared<AudioClip>("clip" + std::to_string(i), 1.0f));
        });
    }
    SoundSource* source = nullptr;
    RandomSoundsScript* script = nullptr;
};

TEST(RandomSoundsScript, AClipStartsEvery45SecondsTheFirst45SecondsAfterTheStart) {
    TestEngine t;
    RandomSounds r(t, 3);
    t.seconds(44.9);
    EXPECT_EQ(r.source->playCount(), 0);
    t.seconds(0.2);
    EXPECT_EQ(r.source->playCount(), 1);
    EXPECT_TRUE(r.source->isPlaying());
    // The total is now 89.7 s, short of the second call; the next step brings it to 90.1 s and
    // past it.
    t.seconds(44.6);
    EXPECT_EQ(r.source->playCount(), 1);
    t.seconds(0.4);  // each call waits 45 s from the frame it ran in
    EXPECT_EQ(r.source->playCount(), 2);
}

TEST(RandomSoundsScript, TheRhythmIsInGameTime) {
    TestEngine t;
    RandomSounds r(t, 1);
    // Lets the start step run at normal speed before time is frozen.
    t.frame();
    t.clock().setTimeScale(0);
    t.seconds(60);
    EXPECT_EQ(r.source->playCount(), 0) << "a paused game hears nothing new";
    t.clock().setTimeScale(1);
    t.seconds(45.1);
    EXPECT_EQ(r.source->playCount(), 1);
}

TEST(RandomSoundsScript, EveryClipOfTheListIsPickedAndNoOther) {
    TestEngine t(11);
    RandomSounds r(t, 3);
    std::set<std::string> picked;
    // This lead of a second keeps each 45-second step ending after its call, even as the small
    // delay of each call adds up.
    t.seconds(1);
    for (int call = 0; call < 30; ++call) {
        t.seconds(45);
        ASSERT_NE(r.source->clip, nullptr);
        picked.insert(r.source->clip->name);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"clip0", "clip1", "clip2"}));
}

TEST(RandomSoundsScript, AnEmptyListPlaysNothingAndWarnsOnce) {
    TestEngine t;
    RandomSounds r(t, 0);
    // These 136 s cover three calls, of which only one may warn.
    t.seconds(45 * 3 + 1);
    EXPECT_EQ(r.source->playCount(), 0);
    EXPECT_EQ(t.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(t.log().contains("audioSources is empty"));

    r.script->audioSources.push_back(std::make_shared<AudioClip>("late", 1.0f));
    t.seconds(45);
    EXPECT_EQ(r.source->playCount(), 1) << "the rhythm went on, so a clip given later plays on time";
}

}  // namespace
}  // namespace orbivore
