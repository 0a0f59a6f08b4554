#pragma once
// A plain record of demonstration data: some scene objects and a name. It is not a
// component, nothing registers it and no code reads it.

#include <string>
#include <vector>

#include "platform/object_ref.h"

namespace orbivore {

struct Example {
    std::vector<ObjectRef> objects;
    std::string name;
};

}  // namespace orbivore
