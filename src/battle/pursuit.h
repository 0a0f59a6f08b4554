#pragma once
// What the enemy pursuers and the mothership share: finding the orb they chase (the object
// tagged "player"), stepping toward it in the play plane, and leaving a lost round on screen.

#include <string_view>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/scene.h"

namespace orbivore {

// The orb to chase. `target` is kept while it reads as an object; once it reads as none (no
// orb when the pursuer was created, or the orb destroyed since) the orb is looked up again.
// With no orb in the scene this returns nullptr and the pursuer stands still; the first time,
// the log says so (`warned` remembers it).
Transform* orbToChase(Component& pursuer, std::string_view pursuerName, ObjectRef& target, bool& warned);

// Moves the pursuer straight toward `to` in the x-y plane by at most `maxStep`, landing on
// it when nearer; the pursuer's z becomes 0.
void stepToward(Transform& pursuer, Vec3 to, float maxStep);

// The creation step of every pursuer hides the game-over image and `FreezePlayer`, which the
// scene places hidden. A pursuer that arrives once the round is lost ("freezeGame" holds)
// leaves them shown: the loss stays on screen.
void hideGameOverUnlessLost(const Scene& scene, const ObjectRef& gameOverImage,
                            const ObjectRef& freezePlayer);

// A pursuer that reaches an unprotected orb ends the round: it stops (`speed` 0),
// "freezeGame" holds at once through `freezePlayer`, and 0.4 s of game time later the
// game-over image shows and time stops (the pursuer's `TimeSuspend`). Once the battle is won
// the touch does nothing: the pursuer chases on, harmless.
void endRoundAtOrb(Component& pursuer, float& speed, const ObjectRef& freezePlayer,
                   const ObjectRef& gameOverImage);

// Pursuers swallow the food, point food and boost items they run over.
void swallowFood(SceneObject& other);

}  // namespace orbivore
