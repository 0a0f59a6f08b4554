#pragma once
// One skin of the orb: a full look (the orb shader's colours, edge, glow and noise, and the
// light's strength and reach) and the pulse that animates its core. Each time it is shown it
// gives its look to the Orb of the nearest object above it that has one, through the orb's
// setters, and its pulse to the ExampleOscillator beside that Orb, if there is one.
//
// The skins of a CharacterSelectorClient are its children, one OrbSkin each: the client
// shows the chosen one, and showing it dresses the orb. Its fields carry the Orb's scene
// names, so a look is written the same way on both.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/math.h"

namespace orbivore {

class Orb;

class OrbSkin : public Component {
public:
    float _core = 0.5f;
    float _glowThickness = 0.5f;
    Color _coreColor{1, 1, 1, 1};
    Color _edgeColor{0, 0, 0, 1};
    Color _glowColor{1, 1, 1, 1};
    Color _noiseColor{0, 0, 0, 1};
    Vec3 _noiseAnimation{0, 1, 0};
    float _noiseAmount = 10;
    float _noiseAmplitude = 0.3f;
    float _lightIntensity = 2;
    float _relativeLightRange = 4;
    // The pulse: ExampleOscillator's period, core range and core colours.
    float pulsePeriod = 3;
    float pulseMin = 0.3f;
    float pulseMax = 0.7f;
    Color pulseColorA{1, 1, 1, 1};
    Color pulseColorB{1, 1, 1, 1};

    static void describe(Schema<OrbSkin>& schema);

    // The Orb this skin dresses: the nearest one on an object above it, or nullptr.
    Orb* dressedOrb() const;

protected:
    void onEnable() override;
};

}  // namespace orbivore
