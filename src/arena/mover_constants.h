#pragma once
// The numbers that tell the three mover variants apart. The logic they share lives in
// mover_core.h, so a change to the steering or the debris field reaches all three at once.

#include <optional>
#include <string_view>

namespace orbivore {

// Where a variant restores or zeroes its speed from the signals in play.
enum class SpeedRulePlace { EndOfPhysicsStep, FrameStep };

// The short burst after a teleport pickup.
struct TeleportBoostConstants {
    float speed = 0;
    float length = 0;  // accumulated seconds
};

struct MoverConstants {
    std::string_view name;  // the component's name, for log lines
    float startTimeScale = 1;
    float baseSpeed = 0;
    float boostSpeed = 0;     // while the "food3" boost runs
    float boostEndSpeed = 0;  // set in the physics step that ends the boost
    float boostLength = 0;    // accumulated seconds
    std::optional<TeleportBoostConstants> teleport;
    SpeedRulePlace speedRule = SpeedRulePlace::EndOfPhysicsStep;
    float exclusionRadius = 0;  // no debris copy closer to the orb than this
    double generateInterval = 0;
    std::optional<int> maxDebrisCountDefault;  // none: the scene must set the count
};

inline constexpr MoverConstants kMoveConstants{
    .name = "Move",
    .startTimeScale = 1,
    .baseSpeed = 8,
    .boostSpeed = 12,
    .boostEndSpeed = 8,
    .boostLength = 4,
    .teleport = TeleportBoostConstants{.speed = 18, .length = 0.7f},
    .speedRule = SpeedRulePlace::EndOfPhysicsStep,
    .exclusionRadius = 3,
    .generateInterval = 0.0001,
    .maxDebrisCountDefault = 31,
};

// Freezes play at its start step and waits for a start countdown to resume it.
inline constexpr MoverConstants kMovenewConstants{
    .name = "Movenew",
    .startTimeScale = 0,
    .baseSpeed = 7.5f,
    .boostSpeed = 13,
    .boostEndSpeed = 7,
    .boostLength = 4,
    .teleport = std::nullopt,
    .speedRule = SpeedRulePlace::FrameStep,
    .exclusionRadius = 4,
    .generateInterval = 0.001,
    .maxDebrisCountDefault = std::nullopt,
};

inline constexpr MoverConstants kMoveFinalConstants{
    .name = "moveFinal",
    .startTimeScale = 1,
    .baseSpeed = 8,
    .boostSpeed = 12,
    .boostEndSpeed = 8,
    .boostLength = 4,
    .teleport = std::nullopt,
    .speedRule = SpeedRulePlace::EndOfPhysicsStep,
    .exclusionRadius = 3,
    .generateInterval = 0.0001,
    .maxDebrisCountDefault = 31,
};

}  // namespace orbivore
