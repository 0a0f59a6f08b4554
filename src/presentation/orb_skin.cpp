/*
 * Copies a skin's stored look onto an orb higher up the object tree whenever the skin is enabled.
 * Enabling first searches the ancestors for an Orb, then passes the look values through its
 * setters, and last writes the pulse values straight into the oscillator's fields. These are
 * one-time copies, so changing a skin's field later reaches the orb only when the skin is enabled
 * again.
 */
#include "presentation/orb_skin.h"

#include "platform/log.h"
#include "platform/schema.h"
#include "presentation/example_oscillator.h"
#include "presentation/orb.h"

namespace orbivore {

void OrbSkin::describe(Schema<OrbSkin>& schema) {
    schema.field("_core", &OrbSkin::_core)
        .field("_glowThickness", &OrbSkin::_glowThickness)
        .field("_coreColor", &OrbSkin::_coreColor)
        .field("_edgeColor", &OrbSkin::_edgeColor)
        .field("_glowColor", &OrbSkin::_glowColor)
        .field("_noiseColor", &OrbSkin::_noiseColor)
        .field("_noiseAnimation", &OrbSkin::_noiseAnimation)
        .field("_noiseAmount", &OrbSkin::_noiseAmount)
        .field("_noiseAmplitude", &OrbSkin::_noiseAmplitude)
        .field("_lightIntensity", &OrbSkin::_lightIntensity)
        .field("_relativeLightRange", &OrbSkin::_relativeLightRange)
        .field("pulsePeriod", &OrbSkin::pulsePeriod)
        .field("pulseMin", &OrbSkin::pulseMin)
        .field("pulseMax", &OrbSkin::pulseMax)
        .field("pulseColorA", &OrbSkin::pulseColorA)
        .field("pulseColorB", &OrbSkin::pulseColorB);
}

// The walk starts at the parent, so an Orb on the skin's own object is not considered, and a skin
// without a parent gets nullptr at once.
Orb* OrbSkin::dressedOrb() const {
    for (const Transform* above = transform().parent(); above; above = above->parent())
        if (Orb* orb = above->object().component<Orb>()) return orb;
    return nullptr;
}

void OrbSkin::onEnable() {
    Orb* orb = dressedOrb();
    if (!orb) {
        log().warning("OrbSkin \"" + object().name() +
                      "\" has no Orb above it to dress; put the skin under the orb it belongs to.");
        return;
    }
    // The orb corrects ranges, not the skin: a _core of 1.5 stays 1.5 here and is clamped to 1 in
    // the orb.
    orb->setCore(_core);
    orb->setGlowThickness(_glowThickness);
    orb->setCoreColor(_coreColor);
    orb->setEdgeColor(_edgeColor);
    orb->setGlowColor(_glowColor);
    orb->setNoiseColor(_noiseColor);
    orb->setNoiseAnimation(_noiseAnimation);
    orb->setNoiseAmount(_noiseAmount);
    orb->setNoiseAmplitude(_noiseAmplitude);
    orb->setLightIntensity(_lightIntensity);
    orb->setRelativeLightRange(_relativeLightRange);
    if (auto* pulse = orb->object().component<ExampleOscillator>()) {
        pulse->period = pulsePeriod;
        pulse->min = pulseMin;
        pulse->max = pulseMax;
        pulse->colorA = pulseColorA;
        pulse->colorB = pulseColorB;
    }
}

}  // namespace orbivore
