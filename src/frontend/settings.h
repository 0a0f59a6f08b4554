#pragma once
// The Relax record on the records and settings screen: shows it, erases it after a
// confirmation, and scores contacts with the records screen's eat-and-score rule
// (frontend/records_contact.h) against it. Its sibling Settings2 keeps the Timer record.

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"
#include "platform/widgets.h"

namespace orbivore {

class settings : public Component {
public:
    std::string Tag;                    // tag of the objects eaten on contact
    ComponentRef<TextLabel> Letters;    // running score
    float Increase = 0;                 // growth per eaten object, on each axis
    ObjectRef resetBtn;                 // the reset control, shown at the start step
    ComponentRef<TextLabel> BestScore;  // the Relax record
    std::int32_t Score = 0;             // internal: running contact score
    ObjectRef ResetTableRelax;          // confirmation panel for erasing the record

    static void describe(Schema<settings>& schema);

    void OpernRelaxTab();
    void closeRelaxTab();
    void Reset();

protected:
    void onStart() override;
    void onTriggerContact2D(SceneObject& other) override;
};

}  // namespace orbivore
