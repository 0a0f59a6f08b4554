/*
 * Reads the stored quality choices, checks their range, and runs the panel on which the player
 * changes them. A button handler copies the settings in effect, alters one member, passes the
 * whole set to change, which applies and shows it, and then writes that one preference. The labels
 * are filled from the renderer's current settings when the panel starts or opens, not from the
 * store. Closing the panel is the step that saves the preferences.
 */
#include "frontend/quality_settings.h"

#include <array>
#include <string>

#include "arena/catalogue.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/schema.h"

namespace orbivore {

namespace {

// Indexed by the numeric value of OrbDetail, so the order must match the stored numbers: 0, 1, 2.
constexpr std::array<std::string_view, 3> kOrbDetailNames = {"LOW", "MEDIUM", "HIGH"};

// A stored whole number from 0 to `highest`, else the default (said in the log when it was
// stored but out of range).
int storedChoice(const PreferenceStore& prefs, Log& log, std::string_view key, int highest, int fallback,
                 std::string_view meaning) {
    // A key never stored yields the fallback, which passes the range check below and so causes no
    // warning. With highest at 2, a stored 7 fails the check, is logged and reads as the fallback.
    const std::int32_t value = prefs.getInt(key, fallback);
    if (value >= 0 && value <= highest) return value;
    log.warning("The stored quality setting \"" + std::string(key) + "\" is " + std::to_string(value) +
                "; it should be " + std::string(meaning) +
                ". The default is used until another is chosen on "
                "the settings screen.");
    // The store is const here, so the bad value stays in it and is reported again at the next
    // read.
    return fallback;
}

bool storedSwitch(const PreferenceStore& prefs, Log& log, std::string_view key, bool fallback) {
    // A switch is a choice with highest at 1, so a stored 2 is out of range and gives the default,
    // not "on".
    return storedChoice(prefs, log, key, 1, fallback ? 1 : 0, "0 (off) or 1 (on)") == 1;
}

// A label that is not set in the scene is skipped, so a panel may leave some out.
void setLabel(const ComponentRef<TextLabel>& label, std::string_view text) {
    if (TextLabel* shown = label.get()) shown->text = text;
}

}  // namespace

RenderQuality storedRenderQuality(const PreferenceStore& prefs, Log& log) {
    // A default-constructed RenderQuality supplies each fallback, so the defaults are defined in
    // one place, with that type.
    const RenderQuality defaults;
    RenderQuality quality;
    quality.orbDetail = static_cast<OrbDetail>(storedChoice(prefs, log, prefkeys::QualityOrbDetail, 2,
                                                            static_cast<int>(defaults.orbDetail),
                                                            "0 (low), 1 (medium) or 2 (high)"));
    quality.effects = storedSwitch(prefs, log, prefkeys::QualityEffects, defaults.effects);
    quality.vsync = storedSwitch(prefs, log, prefkeys::QualityVsync, defaults.vsync);
    quality.fullscreen = storedSwitch(prefs, log, prefkeys::QualityFullscreen, defaults.fullscreen);
    return quality;
}

std::string_view orbDetailName(OrbDetail detail) {
    // There is no bounds check: detail must be one of the three values, which storedChoice and the
    // modulo in NextOrbDetail both ensure.
    return kOrbDetailNames[static_cast<std::size_t>(detail)];
}

std::string_view switchName(bool on) {
    return on ? "ON" : "OFF";
}

void QualitySettings::describe(Schema<QualitySettings>& schema) {
    schema.field("QualityTable", &QualitySettings::QualityTable)
        .field("orbDetailLabel", &QualitySettings::orbDetailLabel)
        .field("effectsLabel", &QualitySettings::effectsLabel)
        .field("vsyncLabel", &QualitySettings::vsyncLabel)
        .field("fullscreenLabel", &QualitySettings::fullscreenLabel)
        .handler("OpenQualityTable", &QualitySettings::OpenQualityTable)
        .handler("CloseQualityTable", &QualitySettings::CloseQualityTable)
        .handler("NextOrbDetail", &QualitySettings::NextOrbDetail)
        .handler("ToggleEffects", &QualitySettings::ToggleEffects)
        .handler("ToggleVsync", &QualitySettings::ToggleVsync)
        .handler("ToggleFullscreen", &QualitySettings::ToggleFullscreen);
}

void QualitySettings::onStart() {
    QualityTable.setActive(false);
    show(rendering().quality().current());
}

void QualitySettings::OpenQualityTable() {
    // What is in effect, which F11 may have changed since the screen opened.
    show(rendering().quality().current());
    QualityTable.setActive(true);
}

void QualitySettings::CloseQualityTable() {
    QualityTable.setActive(false);
    // The setters run on each click, while the save waits until the panel is closed.
    prefs().save();
}

void QualitySettings::NextOrbDetail() {
    RenderQuality quality = rendering().quality().current();
    // The modulo wraps the choice round: medium is (1 + 1) % 3 = 2, high, and high is (2 + 1) % 3
    // = 0, low again. A fourth level would need a new divisor here, a new name in the table and a
    // higher limit in storedRenderQuality.
    quality.orbDetail = static_cast<OrbDetail>((static_cast<int>(quality.orbDetail) + 1) % 3);
    change(quality);
    prefs().setInt(prefkeys::QualityOrbDetail, static_cast<int>(quality.orbDetail));
}

void QualitySettings::ToggleEffects() {
    RenderQuality quality = rendering().quality().current();
    quality.effects = !quality.effects;
    change(quality);
    prefs().setInt(prefkeys::QualityEffects, quality.effects ? 1 : 0);
}

void QualitySettings::ToggleVsync() {
    RenderQuality quality = rendering().quality().current();
    quality.vsync = !quality.vsync;
    change(quality);
    prefs().setInt(prefkeys::QualityVsync, quality.vsync ? 1 : 0);
}

void QualitySettings::ToggleFullscreen() {
    RenderQuality quality = rendering().quality().current();
    quality.fullscreen = !quality.fullscreen;
    change(quality);
    prefs().setInt(prefkeys::QualityFullscreen, quality.fullscreen ? 1 : 0);
}

void QualitySettings::change(const RenderQuality& quality) {
    // The whole set is applied, so callers must start from the current settings; a fresh
    // RenderQuality would put the other three back to their defaults.
    rendering().quality().apply(quality);
    show(quality);
}

void QualitySettings::show(const RenderQuality& quality) {
    setLabel(orbDetailLabel, orbDetailName(quality.orbDetail));
    setLabel(effectsLabel, switchName(quality.effects));
    setLabel(vsyncLabel, switchName(quality.vsync));
    setLabel(fullscreenLabel, switchName(quality.fullscreen));
}

}  // namespace orbivore
