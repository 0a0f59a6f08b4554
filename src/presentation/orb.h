#pragma once
// The orb's glowing look. Eleven look parameters feed the "Orb/OrbShader" material; the
// frame step keeps the shader told where the orb is and how big it is, and an optional
// light on the same object takes a tint and a reach from the look.
//
// Properties. Each look parameter is a scene-configured field with a leading underscore
// (`_core`) behind a public pair without it: a getter named after the parameter and a
// setter with "set" in front (`core()` / `setCore(v)`, `coreColor()` / `setCoreColor(c)`).
// The fields stay private so that nothing can skip the setters: every setter stores the
// value and then revalidates, even when the value did not change, so setting several
// properties in a row revalidates once per setter.
//
// Sharing. Shader values go to the renderer's shared material, not to a copy. Orbs given
// the same material in the scene share one look and the last writer wins; an orb with no
// configured material gets one of its own at the start step.
//
// Before the start step there is no renderer or light to feed: setters still make the
// values valid but write nothing.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/render.h"

namespace orbivore {

class Orb : public Component {
public:
    static void describe(Schema<Orb>& schema);

    // Clamped to 0..1.
    float core() const { return _core; }
    void setCore(float value);
    // Clamped to 0..1.
    float glowThickness() const { return _glowThickness; }
    void setGlowThickness(float value);
    Color coreColor() const { return _coreColor; }
    void setCoreColor(Color value);
    Color edgeColor() const { return _edgeColor; }
    void setEdgeColor(Color value);
    Color glowColor() const { return _glowColor; }
    void setGlowColor(Color value);
    Color noiseColor() const { return _noiseColor; }
    void setNoiseColor(Color value);
    Vec3 noiseAnimation() const { return _noiseAnimation; }
    void setNoiseAnimation(Vec3 value);
    // Kept as its absolute value.
    float noiseAmount() const { return _noiseAmount; }
    void setNoiseAmount(float value);
    // Clamped to 0..1.
    float noiseAmplitude() const { return _noiseAmplitude; }
    void setNoiseAmplitude(float value);
    // Raised to 0 when negative; feeds the light only.
    float lightIntensity() const { return _lightIntensity; }
    void setLightIntensity(float value);
    // Raised to 0 when negative; the light's range in orb radii.
    float relativeLightRange() const { return _relativeLightRange; }
    void setRelativeLightRange(float value);

protected:
    void onStart() override;
    void onFrame() override;

private:
    // Half the smallest absolute world scale component: the mesh is one unit across.
    float MinRadius() const;
    // Makes the parameters valid, feeds them to the shader, then recomputes the light.
    void Revalidate();
    // The light's colour, intensity and range from the look; leaves it alone when the
    // weights add up to exactly 0.
    void RecalculateLight();
    // The renderer's shared material, or nullptr before the start step or without one.
    Material* sharedMaterial() const;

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

    // Shader property identifiers, looked up once at the start step; every write to the
    // material goes through them.
    int coreID = 0;
    int glowThicknessID = 0;
    int coreColorID = 0;
    int edgeColorID = 0;
    int glowColorID = 0;
    int noiseColorID = 0;
    int noiseAnimationID = 0;
    int noiseAmountID = 0;
    int noiseAmplitudeID = 0;
    int centerID = 0;
    int radiusID = 0;

public:
    // The material to draw with (scene-configured). Left empty, the start step creates
    // one with the orb shader and keeps it here.
    MaterialRef material;

private:
    ComponentRef<Renderer> renders;  // this object's renderer, taken at the start step
    ComponentRef<Light> emitter;     // this object's light, taken at the start step; may be absent
};

}  // namespace orbivore
