#pragma once
// A lane runner built in code: a floor whose top is at y = 0 and a runner (a capsule 2 high
// with its feet at its origin, a PlayerControl and an AnimationPlayer) standing on it.

#include <string>

#include "engine/input/input_frame.h"
#include "input/player_control.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "support/test_engine.h"

namespace orbivore::testing {

inline SceneObject& solidBox(TestEngine& t, std::string name, Vec3 center, Vec3 size) {
    SceneObject& object = t.object(std::move(name));
    object.transform().setPosition(center);
    t.add<SolidBox>(object, [&](SolidBox& box) { box.size = size; });
    return object;
}

struct Runner {
    SceneObject* object = nullptr;
    PlayerControl* control = nullptr;
    CharacterMover* mover = nullptr;
    AnimationPlayer* animation = nullptr;

    float x() const { return object->transform().position().x; }
    float y() const { return object->transform().position().y; }
};

inline Runner runnerOnFloor(TestEngine& t, float x, float slideSpace = 1) {
    solidBox(t, "Ground", {0, -0.5f, 0}, {40, 1, 200});
    Runner runner;
    runner.object = &t.object("Runner", "Player");
    runner.object->transform().setPosition({x, 0.01f, 0});
    runner.mover = &t.add<CharacterMover>(*runner.object, [](CharacterMover& m) {
        m.radius = 0.4f;
        m.center = {0, 1, 0};
    });
    runner.animation = &t.add<AnimationPlayer>(*runner.object);
    runner.control =
        &t.add<PlayerControl>(*runner.object, [&](PlayerControl& c) { c.slideSpace = slideSpace; });
    return runner;
}

// A tap: the key goes down and up within the frame.
inline engine::InputFrame releasing(int key) {
    engine::InputFrame frame;
    frame.keysPressed = {key};
    frame.keysReleased = {key};
    return frame;
}

}  // namespace orbivore::testing
