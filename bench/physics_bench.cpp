// Cost of one physics step with 500 circle colliders that all move every step, as a busy
// arena has them: the 2D world alone, and a whole frame with the contacts delivered.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "platform/physics.h"

namespace {

using namespace orbivore;

constexpr int kColliders = 500;
constexpr float kStep = 0.02f;  // one physics step per frame
constexpr float kFieldHalfSize = 20;
constexpr float kRadius = 0.3f;
constexpr float kTopSpeed = 5;

// Drifts at a steady speed and bounces off the field's edges.
struct Drift {
    Vec2 position;
    Vec2 velocity;

    void advance(float dt) {
        position += velocity * dt;
        for (int axis = 0; axis < 2; ++axis) {
            if (position[axis] > kFieldHalfSize || position[axis] < -kFieldHalfSize) {
                velocity[axis] = -velocity[axis];
                position[axis] = std::clamp(position[axis], -kFieldHalfSize, kFieldHalfSize);
            }
        }
    }
};

// Moves its object in each physics step, as game code does.
class Drifter : public Component {
public:
    Drift drift;

protected:
    void onPhysicsStep() override {
        drift.advance(kStep);
        transform().setPosition({drift.position, 0});
    }
};

Drift randomDrift(Random& random) {
    return {{random.range(-kFieldHalfSize, kFieldHalfSize), random.range(-kFieldHalfSize, kFieldHalfSize)},
            {random.range(-kTopSpeed, kTopSpeed), random.range(-kTopSpeed, kTopSpeed)}};
}

engine::EngineConfig quietConfig() {
    engine::EngineConfig config;
    config.logToStderr = false;
    return config;
}

// The 2D world's step alone: the objects are moved from outside, then the world steps.
void stepFiveHundredMovingCircles(benchmark::State& state) {
    engine::Engine engine(quietConfig());
    std::vector<SceneObject*> objects;
    std::vector<Drift> drifts;
    for (int i = 0; i < kColliders; ++i) {
        SceneObject& object = engine.world().createObject("Circle");
        drifts.push_back(randomDrift(engine.random()));
        object.transform().setPosition({drifts.back().position, 0});
        engine.world().addComponent<CircleCollider2D>(object,
                                                      [](CircleCollider2D& c) { c.radius = kRadius; });
        objects.push_back(&object);
    }
    std::size_t contacts = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            drifts[i].advance(kStep);
            objects[i]->transform().setPosition({drifts[i].position, 0});
        }
        const auto begun = engine.physics().step(kStep);
        contacts += begun.size();
        benchmark::DoNotOptimize(begun.data());
    }
    state.counters["contactsPerStep"] =
        benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(stepFiveHundredMovingCircles)->Unit(benchmark::kMicrosecond);

// A whole frame of exactly one physics step: the components move their objects, the world
// steps and the contacts are delivered to every component of both objects.
void frameWithFiveHundredMovingCircles(benchmark::State& state) {
    engine::Engine engine(quietConfig());
    for (int i = 0; i < kColliders; ++i) {
        SceneObject& object = engine.world().createObject("Circle");
        const Drift drift = randomDrift(engine.random());
        object.transform().setPosition({drift.position, 0});
        engine.world().addComponent<CircleCollider2D>(object,
                                                      [](CircleCollider2D& c) { c.radius = kRadius; });
        engine.world().addComponent<Drifter>(object, [&](Drifter& d) { d.drift = drift; });
    }
    for (auto _ : state)
        engine.runFrame(kStep);
}
BENCHMARK(frameWithFiveHundredMovingCircles)->Unit(benchmark::kMicrosecond);

}  // namespace
