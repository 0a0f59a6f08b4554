/*
 * Lets time run and destroys one object, either from the button or from the frame step that polls
 * a class-wide flag.
 */
#include "frontend/destroy_btn.h"

#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void DestroyBtn::describe(Schema<DestroyBtn>& schema) {
    schema.field("Object", &DestroyBtn::Object).handler("Resume", &DestroyBtn::Resume);
}

void DestroyBtn::onFrame() {
    // Resume clears the shared flag, so with several of these components only the first to see it
    // acts.
    if (classWide<ClassWide>().GameIsPaused) Resume();
}

void DestroyBtn::Resume() {
    time().setTimeScale(1);
    classWide<ClassWide>().GameIsPaused = false;
    scene().destroy(Object);
}

}  // namespace orbivore
