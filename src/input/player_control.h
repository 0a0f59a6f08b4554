#pragma once
// The lane runner: it stays where it is while the world streams toward it, changes lane when
// an arrow key is released (speeding up sideways until it reaches the next lane, then snapped
// onto it), and jumps while "Jump" is held on ground. Whatever 3D collider it touches is
// destroyed, so the ground and walls must be solid boxes, never triggers.

#include <string_view>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace orbivore {

class PlayerControl : public Component {
public:
    // The lanes lie within these world x positions; a change that would end beyond is refused.
    static constexpr float kLeftLimit = -6;
    static constexpr float kRightLimit = 1;

    ComponentRef<CharacterMover> controller;  // the mover on this object, taken at the start step
    float jumpSpeed = 8;                      // units per second upward
    float gravity = 20;                       // units per second squared
    float slideSpeed = 3;                     // sideways units per second as a lane change starts
    float slideSpace = 1;                     // units from one lane to the next
    float slideFriction = 20;                 // sideways units per second squared, along the change
    Vec3 moveDirection{0, 0, 0};              // units per second
    float targetPosition = 0;                 // world x where the lane change ends
    bool turningLeft = false;
    bool turningRight = false;
    bool running = true;

    static void describe(Schema<PlayerControl>& schema);

    // Stops the runner; its velocity and lane change wait as they are until start().
    void stop() { running = false; }
    void start() { running = true; }

protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerContact3D(SceneObject& other) override;

private:
    void play(std::string_view state);
    bool warnedNoController_ = false;
};

}  // namespace orbivore
