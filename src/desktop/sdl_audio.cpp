#include "desktop/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "desktop/clip_synthesis.h"

namespace orbivore::desktop {

namespace {

std::string_view parameterOf(std::string_view group) {
    return group == "music" ? "musicVolume" : "sfxVolume";
}

}  // namespace

float SdlAudio::gainOf(float decibels) {
    if (decibels <= kSilentDecibels) return 0;
    return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

void SdlAudio::Mixer::setParameter(std::string_view name, float decibels) {
    values_[std::string(name)] = decibels;
    owner_.applyVolumes();
}

float SdlAudio::Mixer::parameter(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
}

SdlAudio::SdlAudio() {
    subsystem_ = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
    if (!subsystem_->ok()) {
        problem_ =
            "No sound: SDL audio did not start (" + subsystem_->error() + "). The game plays silently.";
        return;
    }
    // Mono 16-bit, as the clips are made: SDL widens the mixed stream for the device a buffer
    // at a time, so a tune takes a quarter of what it would as the float stereo some devices
    // ask for.
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        problem_ = std::string("No sound device (") + SDL_GetError() + "). The game plays silently.";
        return;
    }
    // Clips made at the device's own rate loop exactly: resampling would smear their seam.
    sampleRate_ = obtained.freq;
    channels_.resize(kChannels);
    streams_.resize(kChannels);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    // Closing waits for the audio thread, which mixes nothing after.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    std::fill(stream, stream + bytes, Uint8{0});
    // SDL hands out buffers aligned for any sample.
    static_cast<SdlAudio*>(self)->channelMixer_.mix(std::span<std::int16_t>(
        reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2));
}

const MadeClip& SdlAudio::madeFor(const AudioClipRef& clip) {
    auto it = made_.find(clip->name);
    if (it != made_.end()) return it->second;
    // A long clip is taken from the background (waiting, for one made by a recipe registered
    // anew while a play waited). Clips made by game code, never registered, get a sound too:
    // a plain beep.
    std::optional<MadeClip> made = background_.take(clip->name);
    if (!made) made = MadeClip{synthesisePcm(*clip, sampleRate_), nullptr};
    return made_.emplace(clip->name, std::move(*made)).first->second;
}

std::size_t SdlAudio::bytesOf(const MadeClip& made) {
    return made.samples.size() * sizeof(std::int16_t) + (made.tune ? made.tune->keptBytes() : 0);
}

bool SdlAudio::streams(int index, const MadeClip& made) const {
    const TuneStream* stream = streams_[static_cast<std::size_t>(index)].get();
    return made.tune && stream && &stream->plan() == made.tune.get();
}

void SdlAudio::forget(std::string_view name) {
    auto it = made_.find(name);
    if (it == made_.end()) return;
    if (device_ != 0) {
        DeviceLock lock(device_);
        channelMixer_.haltAll(it->second.samples);
        for (int index = 0; index < kChannels; ++index)
            if (streams(index, it->second)) {
                channelMixer_.halt(index);
                streams_[static_cast<std::size_t>(index)].reset();
            }
    }
    made_.erase(it);
}

bool SdlAudio::owns(const Channel& channel, const SoundSource& source) const {
    return channel.source == &source && channel.sourceObject.get() != nullptr;
}

int SdlAudio::volumeOf(const Channel& channel) const {
    float volume = channel.volume;
    if (channel.source && channel.sourceObject.get()) volume *= channel.source->volume;
    const float gain = gainOf(mixer_.parameter(parameterOf(channel.group)));
    return static_cast<int>(std::lround(std::clamp(volume * gain, 0.0f, 1.0f) * kFullVolume));
}

void SdlAudio::applyVolumes() {
    if (device_ == 0) return;
    DeviceLock lock(device_);
    for (int index = 0; index < kChannels; ++index) {
        Channel& channel = channels_[static_cast<std::size_t>(index)];
        // A tune played once that has ended is read no more.
        if (!channelMixer_.playing(index)) streams_[static_cast<std::size_t>(index)].reset();
        if (!channel.clip || !channelMixer_.playing(index)) continue;
        if (channel.source && !channel.sourceObject.get()) {
            // The source's object is gone without its destruction step reaching us.
            channelMixer_.halt(index);
            streams_[static_cast<std::size_t>(index)].reset();
            channel = {};
            continue;
        }
        channelMixer_.setVolume(index, volumeOf(channel));
    }
}

void SdlAudio::update() {
    startWaiting();
    applyVolumes();
    letIdleLongClipsGo();
}

bool SdlAudio::onAChannel(const MadeClip& made) const {
    if (device_ == 0) return false;
    DeviceLock lock(device_);
    if (!made.samples.empty() && channelMixer_.playingAny(made.samples)) return true;
    for (int index = 0; index < kChannels; ++index)
        if (streams(index, made) && channelMixer_.playing(index)) return true;
    return false;
}

std::size_t SdlAudio::idleLongClipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, made] : made_) {
        auto clip = clips_.find(name);
        if (clip != clips_.end() && isLong(*clip->second) && !onAChannel(made)) bytes += bytesOf(made);
    }
    return bytes;
}

void SdlAudio::letIdleLongClipsGo() {
    if (device_ == 0) return;
    std::vector<std::pair<std::uint64_t, std::string_view>> idle;  // last play, name
    std::size_t idleBytes = 0;
    for (const auto& [name, made] : made_) {
        auto clip = clips_.find(name);
        if (clip == clips_.end() || !isLong(*clip->second) || onAChannel(made)) continue;
        idle.emplace_back(lastPlayed_[name], name);
        idleBytes += bytesOf(made);
    }
    if (idleBytes <= kIdleLongClipBytes) return;
    std::sort(idle.begin(), idle.end());
    std::vector<std::string> going;
    for (const auto& [played, name] : idle) {
        if (idleBytes <= kIdleLongClipBytes) break;
        idleBytes -= bytesOf(made_.find(name)->second);
        going.emplace_back(name);
    }
    for (const std::string& name : going)
        forget(name);
}

void SdlAudio::finishClips() {
    background_.finish();
    update();
}

void SdlAudio::startWaiting() {
    std::vector<std::pair<AudioClipRef, Channel>> waiting;
    waiting.swap(waiting_);
    for (auto& [clip, channel] : waiting) {
        if (background_.making(clip->name) && !background_.done(clip->name))
            waiting_.emplace_back(std::move(clip), std::move(channel));
        else if (!channel.source || channel.sourceObject.get())
            play(clip, std::move(channel));
    }
}

void SdlAudio::play(const AudioClipRef& clip, Channel channel) {
    lastPlayed_[clip->name] = ++plays_;
    if (isLong(*clip) && made_.find(clip->name) == made_.end() && !background_.making(clip->name))
        background_.start(clip, sampleRate_);
    if (background_.making(clip->name) && !background_.done(clip->name)) {
        waiting_.emplace_back(clip, std::move(channel));
        return;
    }
    const MadeClip& made = madeFor(clip);
    // A tune is made as it plays, on a stream of its own for each play.
    std::unique_ptr<TuneStream> stream = made.tune ? std::make_unique<TuneStream>(made.tune) : nullptr;
    DeviceLock lock(device_);
    const int index = stream ? channelMixer_.play(*stream, channel.looping)
                             : channelMixer_.play(made.samples, channel.looping);
    // Every channel busy: this sound is dropped, as a crowded mixer would.
    if (index < 0 || index >= kChannels) return;
    // The stream a play there had before is read no more.
    streams_[static_cast<std::size_t>(index)] = std::move(stream);
    channel.clip = clip;
    channelMixer_.setVolume(index, volumeOf(channel));
    // A paused game stays quiet, even for sounds asked for while paused.
    if (paused_) channelMixer_.setPaused(index, true);
    channels_[static_cast<std::size_t>(index)] = std::move(channel);
}

void SdlAudio::halt(const SoundSource& source, bool mainOnly) {
    std::vector<std::string> abandoned;
    std::erase_if(waiting_, [&](const auto& play) {
        const bool halted = play.second.source == &source && (!mainOnly || play.second.main);
        if (halted) abandoned.push_back(play.first->name);
        return halted;
    });
    // A clip being made that no play waits for any more is not worth finishing.
    for (const std::string& name : abandoned)
        if (std::none_of(waiting_.begin(), waiting_.end(),
                         [&](const auto& play) { return play.first->name == name; }))
            background_.drop(name);
    DeviceLock lock(device_);
    for (int index = 0; index < kChannels; ++index) {
        Channel& channel = channels_[static_cast<std::size_t>(index)];
        if (channel.source != &source || (mainOnly && !channel.main)) continue;
        channelMixer_.halt(index);
        streams_[static_cast<std::size_t>(index)].reset();
        channel = {};
    }
}

engine::HeadlessAudio& SdlAudio::silent(const SoundSource& source) {
    if (!silent_) silent_.emplace(source.time());
    return *silent_;
}

void SdlAudio::registerClip(AudioClip clip) {
    std::string name = clip.name;
    auto registered = std::make_shared<const AudioClip>(std::move(clip));
    // A clip registered again sounds as its new recipe says from now on; freeing the old
    // samples stops whatever still plays them.
    forget(name);
    background_.drop(name);
    clips_[name] = registered;
    // A short clip is made now, at start-up, rather than at its first play in the middle of
    // a round; a long one at its first play, in the background.
    if (device_ != 0 && !isLong(*registered)) madeFor(registered);
}

AudioClipRef SdlAudio::findClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void SdlAudio::playClipAt(const AudioClipRef& clip, Vec3 /*position*/, float volume) {
    if (!clip || device_ == 0) return;
    Channel channel;
    channel.group = "sfx";
    channel.volume = volume;
    play(clip, std::move(channel));
}

void SdlAudio::setPaused(bool paused) {
    paused_ = paused;
    if (device_ == 0) return;
    DeviceLock lock(device_);
    for (int index = 0; index < kChannels; ++index)
        if (channelMixer_.playing(index)) channelMixer_.setPaused(index, paused);
}

void SdlAudio::startSource(SoundSource& source, const AudioClipRef& clip, bool overlapping) {
    if (!clip) return;
    if (device_ == 0) {
        silent(source).startSource(source, clip, overlapping);
        return;
    }
    // A new play of the source's own clip replaces the old; one-shots pile up.
    if (!overlapping) halt(source, true);
    Channel channel;
    channel.sourceObject = source.objectRef();
    channel.source = &source;
    channel.main = !overlapping;
    channel.group = source.mixerGroup == "music" ? "music" : "sfx";
    channel.looping = !overlapping && source.loop;
    play(clip, std::move(channel));
}

void SdlAudio::stopSource(SoundSource& source) {
    if (device_ == 0) {
        if (silent_) silent_->stopSource(source);
        return;
    }
    halt(source, false);
}

bool SdlAudio::sourcePlaying(const SoundSource& source) const {
    if (device_ == 0) return silent_ && silent_->sourcePlaying(source);
    for (const auto& [clip, channel] : waiting_)
        if (owns(channel, source)) return true;
    DeviceLock lock(device_);
    for (int index = 0; index < kChannels; ++index)
        if (owns(channels_[static_cast<std::size_t>(index)], source) && channelMixer_.playing(index))
            return true;
    return false;
}

void SdlAudio::releaseSource(SoundSource& source) {
    if (device_ == 0) {
        if (silent_) silent_->releaseSource(source);
        return;
    }
    halt(source, false);
}

std::vector<SdlAudio::Voice> SdlAudio::voices() const {
    std::vector<Voice> result;
    if (device_ == 0) return result;
    DeviceLock lock(device_);
    for (int index = 0; index < kChannels; ++index) {
        const Channel& channel = channels_[static_cast<std::size_t>(index)];
        if (!channel.clip || !channelMixer_.playing(index)) continue;
        const double seconds = static_cast<double>(channelMixer_.length(index)) / sampleRate_;
        result.push_back({channel.clip->name, channel.group, channelMixer_.volume(index), channel.looping,
                          channelMixer_.paused(index), seconds});
    }
    return result;
}

}  // namespace orbivore::desktop
