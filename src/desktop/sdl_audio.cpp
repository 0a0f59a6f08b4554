#include "desktop/sdl_audio.h"

#include <algorithm>
#include <cmath>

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
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        problem_ = std::string("No sound device (") + Mix_GetError() + "). The game plays silently.";
        return;
    }
    device_ = true;
    // Clips made at the device's own rate loop exactly: resampling would smear their seam.
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&sampleRate_, &format, &channels) != 0)
        bytesAFrame_ = channels * SDL_AUDIO_BITSIZE(format) / 8;
    else
        sampleRate_ = kSampleRate;
    Mix_AllocateChannels(kChannels);
    channels_.resize(kChannels);
}

SdlAudio::~SdlAudio() {
    if (!device_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudio::chunkFor(const AudioClipRef& clip) {
    auto it = chunks_.find(clip->name);
    if (it != chunks_.end()) return it->second.get();
    // A long clip is taken from the background (waiting, for one made by a recipe registered
    // anew while a play waited). Clips made by game code, never registered, get a sound too:
    // a plain beep.
    std::optional<std::vector<std::uint8_t>> made = background_.take(clip->name);
    const std::vector<std::uint8_t> file =
        made ? std::move(*made) : wavFile(synthesiseClip(*clip, sampleRate_), sampleRate_);
    ChunkHandle chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    return chunks_.emplace(clip->name, std::move(chunk)).first->second.get();
}

bool SdlAudio::owns(const Channel& channel, const SoundSource& source) const {
    return channel.source == &source && channel.sourceObject.get() != nullptr;
}

int SdlAudio::volumeOf(const Channel& channel) const {
    float volume = channel.volume;
    if (channel.source && channel.sourceObject.get()) volume *= channel.source->volume;
    const float gain = gainOf(mixer_.parameter(parameterOf(channel.group)));
    return static_cast<int>(std::lround(std::clamp(volume * gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudio::applyVolumes() {
    if (!device_) return;
    for (int index = 0; index < kChannels; ++index) {
        Channel& channel = channels_[static_cast<std::size_t>(index)];
        if (!channel.clip || !Mix_Playing(index)) continue;
        if (channel.source && !channel.sourceObject.get()) {
            // The source's object is gone without its destruction step reaching us.
            Mix_HaltChannel(index);
            channel = {};
            continue;
        }
        Mix_Volume(index, volumeOf(channel));
    }
}

void SdlAudio::update() {
    startWaiting();
    applyVolumes();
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
    if (background_.making(clip->name) && !background_.done(clip->name)) {
        waiting_.emplace_back(clip, std::move(channel));
        return;
    }
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    const int index = Mix_PlayChannel(-1, chunk, channel.looping ? -1 : 0);
    // Every channel busy: this sound is dropped, as a crowded mixer would.
    if (index < 0 || index >= kChannels) return;
    channel.clip = clip;
    Mix_Volume(index, volumeOf(channel));
    // A paused game stays quiet, even for sounds asked for while paused.
    if (paused_) Mix_Pause(index);
    channels_[static_cast<std::size_t>(index)] = std::move(channel);
}

void SdlAudio::halt(const SoundSource& source, bool mainOnly) {
    std::erase_if(waiting_, [&](const auto& play) {
        return play.second.source == &source && (!mainOnly || play.second.main);
    });
    for (int index = 0; index < kChannels; ++index) {
        Channel& channel = channels_[static_cast<std::size_t>(index)];
        if (channel.source != &source || (mainOnly && !channel.main)) continue;
        if (Mix_Playing(index)) Mix_HaltChannel(index);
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
    chunks_.erase(name);
    background_.drop(name);
    clips_[name] = registered;
    // Made now, at start-up, rather than at the first play in the middle of a round.
    if (!device_) return;
    if (registered->length >= kBackgroundSeconds)
        background_.start(registered, sampleRate_);
    else
        chunkFor(registered);
}

AudioClipRef SdlAudio::findClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void SdlAudio::playClipAt(const AudioClipRef& clip, Vec3 /*position*/, float volume) {
    if (!clip || !device_) return;
    Channel channel;
    channel.group = "sfx";
    channel.volume = volume;
    play(clip, std::move(channel));
}

void SdlAudio::setPaused(bool paused) {
    paused_ = paused;
    if (!device_) return;
    paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

void SdlAudio::startSource(SoundSource& source, const AudioClipRef& clip, bool overlapping) {
    if (!clip) return;
    if (!device_) {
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
    if (!device_) {
        if (silent_) silent_->stopSource(source);
        return;
    }
    halt(source, false);
}

bool SdlAudio::sourcePlaying(const SoundSource& source) const {
    if (!device_) return silent_ && silent_->sourcePlaying(source);
    for (const auto& [clip, channel] : waiting_)
        if (owns(channel, source)) return true;
    for (int index = 0; index < kChannels; ++index)
        if (owns(channels_[static_cast<std::size_t>(index)], source) && Mix_Playing(index)) return true;
    return false;
}

void SdlAudio::releaseSource(SoundSource& source) {
    if (!device_) {
        if (silent_) silent_->releaseSource(source);
        return;
    }
    halt(source, false);
}

std::vector<SdlAudio::Voice> SdlAudio::voices() const {
    std::vector<Voice> result;
    if (!device_) return result;
    for (int index = 0; index < kChannels; ++index) {
        const Channel& channel = channels_[static_cast<std::size_t>(index)];
        if (!channel.clip || !Mix_Playing(index)) continue;
        const Mix_Chunk* chunk = Mix_GetChunk(index);
        const double bytesASecond = static_cast<double>(sampleRate_) * bytesAFrame_;
        result.push_back({channel.clip->name, channel.group, Mix_Volume(index, -1), channel.looping,
                          Mix_Paused(index) != 0, chunk ? chunk->alen / bytesASecond : 0.0});
    }
    return result;
}

}  // namespace orbivore::desktop
