/*
 * Each frame it asks the active GameInput which of four named bindings are held, sums their steps
 * and shifts the local position once.
 */
#include "input/player_move.h"

#include "input/game_input.h"
#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

void PlayerMove::describe(Schema<PlayerMove>& schema) {
    schema.field("speed", &PlayerMove::speed);
}

void PlayerMove::onFrame() {
    // Looked up every frame, so a service that appears or is replaced later is picked up.
    const GameInput* bindings = classWide<GameInput::ClassWide>().Key();
    if (!bindings) {
        if (!warnedNoBindings_)
            log().warning(
                "PlayerMove on \"" + object().name() +
                "\" finds no GameInput in the scene; add one with the Forward, Back, Left and Right "
                "bindings. It stands still meanwhile.");
        warnedNoBindings_ = true;
        return;
    }
    const float step = speed * time().deltaTime();
    const Vec3 forward = transform().forward();
    const Vec3 right = transform().right();
    Vec3 delta(0);
    if (bindings->GetKey("Forward")) delta += forward * step;
    if (bindings->GetKey("Back")) delta -= forward * step;
    if (bindings->GetKey("Left")) delta -= right * step;
    if (bindings->GetKey("Right")) delta += right * step;
    // Opposite keys cancel out. At speed 20 and a frame of 0.05 seconds one key moves 1 unit,
    // while Forward and Right together move about 1.41.
    transform().setLocalPosition(transform().localPosition() + delta);
}

}  // namespace orbivore
