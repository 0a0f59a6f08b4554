/*
 * Gathers a run's end state from the world and the clock into a RunSummary and renders it as
 * indented JSON. observeRun leaves prefs and warnings empty for its caller to fill in before
 * summaryJson is called. Looks, labels and preferences have JSON shapes of their own, which small
 * helpers build first.
 */
#include "app/run_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "arena/catalogue.h"
#include "frontend/character_selector_client.h"
#include "platform/widgets.h"

namespace orbivore::app {

namespace {

// A float as its shortest decimal, so 0.1f reads 0.1 and not 0.10000000149011612.
double shortestDecimal(float value) {
    const std::string text = fmt::format("{}", value);
    // from_chars leaves its target untouched when it cannot parse, so the plainly widened value
    // remains as the fallback.
    double result = value;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

nlohmann::json preferenceJson(const PreferenceStore::Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    if (const auto* real = std::get_if<float>(&value)) return shortestDecimal(*real);
    return std::get<std::string>(value);
}

// One look as its name, none as null, several (a scene showing two at once) as a list.
nlohmann::json looksJson(const std::map<std::string, std::vector<std::string>>& looks) {
    nlohmann::json byClient = nlohmann::json::object();
    for (const auto& [client, shown] : looks) {
        if (shown.empty())
            byClient[client] = nullptr;
        else if (shown.size() == 1)
            byClient[client] = shown.front();
        else
            byClient[client] = shown;
    }
    return byClient;
}

nlohmann::json labelsJson(const std::vector<std::pair<std::string, std::string>>& labels) {
    nlohmann::json byName = nlohmann::json::object();
    for (const auto& [name, text] : labels) {
        if (!byName.contains(name)) {
            byName[name] = text;
            continue;
        }
        nlohmann::json& entry = byName[name];
        // The second text under a name wraps the first in an array and later ones append: A, B, C
        // go from "A" to ["A", "B"] to ["A", "B", "C"].
        if (!entry.is_array()) entry = nlohmann::json::array({entry});
        entry.push_back(text);
    }
    return byName;
}

}  // namespace

RunSummary observeRun(const engine::World& world, const Clock& clock) {
    RunSummary summary;
    summary.scene = world.name();
    summary.frames = clock.frameCount();
    summary.gameTime = clock.time();
    summary.realTime = clock.realTime();
    for (std::string_view tag : tags::SignalTags)
        if (world.count(tag) > 0) summary.signals.emplace_back(tag);
    std::sort(summary.signals.begin(), summary.signals.end());
    for (const SceneObject* object : world.objects()) {
        // An object under an inactive parent is skipped too, from the counts, the looks and the
        // labels alike.
        if (!object->activeInHierarchy()) continue;
        ++summary.objects[object->name()];
        if (object->component<CharacterSelectorClient>()) {
            // Indexing makes the entry even when no child is active, which is how looksJson comes
            // to print null for that client. Clients sharing a name add to one list.
            std::vector<std::string>& shown = summary.looks[object->name()];
            for (std::size_t i = 0; i < object->transform().childCount(); ++i) {
                const SceneObject& look = object->transform().child(i).object();
                // The child's own flag is enough, as its parent is already known to be active in
                // the hierarchy.
                if (look.activeSelf()) shown.push_back(look.name());
            }
        }
        for (const auto& component : object->components())
            if (const auto* label = dynamic_cast<const TextLabel*>(component.get()))
                summary.labels.emplace_back(object->name(), label->text);
    }
    summary.sceneLoads = world.loadHistory();
    return summary;
}

std::string summaryJson(const RunSummary& summary) {
    // Made an object from the start, so that an empty store prints as {} and not as null.
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : summary.prefs)
        prefs[key] = preferenceJson(value);
    // nlohmann::json keeps object keys sorted, so the members print alphabetically, whatever their
    // order here.
    const nlohmann::json json = {
        {"scene", summary.scene},           {"frames", summary.frames},
        {"gameTime", summary.gameTime},     {"realTime", summary.realTime},
        {"signals", summary.signals},       {"labels", labelsJson(summary.labels)},
        {"objects", summary.objects},       {"looks", looksJson(summary.looks)},
        {"sceneLoads", summary.sceneLoads}, {"prefs", prefs},
        {"warnings", summary.warnings},
    };
    // Text from scene files or the store may hold bytes that are not UTF-8; they are
    // replaced rather than ending the run with an exception.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orbivore::app
