/*
 * Plays one of two clips on a single source when the pointer enters or clicks the element. If
 * clickSource gives no source, both handlers do nothing.
 */
#include "frontend/button_clicks.h"

#include "platform/schema.h"

namespace orbivore {

void ButtonClicks::describe(Schema<ButtonClicks>& schema) {
    schema.field("clickSource", &ButtonClicks::clickSource)
        .field("hoverSound", &ButtonClicks::hoverSound)
        .field("clickSound", &ButtonClicks::clickSound);
}

void ButtonClicks::onPointerEnter() {
    if (SoundSource* source = clickSource.get()) source->playOnce(hoverSound);
}

void ButtonClicks::onPointerClick() {
    if (SoundSource* source = clickSource.get()) source->playOnce(clickSound);
}

}  // namespace orbivore
