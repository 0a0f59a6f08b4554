#pragma once
// Scrolls the ground's texture with game time, so the ground seems to run toward the runner:
// on its renderer's own copy of the material, the texture offset is (0, -(game time x speed)).

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class GroundControl : public Component {
public:
    float speed = 0.9f;  // texture lengths per second

    static void describe(Schema<GroundControl>& schema);

protected:
    void onFrame() override;

private:
    bool warnedNoRenderer_ = false;
};

}  // namespace orbivore
