#pragma once
// What a run ended with, printed by --summary as one JSON object. Nothing in it depends on
// the clock of the machine or on memory addresses, so the same command with the same data
// folder contents gives the same summary.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/world.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace orbivore::app {

struct RunSummary {
    std::string scene;
    std::uint64_t frames = 0;
    double gameTime = 0;
    double realTime = 0;
    std::vector<std::string> signals;  // signal tags that hold, sorted, each once
    // Object name and text of every text label on an active object, in creation order.
    std::vector<std::pair<std::string, std::string>> labels;
    std::map<std::string, int> objects;  // active objects by name
    // The look each active skin client shows: its object's name, and the names of its active
    // direct children (the orb's skin in a play scene).
    std::map<std::string, std::vector<std::string>> looks;
    std::vector<std::string> sceneLoads;
    std::vector<std::pair<std::string, PreferenceStore::Value>> prefs;
    std::vector<std::string> warnings;  // warning and error lines, in order
};

// Fills what the world and the clock show now. Call it before the engine shuts down:
// shutting down destroys every object.
RunSummary observeRun(const engine::World& world, const Clock& clock);

// The summary as a JSON object. Labels become "name": "text", or "name": [texts...] in
// creation order when several share a name.
std::string summaryJson(const RunSummary& summary);

}  // namespace orbivore::app
