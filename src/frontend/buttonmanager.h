#pragma once
// Menu buttons: start a scene named by the button's binding, quit, and switch the global
// audio pause (without touching any sound button's picture: ONOFFTOGGLE shows the state).

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class Buttonmanager : public Component {
public:
    static void describe(Schema<Buttonmanager>& schema);

    // Lets time run, then loads the scene named by the binding's argument.
    void Newgamebtn(std::string newGameLevel);
    void ExitGameBtn();
    void Mute();
};

}  // namespace orbivore
