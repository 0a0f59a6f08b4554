// The camera followers: on the orb without lag, never past the play field's limits.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "presentation/camera_follow_battle.h"
#include "presentation/camera_follow_player.h"
#include "presentation/camera_follow_timer.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

using AddFollower = std::function<void(TestEngine&, SceneObject& camera, ObjectRef target)>;

// Turns one component type into a plain function value, so that a single table can list different
// followers side by side. The target is set in the callback handed to add, as a scene would
// configure it. That callback captures the target by reference, which holds only while this call
// runs.
template <class Follower>
AddFollower follower() {
    return [](TestEngine& t, SceneObject& camera, ObjectRef target) {
        t.add<Follower>(camera, [&](Follower& f) { f.targetToFollow = target; });
    };
}

// One row of the table: the follower to add, where the orb stands and where the camera must be one
// frame later.
struct FollowCase {
    std::string name;
    AddFollower add;
    Vec2 orb;
    Vec2 expected;
};

// The limits differ per component and are not symmetric: the timer camera stops at -30.993 on the
// left but at 30.933 on the right. The battle row with the orb at x = 31 passes through unchanged,
// although 31 already lies beyond the timer's right limit, so sharing one set of limits between
// the followers would fail here.
TEST(CameraFollow, ClampsToEachComponentsOwnLimitsAndKeepsItsDepth) {
    const std::vector<FollowCase> cases = {
        {"timer, past the bottom right", follower<CameraFollowTimer>(), {40, -40}, {30.933f, -27.342f}},
        {"timer, past the top left", follower<CameraFollowTimer>(), {-40, 40}, {-30.993f, 27.422f}},
        {"battle, just inside the right limit", follower<CameraFollowBattle>(), {31, 0}, {31, 0}},
        {"battle, past the bottom left", follower<CameraFollowBattle>(), {-40, -40}, {-30.4555f, -32.407f}},
        {"player, past the top right", follower<CameraFollowPlayer>(), {40, 40}, {29.6498f, 21.716f}},
        {"player, inside", follower<CameraFollowPlayer>(), {3.5f, -7.25f}, {3.5f, -7.25f}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        SceneObject& orb = t.object("Orb", "player");
        // The orb's depth of 4 differs from the camera's -10, so a follower that copied the whole
        // position would fail the depth check.
        orb.transform().setPosition({c.orb, 4});
        SceneObject& camera = t.object("CameraRig");
        camera.transform().setPosition({0, 0, -10});
        c.add(t, camera, orb.ref());
        t.frame();
        const Vec3 at = camera.transform().position();
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
        EXPECT_FLOAT_EQ(at.z, -10) << "the camera's depth never changes";
    }
}

// At time scale 0 game time adds nothing per frame. The camera still has to reach (5, 6) in a
// single frame, so a follow step scaled by game time would leave it at the origin.
TEST(CameraFollow, KeepsFollowingWhileTimeIsFrozen) {
    TestEngine t;
    SceneObject& orb = t.object("Orb", "player");
    SceneObject& camera = t.object("CameraRig");
    follower<CameraFollowPlayer>()(t, camera, orb.ref());
    t.clock().setTimeScale(0);
    orb.transform().setPosition({5, 6, 0});
    t.frame();
    EXPECT_EQ(camera.transform().position(), Vec3(5, 6, 0));
}

// The second frame shows that a missing target stays harmless on later steps too, not only on the
// one that first meets it.
TEST(CameraFollow, AMissingTargetIsReportedAndTheCameraStaysPut) {
    TestEngine t;
    SceneObject& camera = t.object("CameraRig");
    camera.transform().setPosition({1, 2, -10});
    follower<CameraFollowBattle>()(t, camera, ObjectRef());
    t.frames(2);
    EXPECT_TRUE(t.log().contains("CameraFollowBattle on \"CameraRig\" has no targetToFollow"));
    EXPECT_EQ(camera.transform().position(), Vec3(1, 2, -10));
}

TEST(CameraFollow, StopsWhenTheOrbIsDestroyed) {
    TestEngine t;
    SceneObject& orb = t.object("Orb", "player");
    orb.transform().setPosition({2, 3, 0});
    SceneObject& camera = t.object("CameraRig");
    follower<CameraFollowTimer>()(t, camera, orb.ref());
    // This frame brings the camera to (2, 3) while the orb still exists. The two frames after the
    // destruction must leave it there, without reading the lost target or jumping back to the
    // origin.
    t.frame();
    t.world().destroy(orb.ref());
    t.frames(2);
    EXPECT_EQ(camera.transform().position(), Vec3(2, 3, 0));
}

}  // namespace
}  // namespace orbivore
