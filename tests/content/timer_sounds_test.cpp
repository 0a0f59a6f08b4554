// What the Timer round sounds like: its tune from the start, in the music group, and an
// effect on each of the round's events.

#include <gtest/gtest.h>

#include <string>

#include "support/content_engine.h"

namespace orbivore {
namespace {

using testing::ContentEngine;

class TimerSounds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(game.error(), "");
        ASSERT_TRUE(game.engine().start("timer2"));
    }

    // The clip the sound source on the active object of this name plays now, or "".
    std::string playing(std::string_view name) {
        ObjectRef object = game.named(name);
        const SoundSource* source = object ? object->component<SoundSource>() : nullptr;
        return source && source->clip && source->isPlaying() ? source->clip->name : std::string();
    }

    void touch(std::string_view tag) {
        ObjectRef orb = game.world().find("player");
        ObjectRef other = game.world().find(tag);
        ASSERT_TRUE(orb && other) << "no active \"" << tag << "\" to touch";
        game.world().deliverContacts2D({{orb, other}});
    }

    ContentEngine game;
};

TEST_F(TimerSounds, TheTuneLoopsInTheMusicGroupFromTheCountdownOn) {
    game.frames(1);
    EXPECT_EQ(playing("Countdown"), "Countdown");
    ASSERT_EQ(playing("Music"), "PlayMusic");
    const SoundSource* music = game.named("Music")->component<SoundSource>();
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->mixerGroup, "music");
    game.seconds(40, 1.0f / 30);
    EXPECT_EQ(playing("Music"), "PlayMusic") << "past the end of its 32 s, looping";
    EXPECT_EQ(playing("Countdown"), "") << "the countdown is heard once";
}

TEST_F(TimerSounds, EatingBonusTimeADebrisHitAndTheLossEachPlayTheirEffect) {
    game.seconds(3.1);
    ObjectRef food = game.world().createObject("food2(Clone)", "food2").ref();
    game.world().deliverContacts2D({{game.world().find("player"), food}});
    game.frames(1);
    EXPECT_EQ(playing("Orb"), "tick");
    ObjectRef bonus = game.world().createObject("food4(Clone)", "food4").ref();
    game.world().deliverContacts2D({{game.world().find("player"), bonus}});
    game.frames(1);
    EXPECT_EQ(playing("hola"), "BonusTime");
    touch("Debris");
    game.frames(1);
    EXPECT_EQ(playing("YouLostControl"), "DebrisHit");
    touch("Debris");
    game.frames(1);
    EXPECT_EQ(playing("FreezePlayer"), "gameOver");
}

// The boost signal object is shown at each boost and hidden when it ends; it sounds at
// every showing, not only the first.
TEST_F(TimerSounds, EveryBoostSoundsAsItBegins) {
    game.seconds(3.1);
    auto boost = [&] {
        ObjectRef pickup = game.world().createObject("food3(Clone)", "food3").ref();
        game.world().deliverContacts2D({{game.world().find("player"), pickup}});
        game.frames(1);
    };
    boost();
    ASSERT_TRUE(game.world().exists("BLUE"));
    EXPECT_EQ(playing("blue"), "Boost");
    const SoundSource* sound = game.named("blue")->component<SoundSource>();
    EXPECT_EQ(sound->playCount(), 1);
    game.seconds(6);  // 4 s of boost, counted per physics step in frame times
    ASSERT_FALSE(game.world().exists("BLUE")) << "the boost is over";
    boost();
    EXPECT_EQ(playing("blue"), "Boost");
    EXPECT_EQ(sound->playCount(), 2);
}

TEST_F(TimerSounds, TheClockTicksThroughTheLastSecondsAndTimeUpSounds) {
    game.seconds(3.1);
    const SoundSource* tick = game.named("Clock")->component<SoundSource>();
    EXPECT_EQ(tick->clip->name, "clockTick");
    EXPECT_EQ(tick->volume, 0);
    game.seconds(50, 1.0f / 30);
    EXPECT_GT(tick->volume, 0) << "heard in the last 15 s";
    EXPECT_EQ(playing("Clock"), "clockTick");
    game.seconds(12, 1.0f / 30);
    EXPECT_EQ(playing("timesUp"), "TimeUp");
}

}  // namespace
}  // namespace orbivore
