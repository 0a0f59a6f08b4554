// Roaming debris: drift, heading changes, shattering under a boosted orb, and the items a
// rock knocks out of play; the teleporter's sound.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "arena/catalogue.h"
#include "battle/random_debris_new.h"
#include "battle/teleport.h"
#include "engine/audio/headless_audio.h"
#include "support/object_templates.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::objectTemplate;
using testing::TestEngine;

// Quarter-second frames keep game time exact, so the 3 s boundary falls on a frame.
constexpr float kStep = 0.25f;

// The initialisers run in declaration order, and that order is the setup: engine, then clip and
// template, then the object, then the components whose lambdas read the clip and the template.
// Moving a member up can make it use one that is not built yet.
struct RockScene {
    TestEngine t;
    AudioClipRef shatterClip = std::make_shared<AudioClip>(AudioClip{"RockExplosion", 1});
    TemplateRef spark = objectTemplate("SparkRock");
    SceneObject& rockObject = t.object("Rock", std::string(tags::Debris));
    // The sound source comes first: the rock takes it at its creation step.
    SoundSource& sound = t.add<SoundSource>(rockObject, [&](SoundSource& s) { s.clip = shatterClip; });
    // The tests read movementDirection before running a frame, so the rock must have its first
    // heading by the time add returns.
    RandomDebrisNew& rock =
        t.add<RandomDebrisNew>(rockObject, [&](RandomDebrisNew& r) { r.SparkRock = spark; });

    // The cast is to a reference, so it throws std::bad_cast if the engine runs with another audio
    // backend instead of returning null.
    const std::vector<engine::HeadlessAudio::OneShot>& oneShots() {
        return dynamic_cast<engine::HeadlessAudio&>(t.engine().audio()).oneShots();
    }
    // The contact is handed straight to the world, so positions don't matter and the reaction can
    // be checked without running a frame.
    void touch(SceneObject& other) { t.world().deliverContacts2D({{rockObject.ref(), other.ref()}}); }
};

TEST(RandomDebrisNew, DriftsTwoUnitsPerSecondInAStraightLineAtZeroDepth) {
    RockScene s;
    // The depth of 5 is deliberate: the first frame has to bring it to 0.
    s.rockObject.transform().setPosition({1, 1, 5});
    const Vec2 heading = s.rock.movementDirection;
    // ASSERT, because the expected positions below hold only for a heading of length 1.
    ASSERT_NEAR(glm::length(heading), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(s.rock.movementPerSecond), 2.0f, 1e-5f);
    for (int frame = 1; frame <= 12; ++frame) {  // up to 3 s: no heading change yet
        s.t.frame(kStep);
        const Vec3 p = s.rockObject.transform().position();
        // Measured from the start rather than from the previous frame, so a small error in each
        // step would add up and show: 0.5 units after frame 1, 6 after frame 12.
        const float travelled = 2.0f * kStep * static_cast<float>(frame);
        ASSERT_NEAR(p.x, 1 + heading.x * travelled, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(p.y, 1 + heading.y * travelled, 1e-4f) << "frame " << frame;
        ASSERT_EQ(p.z, 0.0f);
    }
}

TEST(RandomDebrisNew, TakesANewHeadingStrictlyAfterThreeSecondsFrozenOrNot) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "drifting");
        RockScene s;
        // This object is the sole difference between the two runs. It stops the drift but not the
        // heading timer.
        if (frozen) s.t.object("FreezePlayer", std::string(tags::FreezeGame));
        const Vec2 firstHeading = s.rock.movementDirection;
        s.t.frames(12, kStep);  // exactly 3 s: not yet
        EXPECT_EQ(s.rock.movementDirection, firstHeading);
        EXPECT_EQ(s.rock.latestDirectionChangeTime, 0.0);
        s.t.frame(kStep);
        EXPECT_NE(s.rock.movementDirection, firstHeading);
        // The change needs more than 3 s since the last one. At 3.0 the difference is exactly 3,
        // so it falls on the 13th frame, at 3.25. The next is due after 6.25 and comes at 6.5.
        // Multiples of a quarter are exact, hence EXPECT_EQ.
        EXPECT_EQ(s.rock.latestDirectionChangeTime, 3.25);
        const Vec2 secondHeading = s.rock.movementDirection;
        s.t.frames(12, kStep);
        EXPECT_EQ(s.rock.movementDirection, secondHeading);
        s.t.frame(kStep);
        EXPECT_EQ(s.rock.latestDirectionChangeTime, 6.5);
        // Compares two booleans: the frozen rock must still be at the origin, the drifting one
        // must have left it.
        EXPECT_EQ(s.rockObject.transform().position() == Vec3(0, 0, 0), frozen)
            << "only a frozen rock stays put";
    }
}

TEST(RandomDebrisNew, ShattersOnlyUnderABoostedOrb) {
    for (bool boosted : {true, false}) {
        SCOPED_TRACE(boosted ? "boosted" : "unboosted");
        RockScene s;
        s.rockObject.transform().setPosition({2, -1, 0});
        // Taken before the touch because the rock may be destroyed later. An ObjectRef can be
        // tested after that, while the plain reference could not be used.
        const ObjectRef rockRef = s.rockObject.ref();
        SceneObject& orb = s.t.object("Orb", std::string(tags::Player));
        // Boost is a separate tagged object in the world, not a state of the orb.
        if (boosted) s.t.object("blue", std::string(tags::Boost));

        s.touch(orb);

        const ObjectRef burst = s.t.world().findByName("SparkRock(Clone)");
        if (boosted) {
            EXPECT_FALSE(rockRef.isActive()) << "hidden at once";
            ASSERT_TRUE(burst);
            EXPECT_EQ(burst->transform().position(), Vec3(2, -1, 0));
            // ASSERT guards the indexing in the next two checks.
            ASSERT_EQ(s.oneShots().size(), 1u);
            EXPECT_EQ(s.oneShots()[0].clip, "RockExplosion");
            EXPECT_EQ(s.oneShots()[0].position, Vec3(2, -1, 0));
        } else {
            EXPECT_TRUE(rockRef.isActive());
            EXPECT_FALSE(burst);
            EXPECT_TRUE(s.oneShots().empty());
        }
        // Shattering has two stages: the contact deactivates the rock at once, and by the end of
        // the next frame its reference is empty.
        s.t.frame(kStep);
        EXPECT_EQ(static_cast<bool>(rockRef), !boosted);
        EXPECT_TRUE(orb.activeSelf());
    }
}

TEST(RandomDebrisNew, WithoutASoundSourceItStillShattersAndSaysSo) {
    TestEngine t;
    SceneObject& rockObject = t.object("Rock", std::string(tags::Debris));
    t.add<RandomDebrisNew>(rockObject, [](RandomDebrisNew& r) { r.SparkRock = objectTemplate("SparkRock"); });
    SceneObject& orb = t.object("Orb", std::string(tags::Player));
    t.object("blue", std::string(tags::Boost));
    t.world().deliverContacts2D({{rockObject.ref(), orb.ref()}});
    // No frame has run since the contact, so the rock is merely inactive and its reference can
    // still be read.
    EXPECT_FALSE(rockObject.activeSelf());
    EXPECT_TRUE(t.world().findByName("SparkRock(Clone)"));
    EXPECT_EQ(t.log().count(LogLevel::Warning), 1);
}

TEST(RandomDebrisNew, KnocksPointFoodAndBoostItemsOutButNotPlainFood) {
    // The second value says whether the rock's touch hides the item. The rock itself survives in
    // all three cases, as none of them is the orb.
    const std::pair<std::string_view, bool> cases[] = {
        {tags::Food2, true},
        {tags::Food3, true},
        {tags::Food, false},
    };
    for (auto [tag, hidden] : cases) {
        SCOPED_TRACE(tag);
        RockScene s;
        SceneObject& item = s.t.object("Item", std::string(tag));
        s.touch(item);
        EXPECT_EQ(item.activeSelf(), !hidden);
        EXPECT_TRUE(s.rockObject.activeSelf());
    }
}

TEST(teleport, PlaysItsSoundOnlyWhenTheOrbTouchesIt) {
    const std::pair<std::string_view, int> cases[] = {{tags::Player, 1}, {tags::Food2, 0}};
    for (auto [tag, plays] : cases) {
        SCOPED_TRACE(tag);
        TestEngine t;
        SceneObject& pickup = t.object("Teleporter", std::string(tags::Teleport));
        // The source is added before the teleporter, in the same order as for the rock.
        SoundSource& sound = t.add<SoundSource>(pickup, [](SoundSource& s) {
            s.clip = std::make_shared<AudioClip>(AudioClip{"Teleport", 1});
        });
        t.add<teleport>(pickup);
        SceneObject& other = t.object("Other", std::string(tag));
        t.world().deliverContacts2D({{pickup.ref(), other.ref()}});
        // Counted on the source itself, whereas the rock's sound is looked up among the backend's
        // one-shots.
        EXPECT_EQ(sound.playCount(), plays);
        EXPECT_TRUE(pickup.activeSelf()) << "hiding the pickup belongs to the steering";
    }
}

}  // namespace
}  // namespace orbivore
