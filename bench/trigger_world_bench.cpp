// A frame of a large trigger world beside a bare Box2D step of the same bodies: 10,000 (or
// 100) circle triggers on a wide field, 200 (or 2) of them moved by a component in every
// physics step, the rest standing still. The bare step is what the engine's 2D world adds its
// work to: the same sensor bodies, the same moves set straight on the bodies, Box2D stepped
// by zero time as the engine does. Both are timed in turn within each iteration, so the ratio
// holds on a busy machine; `perBareStep` is the engine frame's time over the bare step's.
// Also the teardown of a world of 10,000 and 20,000 colliders, which should grow linearly.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "platform/physics.h"

namespace {

using namespace orbivore;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr float kRadius = 0.3f;
constexpr float kSpeed = 3;

engine::EngineConfig quietConfig() {
    engine::EngineConfig config;
    config.logToStderr = false;
    return config;
}

// Where each trigger stands and how the moving ones go, the same for both worlds.
struct Layout {
    std::vector<Vec2> positions;
    std::vector<Vec2> velocities;  // zero for those that stand still
    float halfSize = 0;

    Layout(int count, int moving, Random& random) {
        // About one trigger per 4 square units: most stand apart, some pairs overlap.
        halfSize = std::sqrt(static_cast<float>(count));
        for (int i = 0; i < count; ++i) {
            positions.emplace_back(random.range(-halfSize, halfSize), random.range(-halfSize, halfSize));
            // Spread the moving ones through the joining order.
            const bool moves = moving > 0 && i % (count / moving) == 0;
            velocities.push_back(moves ? Vec2(random.range(-kSpeed, kSpeed), random.range(-kSpeed, kSpeed))
                                       : Vec2(0));
        }
    }

    static void advance(Vec2& position, Vec2& velocity, float halfSize) {
        position += velocity * kStep;
        for (int axis = 0; axis < 2; ++axis)
            if (position[axis] > halfSize || position[axis] < -halfSize) velocity[axis] = -velocity[axis];
    }
};

// Moves its object in each physics step, as game code does.
class Wanderer : public Component {
public:
    Vec2 position{0, 0};
    Vec2 velocity{0, 0};
    float halfSize = 0;

protected:
    void onPhysicsStep() override {
        Layout::advance(position, velocity, halfSize);
        transform().setPosition({position, 0});
    }
};

void buildEngineWorld(engine::Engine& engine, const Layout& layout) {
    for (std::size_t i = 0; i < layout.positions.size(); ++i) {
        SceneObject& object = engine.world().createObject("Trigger");
        object.transform().setPosition({layout.positions[i], 0});
        engine.world().addComponent<CircleCollider2D>(object,
                                                      [](CircleCollider2D& c) { c.radius = kRadius; });
        if (layout.velocities[i] != Vec2(0))
            engine.world().addComponent<Wanderer>(object, [&](Wanderer& w) {
                w.position = layout.positions[i];
                w.velocity = layout.velocities[i];
                w.halfSize = layout.halfSize;
            });
    }
}

// The same bodies as the engine makes them: dynamic, no gravity, fixed rotation, no sleep,
// no forces to clear, one sensor circle each; a listener that keeps the pairs that began.
class BareWorld {
public:
    explicit BareWorld(const Layout& layout) : layout_(layout) {
        world_.SetContactListener(&listener_);
        world_.SetAllowSleeping(false);
        world_.SetContinuousPhysics(false);
        world_.SetAutoClearForces(false);
        for (std::size_t i = 0; i < layout.positions.size(); ++i) {
            b2BodyDef bodyDef;
            bodyDef.type = b2_dynamicBody;
            bodyDef.position = b2Vec2(layout.positions[i].x, layout.positions[i].y);
            bodyDef.gravityScale = 0;
            bodyDef.fixedRotation = true;
            bodyDef.allowSleep = false;
            b2Body* body = world_.CreateBody(&bodyDef);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fixtureDef;
            fixtureDef.isSensor = true;
            fixtureDef.density = 0;
            fixtureDef.shape = &circle;
            body->CreateFixture(&fixtureDef);
            if (layout.velocities[i] != Vec2(0))
                moving_.push_back({body, layout.positions[i], layout.velocities[i]});
        }
    }

    void step() {
        for (Moving& m : moving_) {
            Layout::advance(m.position, m.velocity, layout_.halfSize);
            m.body->SetTransform(b2Vec2(m.position.x, m.position.y), 0);
        }
        listener_.begun = 0;
        world_.Step(0, 1, 1);
        benchmark::DoNotOptimize(listener_.begun);
    }

private:
    struct Listener final : b2ContactListener {
        void BeginContact(b2Contact*) override { ++begun; }
        int begun = 0;
    };
    struct Moving {
        b2Body* body;
        Vec2 position;
        Vec2 velocity;
    };
    const Layout& layout_;
    Listener listener_;
    b2World world_{b2Vec2(0, 0)};
    std::vector<Moving> moving_;
};

void TriggerWorldFrameBesideBareBox2d(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int moving = static_cast<int>(state.range(1));
    engine::Engine engine(quietConfig());
    const Layout layout(count, moving, engine.random());
    buildEngineWorld(engine, layout);
    BareWorld bare(layout);
    for (int i = 0; i < 20; ++i) {
        engine.runFrame(kStep);
        bare.step();
    }
    double engineSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.runFrame(kStep);
        const auto t1 = Clock::now();
        bare.step();
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = engineSeconds / n * 1e6;
    state.counters["bareStep_us"] = bareSeconds / n * 1e6;
    state.counters["perBareStep"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
}
BENCHMARK(TriggerWorldFrameBesideBareBox2d)
    ->Args({10000, 200})
    ->Args({100, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Destroying every object of a world of N colliders at once (the engine's shutdown).
void TearDownColliders(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>(quietConfig());
        const Layout layout(count, 0, engine->random());
        buildEngineWorld(*engine, layout);
        engine->runFrame(kStep);
        state.ResumeTiming();
        engine->shutdown();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["perCollider"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TearDownColliders)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
