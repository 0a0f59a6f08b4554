#pragma once
// A small orb scene for the mover tests: a main camera showing one world unit per pixel,
// a play field, the orb with one mover variant and two boost visuals (the first carries
// "BLUE"), and a counter that runs right after the mover in every physics step.
//
// Frames run at 1/64 s: never more than one physics step per frame, and every step length
// and boost timer sum is exact in binary.

#include <functional>
#include <memory>
#include <vector>

#include "arena/catalogue.h"
#include "arena/move.h"
#include "arena/move_final.h"
#include "arena/movenew.h"
#include "arena/mover_constants.h"
#include "engine/world/blueprint.h"
#include "support/object_templates.h"
#include "support/test_engine.h"

namespace orbivore::testing {

inline constexpr float kFrameTime = 1.0f / 64;

// Records the mover's speed as each physics step of the mover ends.
class PhysicsStepCounter : public Component {
public:
    std::function<float()> speedOf;
    std::vector<float> speeds;
    int count() const { return static_cast<int>(speeds.size()); }

protected:
    void onPhysicsStep() override { speeds.push_back(speedOf ? speedOf() : 0); }
};

// What differs between the variants as the tests see them.
template <class Mover>
struct MoverTraits;

template <>
struct MoverTraits<Move> {
    static constexpr const MoverConstants& constants = kMoveConstants;
    static void setVisuals(Move& m, ObjectRef first, ObjectRef second) {
        m.blue = first;
        m.blue2 = second;
    }
    static void setBoostGrowth(Move& m, float g) { m.Increase = g; }
};

template <>
struct MoverTraits<Movenew> {
    static constexpr const MoverConstants& constants = kMovenewConstants;
    static void setVisuals(Movenew& m, ObjectRef first, ObjectRef second) {
        m.blue = first;
        m.blue2 = second;
    }
    static void setBoostGrowth(Movenew& m, float g) { m.Increase = g; }
};

template <>
struct MoverTraits<moveFinal> {
    static constexpr const MoverConstants& constants = kMoveFinalConstants;
    static void setVisuals(moveFinal& m, ObjectRef first, ObjectRef second) {
        m.bluetext = first;
        m.blueField = second;
    }
    static void setBoostGrowth(moveFinal& m, float g) { m.Decrease = g; }
};

// A one-object template tagged "Debris".
inline TemplateRef debrisTemplate() {
    return testing::objectTemplate("Debris", std::string(tags::Debris));
}

struct FieldPlacement {
    Vec2 center{0, 0};
    Vec2 size{40, 40};
};

template <class Mover>
class MoverScene {
public:
    using Traits = MoverTraits<Mover>;

    explicit MoverScene(const std::function<void(Mover&)>& configure = {}, FieldPlacement placement = {},
                        Vec3 orbPosition = {0, 0, 0})
        : field(t.field(placement.center, placement.size)),
          boostVisual(t.object("blue", std::string(tags::Boost))),
          boostVisual2(t.object("blue2")),
          orb(t.object("Orb", std::string(tags::Player))) {
        t.camera(360);  // 720 pixels high: one unit per pixel, the origin at (640, 360)
        orb.transform().setPosition(orbPosition);
        mover = &t.add<Mover>(orb, [&](Mover& m) {
            Traits::setVisuals(m, boostVisual.ref(), boostVisual2.ref());
            m.Grille = field.ref();
            m.Debris = debrisTemplate();
            if constexpr (!Traits::constants.maxDebrisCountDefault) m.maxDebrisCount = 31;
            if (configure) configure(m);
        });
        counter = &t.add<PhysicsStepCounter>(
            orb, [this](PhysicsStepCounter& c) { c.speedOf = [this] { return mover->speed; }; });
    }

    // The first frame runs the start steps with the pointer over the orb; play then runs at
    // time scale 1 (`Movenew` froze it).
    void begin() {
        pointAt(Vec2(orb.transform().position()));
        t.frame(kFrameTime, input_);
        t.clock().setTimeScale(1);
    }

    void pointAt(Vec2 world) { input_.pointer = world + Vec2(640, 360); }

    // Runs frames until `n` more physics steps have run.
    void physicsSteps(int n) {
        const int target = counter->count() + n;
        while (counter->count() < target)
            t.frame(kFrameTime, input_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            t.frame(kFrameTime, input_);
    }

    void touch(SceneObject& other) { t.world().deliverContacts2D({{orb.ref(), other.ref()}}); }

    Vec3 position() const { return orb.transform().position(); }
    float stepLength(float speed) const { return speed * kFrameTime / orb.transform().localScale().x; }

    TestEngine t;
    SceneObject& field;
    SceneObject& boostVisual;   // carries "BLUE"
    SceneObject& boostVisual2;  // untagged
    SceneObject& orb;
    Mover* mover = nullptr;
    PhysicsStepCounter* counter = nullptr;

private:
    engine::InputFrame input_;
};

}  // namespace orbivore::testing
