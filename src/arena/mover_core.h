#pragma once
// The steering, boost and debris-field logic shared by the mover variants (`Move`,
// `Movenew`, `moveFinal`). Each variant keeps its own fields; these functions work on
// references to them and on the variant's constants table (mover_constants.h).

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "arena/mover_constants.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace orbivore {

class Random;
class Scene;

inline constexpr std::string_view kGenerateCall = "Generate";
// A play field that lies wholly inside the exclusion radius would otherwise hang the game.
inline constexpr int kMaxDebrisDraws = 1000;

// A boost that lasts a number of accumulated seconds: the variant's own flag and timer.
struct BoostFields {
    bool& running;
    float& timer;
};

// The debris-field fields of a variant.
struct DebrisFieldFields {
    const ObjectRef& grille;
    const TemplateRef& debris;
    int& debrisCount;
    int maxDebrisCount;
};

void setActiveAll(std::initializer_list<ObjectRef> objects, bool active);

// Start step: the variant's time scale and base speed.
void startMoving(Component& mover, const MoverConstants& constants, float& speed);
void clearBoost(BoostFields boost);
// Starts the repeating call "Generate" at once, at the variant's interval.
void startDebrisField(Component& mover, const MoverConstants& constants, std::function<void()> generate);

// Physics step, steps 1 to 4: toward the pointer by at most speed x smoothed frame time
// / local scale x, in the orb's own plane, then the spin about its own y axis.
void steerTowardPointer(Component& mover, float speed, float zpeed);
// Advances a running boost; once `length` accumulated seconds are reached it ends: the
// speed becomes `endSpeed`, the timer 0, the flag false and `visuals` are hidden.
void advanceBoost(BoostFields boost, float& speed, float length, float endSpeed, float deltaTime,
                  std::initializer_list<ObjectRef> visuals);

// The speed rule: with "freezeGame" in play the speed is 0; otherwise the base speed
// returns unless one of `holdingSignals` exists. True when play is frozen.
bool applySpeedRule(const Scene& scene, float& speed, float baseSpeed,
                    std::initializer_list<std::string_view> holdingSignals);

// Contacts.
// The "food3" boost: raised speed, flag on, pickup hidden, visuals (which carry "BLUE") shown.
void startBoost(bool& boosting, float& speed, float boostSpeed, SceneObject& pickup,
                std::initializer_list<ObjectRef> visuals);

// A uniform point of the play field (the sprite bounds of `grille`) at z = 0, x drawn
// first; none when `grille` is missing or has no sprite.
std::optional<Vec3> randomPointInField(Random& random, const ObjectRef& grille);

// One run of "Generate": places one debris copy at least the exclusion radius away from
// the orb, counts it, and ends the field once the count is reached. A copy with no room
// after kMaxDebrisDraws draws is skipped with a warning but still counted.
void generateDebris(Component& mover, const MoverConstants& constants, DebrisFieldFields field);

}  // namespace orbivore
