#pragma once
// One character of the skin shop's carousel, on each character template: the name shown
// while it is the current one, and its base price. A spawned copy starts at scale 0 and is
// grown by the carousel's scale animation.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class CharacterProperty : public Component {
public:
    struct ClassWide {
        int CONVERSION_RATE = 500;  // coins per unit of base price
    };

    std::string nameObj;  // display name
    float price = 0;      // base price; 0 means free; costs price × CONVERSION_RATE coins

    static void describe(Schema<CharacterProperty>& schema);

protected:
    void onCreate() override;
};

}  // namespace orbivore
