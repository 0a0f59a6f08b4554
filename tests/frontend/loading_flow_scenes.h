#pragma once
// Scenes of the loading flow built in code: the runner's menu "MainMenu", the loading scene
// "Loading" and two levels, each with a "Buttons" object carrying LoadLevel.

#include <functional>
#include <string>

#include "frontend/load_level.h"
#include "support/test_engine.h"

namespace orbivore::testing {

using SceneExtras = std::function<void(engine::World&)>;

// Adds a scene with a "Buttons" object carrying LoadLevel, and whatever `extras` add.
inline void addFlowScene(TestEngine& t, const std::string& name, SceneExtras extras = {}) {
    t.library().add(name, [extras](engine::World& w) {
        w.addComponent<LoadLevel>(w.createObject("Buttons"));
        if (extras) extras(w);
    });
}

inline LoadLevel& buttons(TestEngine& t) {
    return *t.world().findByName("Buttons")->component<LoadLevel>();
}

inline std::string& levelName(TestEngine& t) {
    return t.engine().classWide().get<LoadLevel::ClassWide>().levelName;
}

}  // namespace orbivore::testing
