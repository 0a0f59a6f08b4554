#include "frontend/bgsound_battle.h"

#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
// Build positions whose scenes bring music of their own: the main menu and the Battle
// ending (content/scenes/build.json keeps them there).
constexpr int kMainMenuPosition = 0;
constexpr int kEndingPosition = 6;

// Hidden first, so that nothing else on the object (its music above all) starts.
void removeObject(Scene& scene, SceneObject& object) {
    object.setActive(false);
    scene.destroy(object.ref());
}
}  // namespace

void BGsoundBATTLE::describe(Schema<BGsoundBATTLE>&) {}

void BGsoundBATTLE::onCreate() {
    ClassWide& shared = classWide<ClassWide>();
    if (const BGsoundBATTLE* surviving = shared.instance.get(); surviving && surviving != this) {
        removeObject(scene(), object());
        return;
    }
    shared.instance = ComponentRef<BGsoundBATTLE>(objectRef(), this);
    scene().keepAcrossLoads(objectRef());
    // The instance is left as it is: once the object is destroyed it reads as none, and the
    // next BGsoundBATTLE takes over.
    afterLoad_ = scene().afterLoad().connect([this](int buildIndex) {
        if (buildIndex == kMainMenuPosition || buildIndex == kEndingPosition) scene().destroy(objectRef());
    });
}

}  // namespace orbivore
