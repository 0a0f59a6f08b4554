#pragma once
// Gives a group of objects a limited life: at its start step it asks for the destruction,
// `TimeToLive` seconds later, of every active object then carrying `Tag`. Objects that
// arrive or take the tag later are not touched. Placed on a template spawned again and
// again, each copy's start asks anew; an object goes at the earliest request it received.

#include <string>

#include "platform/component.h"

namespace orbivore {

template <class T>
class Schema;

class spawnlifetime2 : public Component {
public:
    float TimeToLive = 0;  // seconds
    std::string Tag;

    static void describe(Schema<spawnlifetime2>& schema);

protected:
    void onStart() override;
};

}  // namespace orbivore
