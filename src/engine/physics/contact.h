#pragma once
// A pair of triggers that began to overlap in a physics step, as the 2D and 3D trigger
// worlds hand it out for delivery after the step.

#include <cstdint>

#include "platform/object_ref.h"

namespace orbivore::engine {

// Numbers each joining of a trigger to its world, in joining order. A trigger that leaves
// and joins again gets a new number, so a pair gathered before it left reads as stale.
using MembershipId = std::uint64_t;

struct ContactPair {
    ObjectRef a;
    ObjectRef b;
    // The two triggers behind the pair; membershipA is the earlier one to join.
    MembershipId membershipA = 0;
    MembershipId membershipB = 0;
};

}  // namespace orbivore::engine
