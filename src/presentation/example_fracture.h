#pragma once
// Holds scene data for a fracture demonstration; no code reads it and it has no steps.

#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class ExampleFracture : public Component {
public:
    std::vector<ObjectRef> asteroids;
    ObjectRef chonker;
    int counter = 0;

    static void describe(Schema<ExampleFracture>& schema);
};

}  // namespace orbivore
