/*
 * Runs one thread per clip name and hands its result back through a promise and future. A job
 * stays in the map, finished or not, until take or drop erases it, and erasing joins the thread.
 */
#include "desktop/background_synthesis.h"

#include <chrono>
#include <utility>

#include "desktop/clip_synthesis.h"

namespace orbivore::desktop {

void BackgroundSynthesis::start(const AudioClipRef& clip, int sampleRate) {
    // Needed first because emplace leaves an existing entry in place, which would discard the new
    // job.
    drop(clip->name);
    std::promise<MadeClip> made;
    Job job;
    job.made = made.get_future();
    job.worker = std::jthread([clip, sampleRate, made = std::move(made)](std::stop_token stop) mutable {
        if (isTune(*clip))
            made.set_value({{}, planTune(clip, sampleRate, stop)});
        else
            made.set_value({synthesisePcm(*clip, sampleRate, stop), nullptr});
    });
    jobs_.emplace(clip->name, std::move(job));
}

std::optional<MadeClip> BackgroundSynthesis::take(std::string_view name) {
    auto it = jobs_.find(name);
    if (it == jobs_.end()) return std::nullopt;
    // Blocks until the worker has set its value, so callers that must not wait ask done first.
    MadeClip made = it->second.made.get();
    jobs_.erase(it);
    return made;
}

bool BackgroundSynthesis::done(std::string_view name) const {
    auto it = jobs_.find(name);
    // A wait of zero seconds only polls.
    return it != jobs_.end() &&
           it->second.made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void BackgroundSynthesis::finish() const {
    for (const auto& [name, job] : jobs_)
        job.made.wait();
}

void BackgroundSynthesis::drop(std::string_view name) {
    auto it = jobs_.find(name);
    if (it != jobs_.end()) jobs_.erase(it);
}

}  // namespace orbivore::desktop
