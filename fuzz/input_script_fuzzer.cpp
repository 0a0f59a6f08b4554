// Input scripts (--input), parsed from the input's text at the frame rates a run may have.
// A script that reads is then written back as a recording writes its frames
// (writeScriptLines) and read again: it must give every frame the same input.
//
// Whatever the text: a script or a message "<file>:<line>: ..."; the events of a script come
// in frame order, from frame 1 on; and a recording of a script replays as the script.

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/input_script.h"
#include "fuzz_support.h"

namespace {

using namespace orbivore;
using app::InputScript;

constexpr std::string_view kFileName = "fuzz.txt";

struct FrameInput {
    engine::InputFrame input;
    float deltaTime = 0;
};

// The input of every frame that has any, as a scripted run hands it to the engine.
std::map<std::uint64_t, FrameInput> framesOf(const InputScript& script, float nominalDeltaTime) {
    std::map<std::uint64_t, FrameInput> frames;
    for (const app::TimedEvent& timed : script.events) {
        auto [frame, fresh] = frames.try_emplace(timed.frame);
        if (fresh) frame->second.deltaTime = nominalDeltaTime;
        app::applyEvent(timed.event, frame->second.input, frame->second.deltaTime);
    }
    return frames;
}

bool isQuiet(const FrameInput& frame, float nominalDeltaTime) {
    const engine::InputFrame& input = frame.input;
    return frame.deltaTime == nominalDeltaTime && !input.pointer && input.keysPressed.empty() &&
           input.keysReleased.empty() && input.buttonsPressed.empty() && input.buttonsReleased.empty() &&
           input.axes.empty() && input.clicks.empty();
}

bool same(const FrameInput& a, const FrameInput& b) {
    const engine::InputFrame& x = a.input;
    const engine::InputFrame& y = b.input;
    return a.deltaTime == b.deltaTime && x.pointer == y.pointer && x.keysPressed == y.keysPressed &&
           x.keysReleased == y.keysReleased && x.buttonsPressed == y.buttonsPressed &&
           x.buttonsReleased == y.buttonsReleased && x.axes == y.axes && x.clicks == y.clicks;
}

void checkOrder(const InputScript& script) {
    std::uint64_t previous = 1;
    for (const app::TimedEvent& timed : script.events) {
        fuzz::require(timed.frame >= previous, "a script's events come in frame order from frame 1 on",
                      fmt::format("frame {} after {}", timed.frame, previous));
        previous = timed.frame;
    }
}

void checkRecording(const InputScript& script, double framesPerSecond) {
    const auto nominal = static_cast<float>(1.0 / framesPerSecond);
    std::map<std::uint64_t, FrameInput> played = framesOf(script, nominal);
    std::ostringstream recording;
    for (const auto& [frame, input] : played)
        app::writeScriptLines(recording, frame, input.input, input.deltaTime, nominal);
    auto replayed = app::parseInputScript(recording.str(), "recording.txt", framesPerSecond);
    fuzz::require(replayed.ok(), "a recording reads back",
                  replayed.ok() ? recording.str() : replayed.error());
    std::erase_if(played, [&](const auto& entry) { return isQuiet(entry.second, nominal); });
    const std::map<std::uint64_t, FrameInput> again = framesOf(replayed.value(), nominal);
    bool matches = played.size() == again.size();
    auto b = again.begin();
    for (auto a = played.begin(); matches && a != played.end(); ++a, ++b)
        matches = a->first == b->first && same(a->second, b->second);
    fuzz::require(matches, "a recording of a script gives every frame the script's input", recording.str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::textOf(data, size);
    for (double framesPerSecond : {60.0, 1000.0, 0.5}) {
        auto script = app::parseInputScript(text, kFileName, framesPerSecond);
        if (!script) {
            fuzz::require(script.error().starts_with(std::string(kFileName) + ":"),
                          "a script's message starts with the file and the line", script.error());
            continue;
        }
        checkOrder(script.value());
        checkRecording(script.value(), framesPerSecond);
    }
    return 0;
}
