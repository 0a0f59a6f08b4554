#include "frontend/buttonmanager.h"

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void Buttonmanager::describe(Schema<Buttonmanager>& schema) {
    schema.handler("Newgamebtn", &Buttonmanager::Newgamebtn)
        .handler("ExitGameBtn", &Buttonmanager::ExitGameBtn)
        .handler("Mute", &Buttonmanager::Mute);
}

void Buttonmanager::Newgamebtn(std::string newGameLevel) {
    time().setTimeScale(1);
    // A scene missing from the build list is refused and logged by the scene; the menu's
    // buttons avoid that by showing such scenes as coming soon (ComingSoon).
    scene().load(newGameLevel);
}

void Buttonmanager::ExitGameBtn() {
    app().quit();
}

void Buttonmanager::Mute() {
    audio().setPaused(!audio().paused());
}

}  // namespace orbivore
