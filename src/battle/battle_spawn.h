#pragma once
// Drops a copy of `niceFood` at a random point of the play field on a fixed rhythm, for as
// long as the level runs, with no limit. Beware the names: `Rate` is the delay before the
// first copy and `Speednew` the interval between copies.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace orbivore {

template <class T>
class Schema;

class BattleSpawn : public Component {
public:
    TemplateRef niceFood;
    ObjectRef Grille;    // its sprite's bounds are the play field
    float Speednew = 0;  // seconds between copies
    float Rate = 0;      // seconds before the first copy

    static void describe(Schema<BattleSpawn>& schema);

protected:
    void onStart() override;

private:
    void Generate();

    bool warnedAboutField_ = false;
};

}  // namespace orbivore
