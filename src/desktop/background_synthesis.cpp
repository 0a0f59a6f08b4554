#include "desktop/background_synthesis.h"

#include <chrono>
#include <utility>

#include "desktop/clip_synthesis.h"

namespace orbivore::desktop {

void BackgroundSynthesis::start(const AudioClipRef& clip, int sampleRate) {
    drop(clip->name);
    std::promise<std::vector<std::int16_t>> made;
    Job job;
    job.samples = made.get_future();
    job.worker = std::jthread([clip, sampleRate, made = std::move(made)](std::stop_token stop) mutable {
        made.set_value(synthesisePcm(*clip, sampleRate, stop));
    });
    jobs_.emplace(clip->name, std::move(job));
}

std::optional<std::vector<std::int16_t>> BackgroundSynthesis::take(std::string_view name) {
    auto it = jobs_.find(name);
    if (it == jobs_.end()) return std::nullopt;
    std::vector<std::int16_t> samples = it->second.samples.get();
    jobs_.erase(it);
    return samples;
}

bool BackgroundSynthesis::done(std::string_view name) const {
    auto it = jobs_.find(name);
    return it != jobs_.end() &&
           it->second.samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void BackgroundSynthesis::finish() const {
    for (const auto& [name, job] : jobs_)
        job.samples.wait();
}

void BackgroundSynthesis::drop(std::string_view name) {
    auto it = jobs_.find(name);
    if (it != jobs_.end()) jobs_.erase(it);
}

}  // namespace orbivore::desktop
