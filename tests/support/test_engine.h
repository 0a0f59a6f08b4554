#pragma once
// A headless engine for tests: scenes are built in code, frames run at a fixed time.

#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/content_configuration.h"
#include "engine/engine.h"
#include "engine/online/offline_game_services.h"
#include "engine/store/memory_preference_store.h"
#include "engine/world/scene_library.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/widgets.h"

namespace orbivore::testing {

// Records every log line; tests read warnings and errors from it.
class RecordingLog final : public Log {
public:
    void write(LogLevel level, std::string_view line) override {
        lines.push_back({level, std::string(line)});
    }
    bool contains(std::string_view text) const {
        for (const auto& [level, line] : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    int count(LogLevel wanted) const {
        int n = 0;
        for (const auto& [level, line] : lines)
            n += level == wanted;
        return n;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

// The configuration and backends of a headless test engine: its log is recorded and its
// store kept in memory; the pointers let the test read both.
struct TestSetup {
    engine::EngineConfig config;
    engine::Backends backends;
};
inline TestSetup testSetup(std::uint64_t seed, RecordingLog*& log, engine::MemoryPreferenceStore*& prefs) {
    TestSetup setup;
    auto ownLog = std::make_unique<RecordingLog>();
    log = ownLog.get();
    auto ownPrefs = std::make_unique<engine::MemoryPreferenceStore>();
    prefs = ownPrefs.get();
    setup.config.seed = seed;
    setup.config.logToStderr = false;
    setup.backends.log = std::move(ownLog);
    setup.backends.prefs = std::move(ownPrefs);
    return setup;
}

// `dataFolder` empty keeps the files the game writes (the key bindings) in memory.
inline std::unique_ptr<engine::Engine> makeTestEngine(std::uint64_t seed, RecordingLog*& log,
                                                      engine::MemoryPreferenceStore*& prefs,
                                                      engine::ContentConfiguration content = {},
                                                      std::filesystem::path dataFolder = {}) {
    TestSetup setup = testSetup(seed, log, prefs);
    setup.config.content = std::move(content);
    setup.config.dataFolder = std::move(dataFolder);
    return std::make_unique<engine::Engine>(setup.config, std::move(setup.backends));
}

// One frame in which the left mouse button goes down and up at `pixel` (origin bottom-left),
// as a player's click does: the interface ray-casts it, so whatever is drawn in front there
// takes it.
inline void clickAt(engine::Engine& engine, Vec2 pixel, float dt = 1.0f / 60) {
    engine::InputFrame input;
    input.pointer = pixel;
    input.keysPressed = {keys::Mouse0};
    input.keysReleased = {keys::Mouse0};
    engine.runFrame(dt, input);
}

// The middle of an interface object on the screen, in pixels; nothing when no active
// object of that name has an interface rectangle.
inline std::optional<Vec2> screenCentre(engine::Engine& engine, std::string_view objectName) {
    ObjectRef object = engine.world().findByName(objectName);
    const RectTransform* rect = object ? object->component<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    const ScreenRect box = rect->screenRect();
    return (box.min + box.max) * 0.5f;
}

// The content configuration the game ships (content/config.json): its named buttons and
// axes, its online identifiers. For tests of behaviour that depends on them.
inline engine::ContentConfiguration gameConfiguration() {
    auto read = engine::readContentConfiguration(std::filesystem::path(ORBIVORE_CONTENT_DIR) / "config.json");
    assert(read.ok() && "content/config.json must read");
    return read.ok() ? read.value() : engine::ContentConfiguration{};
}

class TestEngine {
public:
    // `content` stands for what the game's content/config.json configures: none by default.
    explicit TestEngine(std::uint64_t seed = 1, engine::ContentConfiguration content = {})
        : engine_(makeTestEngine(seed, log_, prefs_, std::move(content))) {
        engine_->setLibrary(std::make_unique<engine::CodeSceneLibrary>());
    }
    // Files the game writes through the application (the key bindings) go to `dataFolder`.
    explicit TestEngine(std::filesystem::path dataFolder, std::uint64_t seed = 1)
        : engine_(makeTestEngine(seed, log_, prefs_, {}, std::move(dataFolder))) {
        engine_->setLibrary(std::make_unique<engine::CodeSceneLibrary>());
    }

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    Clock& clock() { return engine_->clock(); }
    RecordingLog& log() { return *log_; }
    engine::MemoryPreferenceStore& prefs() { return *prefs_; }
    // The scenes built in code, unless the test gave the engine another library.
    engine::CodeSceneLibrary& library() {
        auto* scenes = dynamic_cast<engine::CodeSceneLibrary*>(engine_->library());
        assert(scenes && "the engine's library is no longer the one of scenes built in code");
        return *scenes;
    }
    // The offline game-services platform, which remembers what the game unlocked and submitted.
    engine::OfflineGameServices& gameServices() {
        return dynamic_cast<engine::OfflineGameServices&>(engine_->gameServices());
    }

    SceneObject& object(std::string name, std::string tag = "Untagged", bool active = true,
                        SceneObject* parent = nullptr) {
        return world().createObject(std::move(name), std::move(tag), parent, active);
    }
    template <class T>
    T& add(SceneObject& object, const std::function<void(T&)>& configure = {}) {
        return world().addComponent<T>(object, configure);
    }

    // A box sprite of the given size centred at `center`: a play field.
    SceneObject& field(Vec2 center, Vec2 size, std::string name = "Grille") {
        SceneObject& o = object(std::move(name));
        o.transform().setPosition({center, 0});
        add<Sprite>(o, [&](Sprite& s) {
            s.shape.kind = ShapeKind::Box;
            s.shape.size = size;
        });
        return o;
    }
    // An orthographic main camera at the origin showing `halfHeight` units up and down.
    Camera& camera(float halfHeight = 5) {
        SceneObject& o = object("Main Camera");
        o.transform().setPosition({0, 0, -10});
        return add<Camera>(o, [&](Camera& c) { c.orthographicSize = halfHeight; });
    }

    void frame(float dt = 1.0f / 60, const engine::InputFrame& input = {}) { engine_->runFrame(dt, input); }
    void clickAt(Vec2 pixel, float dt = 1.0f / 60) { testing::clickAt(*engine_, pixel, dt); }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            engine_->runFrame(dt);
    }
    // Runs frames until `seconds` of real time have passed.
    void seconds(double seconds, float dt = 1.0f / 60) {
        const double end = clock().realTime() + seconds - 1e-9;
        while (clock().realTime() < end)
            engine_->runFrame(dt);
    }

private:
    RecordingLog* log_ = nullptr;
    engine::MemoryPreferenceStore* prefs_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace orbivore::testing
