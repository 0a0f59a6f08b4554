#pragma once
// A start button that is usable only once HiddenButton has run on some earlier occasion:
// the fact is stored under "startButton", so it holds across restarts.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class ContinueGame : public Component {
public:
    ComponentRef<Button> startButton;

    static void describe(Schema<ContinueGame>& schema);

    // Stores 1 under "startButton" and flushes the store.
    void HiddenButton();

protected:
    void onStart() override;
};

}  // namespace orbivore
