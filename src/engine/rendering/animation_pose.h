#pragma once
// The animation states as short procedural poses, for front ends that draw in 3D: "Slide up"
// stretches the shape upward and back, "Slide left" and "Slide right" lean it to that side
// and back, each over kPoseSeconds of game time from its play. Any other state, and a pose
// that has run its course, leave the shape as it is. Headless, so it can be tested.

#include <string_view>

#include "platform/math.h"
#include "platform/render3d.h"

namespace orbivore::engine {

inline constexpr double kPoseSeconds = 0.35;
inline constexpr float kLeanDegrees = 20;
inline constexpr float kStretch = 0.25f;

// The pose of `state` `elapsed` seconds after it began, in the posed object's own axes
// about its origin.
Mat4 animationPose(std::string_view state, double elapsed);

// Where `renderer`'s shape is drawn at game time `now`: its object's transform, posed by the
// animation player of its object or of the nearest ancestor that has one, then its offset.
Mat4 meshDrawTransform(const MeshRenderer& renderer, double now);

}  // namespace orbivore::engine
