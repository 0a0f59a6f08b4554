/*
 * Keeps an orb's look in three places at once: its own fields, the material its renderer draws
 * with, and the light on its object. Every setter stores a value and runs Revalidate, which brings
 * the fields into range, writes them to the material and then derives the light from them. The
 * start step must first look up the shader property ids and the renderer. Position and radius take
 * a separate path, written by each frame step.
 */
#include "presentation/orb.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/schema.h"
#include "presentation/orb_shader_contract.h"

namespace orbivore {

namespace {

// Divides alpha as well; the caller rules out a zero divisor.
Color divided(const Color& c, float divisor) {
    return {c.r / divisor, c.g / divisor, c.b / divisor, c.a / divisor};
}

}  // namespace

// Binds the fields directly, past the setters, so scene values are brought into range only when
// the start step revalidates.
void Orb::describe(Schema<Orb>& schema) {
    schema.field("_core", &Orb::_core)
        .field("_glowThickness", &Orb::_glowThickness)
        .field("_coreColor", &Orb::_coreColor)
        .field("_edgeColor", &Orb::_edgeColor)
        .field("_glowColor", &Orb::_glowColor)
        .field("_noiseColor", &Orb::_noiseColor)
        .field("_noiseAnimation", &Orb::_noiseAnimation)
        .field("_noiseAmount", &Orb::_noiseAmount)
        .field("_noiseAmplitude", &Orb::_noiseAmplitude)
        .field("_lightIntensity", &Orb::_lightIntensity)
        .field("_relativeLightRange", &Orb::_relativeLightRange)
        .field("material", &Orb::material);
}

// As in the other setters, the raw value is stored first and Revalidate corrects it: setCore(1.3f)
// leaves _core at 1.
void Orb::setCore(float value) {
    _core = value;
    Revalidate();
}
void Orb::setGlowThickness(float value) {
    _glowThickness = value;
    Revalidate();
}
void Orb::setCoreColor(Color value) {
    _coreColor = value;
    Revalidate();
}
void Orb::setEdgeColor(Color value) {
    _edgeColor = value;
    Revalidate();
}
void Orb::setGlowColor(Color value) {
    _glowColor = value;
    Revalidate();
}
void Orb::setNoiseColor(Color value) {
    _noiseColor = value;
    Revalidate();
}
void Orb::setNoiseAnimation(Vec3 value) {
    _noiseAnimation = value;
    Revalidate();
}
void Orb::setNoiseAmount(float value) {
    _noiseAmount = value;
    Revalidate();
}
void Orb::setNoiseAmplitude(float value) {
    _noiseAmplitude = value;
    Revalidate();
}
void Orb::setLightIntensity(float value) {
    _lightIntensity = value;
    Revalidate();
}
void Orb::setRelativeLightRange(float value) {
    _relativeLightRange = value;
    Revalidate();
}

// The ids come first, since the Revalidate at the end writes through them. Until `renders` is
// taken, a setter finds no material and only corrects the fields, so the ids are not used too
// early.
void Orb::onStart() {
    Rendering& shaders = rendering();
    coreID = shaders.propertyId(orb_shader::kCore);
    glowThicknessID = shaders.propertyId(orb_shader::kGlowThickness);
    coreColorID = shaders.propertyId(orb_shader::kCoreColor);
    edgeColorID = shaders.propertyId(orb_shader::kEdgeColor);
    glowColorID = shaders.propertyId(orb_shader::kGlowColor);
    noiseColorID = shaders.propertyId(orb_shader::kNoiseColor);
    noiseAnimationID = shaders.propertyId(orb_shader::kNoiseAnimation);
    noiseAmountID = shaders.propertyId(orb_shader::kNoiseAmount);
    noiseAmplitudeID = shaders.propertyId(orb_shader::kNoiseAmplitude);
    centerID = shaders.propertyId(orb_shader::kCenter);
    radiusID = shaders.propertyId(orb_shader::kRadius);

    renders = object().componentRef<Renderer>();
    emitter = object().componentRef<Light>();

    // A material set in the scene is kept; otherwise the orb makes one of its own.
    if (!material) {
        ShaderRef shader = shaders.findShader(orb_shader::kShaderName);
        if (!shader)
            log().warning("Orb on \"" + object().name() + "\": no shader named \"" +
                          std::string(orb_shader::kShaderName) +
                          "\" is registered; register the presentation's shaders at start-up "
                          "(registerPresentationShaders). The orb keeps its values meanwhile.");
        // Made even when the shader was not found, so the code below has a material to hand to the
        // renderer.
        material = std::make_shared<Material>(std::move(shader));
    }

    if (Renderer* renderer = renders.get()) {
        renderer->setSharedMaterial(material);
        renderer->castShadows = false;
        renderer->receiveShadows = false;
    } else {
        log().warning("Orb on \"" + object().name() +
                      "\" has no renderer; add one to draw the orb. Its light still follows the look.");
    }

    // Comes last because it needs the ids, the renderer with its material, and the light.
    Revalidate();
}

// The transform can move or scale without any setter being called, so the shader's centre and
// radius are refreshed here every frame.
void Orb::onFrame() {
    Material* shared = sharedMaterial();
    if (!shared) return;
    shared->setVector(centerID, Vec4(transform().position(), 0));
    shared->setFloat(radiusID, MinRadius());
}

// Half the smallest world axis, so the sphere fits inside an unevenly scaled object. Scale (2, -3,
// 4) gives 1; the absolute value keeps a mirrored axis from making the radius negative.
float Orb::MinRadius() const {
    const Vec3 scale = glm::abs(transform().worldScale());
    return std::min({scale.x, scale.y, scale.z}) * 0.5f;
}

// Corrects the fields themselves before anything reads them, so the material and the light work
// from the same values. Colours and the noise animation pass through unchanged.
void Orb::Revalidate() {
    _core = clamp01(_core);
    _glowThickness = clamp01(_glowThickness);
    _noiseAmplitude = clamp01(_noiseAmplitude);
    // A negative amount is mirrored, not cut off: -0.5 becomes 0.5, whereas a negative light
    // intensity becomes 0.
    _noiseAmount = std::abs(_noiseAmount);
    _lightIntensity = std::max(_lightIntensity, 0.0f);
    _relativeLightRange = std::max(_relativeLightRange, 0.0f);

    if (Material* shared = sharedMaterial()) {
        shared->setFloat(coreID, _core);
        shared->setFloat(glowThicknessID, _glowThickness);
        shared->setColor(coreColorID, _coreColor);
        shared->setColor(edgeColorID, _edgeColor);
        shared->setColor(glowColorID, _glowColor);
        shared->setColor(noiseColorID, _noiseColor);
        shared->setVector(noiseAnimationID, Vec4(_noiseAnimation, 0));
        shared->setFloat(noiseAmountID, _noiseAmount);
        shared->setFloat(noiseAmplitudeID, _noiseAmplitude);
    }

    RecalculateLight();
}

// Relies on Revalidate having put the core, glow and noise amplitude within 0 to 1, so no weight
// is negative.
void Orb::RecalculateLight() {
    Light* light = emitter.get();
    if (!light) return;

    const float coreWeight = _core;
    // Glow and noise share what the core leaves free. Core 0.4, glow 0.5 and amplitude 0.25 give
    // weights 0.4, 0.3 and 0.15, a total of 0.85; a full core silences both.
    const float glowWeight = _glowThickness * (1 - _core);
    const float noiseWeight = _noiseAmplitude * (1 - _core);
    const float total = coreWeight + noiseWeight + glowWeight;
    // Only a fully hollow, glowless, noiseless orb gets here; dividing would give NaN.
    if (total == 0) return;

    // The core weight multiplies core plus edge colour, so this is not a plain weighted
    // average: with the defaults the light comes out brighter than any one colour's alpha.
    light->color = divided(
        _noiseColor * noiseWeight + (_coreColor + _edgeColor) * coreWeight + _glowColor * glowWeight, total);
    // The total also sets the brightness: 0.85 with a light intensity of 2 gives 1.7. It can reach
    // 2, with no core and full glow and noise.
    light->intensity = total * _lightIntensity;
    light->range = MinRadius() * _relativeLightRange;
}

// Asks the renderer instead of using `material`, so values go to what is drawn at the moment. Null
// without a renderer, so callers must check.
Material* Orb::sharedMaterial() const {
    const Renderer* renderer = renders.get();
    return renderer ? renderer->sharedMaterial().get() : nullptr;
}

}  // namespace orbivore
