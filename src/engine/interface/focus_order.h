#pragma once
// Where the keyboard focus goes among the elements it can reach: the first one and the next
// in reading order (Tab), and the nearest one in a direction (the arrow keys). Geometry
// only; which elements may take the focus is the interface system's to say.
//
// In a direction the candidates are those that lie wholly beyond the focused element's edge
// on that side (the focused one itself never does). Of them the nearest wins: the distance from that edge to
// the candidate's near edge, plus twice the gap between the two beside the direction (none when they overlap
// there), so an element straight ahead beats a nearer one far to the side. On a tie the one more nearly in
// line wins, then the first in reading order.

#include <optional>
#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/widgets.h"

namespace orbivore::engine {

struct FocusCandidate {
    ObjectRef object;
    ScreenRect rect;  // pixels, origin bottom-left
};

// Rows from the top of the screen down (by their top edges, to the pixel), each left to right.
void sortInReadingOrder(std::vector<FocusCandidate>& candidates);

// The position of the candidate nearest to `from` in `direction` (a unit vector along x or
// y), or none when no candidate lies that way. `candidates` come in reading order.
std::optional<std::size_t> nearestInDirection(std::span<const FocusCandidate> candidates,
                                              const ScreenRect& from, Vec2 direction);

}  // namespace orbivore::engine
