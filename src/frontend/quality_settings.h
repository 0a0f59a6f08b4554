#pragma once
// The quality settings on the settings screen: the orb's detail, the effects, vsync and
// fullscreen, on a panel of their own. Each button changes one setting, which the platform
// applies at once (Rendering::quality) and the preference store keeps (keys in
// arena/catalogue.h); the value labels say what is in effect. Only the setting the player
// changed is stored: a window made fullscreen for one run (--fullscreen, F11) stays a
// choice of that run. The runner applies the stored settings at start-up, so they hold from
// the first screen of a launch.

#include <string_view>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"
#include "platform/render_quality.h"
#include "platform/widgets.h"

namespace orbivore {

class Log;
class PreferenceStore;

// The stored settings, with the defaults for those never stored. A stored value out of its
// range reads as the default, with one line in the log saying so.
RenderQuality storedRenderQuality(const PreferenceStore& prefs, Log& log);

// How the value labels name a setting: "LOW", "MEDIUM", "HIGH"; "ON", "OFF".
std::string_view orbDetailName(OrbDetail detail);
std::string_view switchName(bool on);

class QualitySettings : public Component {
public:
    ObjectRef QualityTable;  // the panel, hidden at the start step
    ComponentRef<TextLabel> orbDetailLabel;
    ComponentRef<TextLabel> effectsLabel;
    ComponentRef<TextLabel> vsyncLabel;
    ComponentRef<TextLabel> fullscreenLabel;

    static void describe(Schema<QualitySettings>& schema);

    // Bound to the screen's buttons.
    void OpenQualityTable();
    void CloseQualityTable();
    void NextOrbDetail();  // low, medium, high, then low again
    void ToggleEffects();
    void ToggleVsync();
    void ToggleFullscreen();

protected:
    void onStart() override;

private:
    // Applies the settings and shows them.
    void change(const RenderQuality& quality);
    void show(const RenderQuality& quality);
};

}  // namespace orbivore
