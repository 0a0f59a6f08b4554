#pragma once
// Long clips made on threads of their own: a tune takes milliseconds to make, and start-up
// should not wait for every tune of the game when a scene plays one. The main thread takes
// a clip once it is done: a tune as its plan, to be made as it plays, any other made into
// 16-bit samples (desktop/clip_synthesis.h).
//
// Each clip is made on its own thread from its shared, never-changed recipe; the samples come
// back through a future, so nothing else is shared. Dropping a clip, or this object, asks
// its thread to stop and waits for it, which is quick: making stops between notes.

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "desktop/clip_synthesis.h"
#include "platform/audio.h"

namespace orbivore::desktop {

// A long clip as made: a tune's plan, or any other clip's samples.
struct MadeClip {
    std::vector<std::int16_t> samples;
    std::shared_ptr<const TunePlan> tune;
};

class BackgroundSynthesis {
public:
    // Starts making the clip, in place of any still being made under its name.
    void start(const AudioClipRef& clip, int sampleRate);
    bool making(std::string_view name) const { return jobs_.find(name) != jobs_.end(); }
    // Whether the clip being made under this name is done (false when none is being made).
    bool done(std::string_view name) const;
    // Waits until every clip being made is done.
    void finish() const;
    // The clip started under this name, once; waits for it if need be. Nothing when none was
    // started (or it was taken).
    std::optional<MadeClip> take(std::string_view name);
    // Stops making the clip, if it is being made, and forgets it.
    void drop(std::string_view name);

private:
    struct Job {
        std::future<MadeClip> made;
        std::jthread worker;  // joined (after a stop request) before the future goes
    };
    std::map<std::string, Job, std::less<>> jobs_;
};

}  // namespace orbivore::desktop
