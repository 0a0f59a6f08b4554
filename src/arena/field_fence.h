#pragma once
// Keeps the objects that carry `Tag` inside the play field. Roaming rocks drift in straight
// lines and never turn at the edges, so over a long round they would wander out of reach;
// at each late frame step, after they have moved, one that has crossed an edge of the field
// (`Grille`'s sprite bounds) is put back on that edge, where it waits for its next change
// of heading. Objects inside the field are not touched.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class FieldFence : public Component {
public:
    ObjectRef Grille;  // the play field: its sprite bounds
    std::string Tag;   // the objects to keep in

    static void describe(Schema<FieldFence>& schema);

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    bool warnedAboutField_ = false;
};

}  // namespace orbivore
