#pragma once
// The records screen's eat-and-score rule, shared by its two record keepers. It is the play
// modes' rule in miniature: points, the score label and the record update are the eaters'
// own (arena/eater_rules.h), but the eater grows without limits and the eaten object is
// hidden, not left to its own devices.

#include <cstdint>
#include <string_view>

#include "platform/object_ref.h"
#include "platform/scene_object.h"
#include "platform/services.h"
#include "platform/widgets.h"

namespace orbivore {

struct RecordsContact {
    std::string_view tag;             // what is eaten
    float increase = 0;               // growth per eaten object, on each axis
    ComponentRef<TextLabel> letters;  // the running score
    std::string_view recordKey;       // the stored record the score may beat
    ComponentRef<TextLabel> recordLabel;
};

// When `other` carries the rule's tag: grows `eater`, hides `other`, adds a pickup's points to
// `score` and shows it, and stores and shows the record when the score is strictly above it.
// Returns whether it ate; any other tag changes nothing.
bool eatForRecord(Services& services, Transform& eater, SceneObject& other, const RecordsContact& rule,
                  std::int32_t& score);

}  // namespace orbivore
