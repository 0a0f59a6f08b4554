#pragma once
// A headless engine playing the game's real content: every component registered, the
// scene files of content/ opened, frames run at a fixed time.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_components.h"
#include "engine/engine.h"
#include "engine/memory_preference_store.h"
#include "engine/scene_files.h"
#include "support/test_engine.h"

namespace orbivore::testing {

class ContentEngine {
public:
    explicit ContentEngine(std::uint64_t seed = 7) : engine_(makeTestEngine(seed, log_, prefs_)) {
        engine::registerBuiltinComponents(engine_->registry());
        app::registerGameComponents(engine_->registry());
        auto files = engine::SceneFiles::open(
            ORBIVORE_CONTENT_DIR, {engine_->registry(), engine_->audio(), engine_->rendering(), engine_->log()});
        if (!files) {
            error_ = files.error();
            return;
        }
        files_ = std::move(files).value();
        engine_->setLibrary(files_.get());
    }
    ~ContentEngine() { engine_.reset(); }

    // Empty when the content opened; otherwise why not.
    const std::string& error() const { return error_; }

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    Clock& clock() { return engine_->clock(); }
    RecordingLog& log() { return *log_; }
    engine::MemoryPreferenceStore& prefs() { return *prefs_; }

    ObjectRef named(std::string_view name) const { return engine_->world().findByName(name); }
    // The text of the active label on the object of this name, or "" when there is none.
    std::string label(std::string_view name) const {
        ObjectRef object = named(name);
        const TextLabel* text = object ? object->component<TextLabel>() : nullptr;
        return text ? text->text : std::string();
    }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine_->runFrame(dt);
    }
    void seconds(double s, float dt = 1.0f / 60) {
        const double end = clock().realTime() + s - 1e-9;
        while (clock().realTime() < end) engine_->runFrame(dt);
    }

private:
    RecordingLog* log_ = nullptr;
    engine::MemoryPreferenceStore* prefs_ = nullptr;
    std::unique_ptr<engine::SceneLibrary> files_;
    std::unique_ptr<engine::Engine> engine_;
    std::string error_;
};

}  // namespace orbivore::testing
