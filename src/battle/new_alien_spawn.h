#pragma once
// Spawns copies of `Food` at random points of the play field, one per `Speed` seconds and
// the first at once, until `maxAlienCount` copies are out; then it is done for the scene.
// Intervals skipped while the round is over or frozen do not count toward the cap.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace orbivore {

template <class T>
class Schema;

class NewAlienSpawn : public Component {
public:
    TemplateRef Food;
    float Speed = 0;     // seconds between copies
    ObjectRef Grille;    // its sprite's bounds are the play field
    int AlienCount = 0;  // copies spawned so far
    int maxAlienCount = 0;

    static void describe(Schema<NewAlienSpawn>& schema);

protected:
    void onStart() override;

private:
    void Generate();

    bool warnedAboutField_ = false;
};

}  // namespace orbivore
