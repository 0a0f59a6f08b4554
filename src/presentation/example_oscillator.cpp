#include "presentation/example_oscillator.h"

#include <cmath>

#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

namespace {

constexpr float kFullTurn = 6.2831855f;

// 0..1 and back once per period, starting at 0.5 and rising. A period of 0 would divide
// by zero and feed NaN to the orb, so the swing then rests at its middle.
float swing(double gameTime, float period) {
    if (period == 0) return 0.5f;
    const float phase = static_cast<float>(std::fmod(gameTime, static_cast<double>(period)));
    return (std::sin(phase * kFullTurn / period) + 1) * 0.5f;
}

}  // namespace

void ExampleOscillator::describe(Schema<ExampleOscillator>& schema) {
    // `orb` is taken at the start step, so a scene value would be overwritten anyway.
    schema.field("period", &ExampleOscillator::period)
        .field("min", &ExampleOscillator::min)
        .field("max", &ExampleOscillator::max)
        .field("colorA", &ExampleOscillator::colorA)
        .field("colorB", &ExampleOscillator::colorB);
}

void ExampleOscillator::onStart() {
    orb = object().componentRef<Orb>();
    if (!orb)
        log().warning("ExampleOscillator on \"" + object().name() +
                      "\" found no Orb on its object; add an Orb next to it. It does nothing meanwhile.");
    if (period == 0)
        log().warning(
            "ExampleOscillator on \"" + object().name() +
            "\" has period 0; give it a positive period in seconds. The orb holds the middle of its "
            "swing meanwhile.");
}

void ExampleOscillator::onFrame() {
    Orb* driven = orb.get();
    if (!driven) return;
    const float s = swing(time().time(), period);
    driven->setCore(min + s * (max - min));
    driven->setCoreColor(lerp(colorA, colorB, s));
}

}  // namespace orbivore
