/*
 * Drives the lane runner by building a velocity in moveDirection and handing it to the
 * CharacterMover once a frame. onFrame settles the vertical part first, then reads the arrow keys
 * if no lane change is under way, then speeds up or ends a change, and moves last. A change lasts
 * many frames, carried by moveDirection.x, targetPosition and the two turning flags.
 */
#include "input/player_control.h"

#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void PlayerControl::describe(Schema<PlayerControl>& schema) {
    // `controller` is taken at the start step, so it is not a scene field.
    schema.field("jumpSpeed", &PlayerControl::jumpSpeed)
        .field("gravity", &PlayerControl::gravity)
        .field("slideSpeed", &PlayerControl::slideSpeed)
        .field("slideSpace", &PlayerControl::slideSpace)
        .field("slideFriction", &PlayerControl::slideFriction)
        .field("moveDirection", &PlayerControl::moveDirection)
        .field("targetPosition", &PlayerControl::targetPosition)
        .field("turningLeft", &PlayerControl::turningLeft)
        .field("turningRight", &PlayerControl::turningRight)
        .field("running", &PlayerControl::running)
        .handler("stop", &PlayerControl::stop)
        .handler("start", &PlayerControl::start);
}

void PlayerControl::onStart() {
    controller = object().componentRef<CharacterMover>();
}

void PlayerControl::play(std::string_view state) {
    // The animation player may sit on a child object; without one the runner still moves, only
    // unanimated.
    if (auto* player = object().componentInChildren<AnimationPlayer>()) player->play(state);
}

void PlayerControl::onFrame() {
    if (!running) return;
    CharacterMover* mover = controller.get();
    if (!mover) {
        if (!warnedNoController_)
            log().warning(
                "PlayerControl on \"" + object().name() +
                "\" has no CharacterMover on its object; add one next to it. It stands still meanwhile.");
        warnedNoController_ = true;
        return;
    }
    const float dt = time().deltaTime();

    if (mover->isGrounded()) {
        // Clearing y stops gravity from piling up while the runner stands; x is kept so that a
        // lane change goes on across a landing.
        moveDirection = {moveDirection.x, 0, 0};
        // Held, it jumps again at every landing.
        if (input().button("Jump")) {
            play("Slide up");
            moveDirection.y = jumpSpeed;
        }
    }
    // Gravity is taken off on the ground too: at 20 and a frame of 0.02 seconds, a standing runner
    // gets y = -0.4.
    moveDirection.y -= gravity * dt;

    // Arrow keys count only between lane changes.
    if (!turningLeft && !turningRight) {
        moveDirection = {0, moveDirection.y, 0};
        if (input().keyUp(keys::LeftArrow)) {
            // A refused change still keeps its target.
            targetPosition = transform().position().x - slideSpace;
            // With slideSpace 1, a runner at x = -6 would aim for -7 and is refused, while one at
            // -5 may still go to -6.
            if (targetPosition >= kLeftLimit) {
                turningLeft = true;
                moveDirection.x = -slideSpeed;
                play("Slide left");
            }
        }
        if (input().keyUp(keys::RightArrow)) {
            targetPosition = transform().position().x + slideSpace;
            // The right limit is itself a lane: from x = 0 the target 1 is accepted, from 1 the
            // target 2 is not.
            if (targetPosition <= kRightLimit) {
                turningRight = true;
                moveDirection.x = slideSpeed;
                play("Slide right");
            }
        }
    }

    if (turningLeft || turningRight) {
        // This is the position before the current frame's move, so a change ends in the frame
        // after the one that reached the target.
        const float x = transform().position().x;
        // It overshoots by at most one frame's move, then lands on the lane exactly.
        auto snap = [&] {
            const Vec3 at = transform().position();
            transform().setPosition({targetPosition, at.y, at.z});
        };
        if (turningLeft) {
            if (targetPosition - x < 0) {
                // slideFriction adds speed here: from -3, a frame of 0.02 seconds at 20 gives
                // -3.4.
                moveDirection.x -= slideFriction * dt;
            } else {
                moveDirection.x = 0;
                turningLeft = false;
                // Only x is replaced, so a jump during the change keeps its height.
                snap();
            }
        }
        if (turningRight) {
            if (targetPosition - x > 0) {
                moveDirection.x += slideFriction * dt;
            } else {
                moveDirection.x = 0;
                turningRight = false;
                snap();
            }
        }
    }

    // moveDirection is a velocity, so the frame time turns it into this frame's distance.
    mover->move(moveDirection * dt);
}

void PlayerControl::onTriggerContact3D(SceneObject& other) {
    scene().destroy(other.ref());
}

}  // namespace orbivore
