/*
 * Checks the build list once, at the start step, and disables the button and rewrites its caption
 * when the named scene is missing. A listed scene leaves both untouched.
 */
#include "frontend/coming_soon.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void ComingSoon::describe(Schema<ComingSoon>& schema) {
    schema.field("sceneName", &ComingSoon::sceneName)
        .field("label", &ComingSoon::label)
        .field("text", &ComingSoon::text);
}

void ComingSoon::onStart() {
    if (scene().inBuildList(sceneName)) return;
    Button* button = object().component<Button>();
    if (!button) {
        log().warning("ComingSoon on \"" + object().name() +
                      "\": the object has no Button to hold back; put ComingSoon on the button itself.");
        return;
    }
    button->interactable = false;
    // If no label is found either way, the button is still disabled and only the caption change is
    // skipped.
    TextLabel* caption = label ? label.get() : object().componentInChildren<TextLabel>();
    if (caption) caption->text = text;
}

}  // namespace orbivore
