#pragma once
// A debris rock that drifts in a straight line at `characterVelocity` units per second and
// takes a new random heading every `directionChangeTime` seconds of game time. It stands
// still while the game is frozen ("freezeGame") but keeps changing heading on schedule.
// Rammed by a boosted orb ("BLUE") it shatters: a one-shot sound and a `SparkRock` burst at
// its place, and the rock is gone. Point food and boost items it touches are hidden. It
// never bounces or wraps at the play-field edges.

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace orbivore {

template <class T>
class Schema;

class RandomDebrisNew : public Component {
public:
    TemplateRef SparkRock;                  // burst spawned where the rock shatters
    ComponentRef<SoundSource> ExploSource;  // the rock's own sound source; its clip is the shatter sound
    double latestDirectionChangeTime = 0;   // game time of the last heading change
    const float directionChangeTime = 3;    // seconds between heading changes
    float characterVelocity = 2;            // world units per second
    Vec2 movementDirection{0, 0};           // unit heading (zero when the draw was zero)
    Vec2 movementPerSecond{0, 0};           // movementDirection x characterVelocity

    static void describe(Schema<RandomDebrisNew>& schema);

protected:
    void onCreate() override;
    void onFrame() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    void calcuateNewMovementVector();
};

}  // namespace orbivore
