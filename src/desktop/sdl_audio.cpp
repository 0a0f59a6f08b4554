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
    // Mono 16-bit, as the clips are made: the mixer keeps every clip in its own format, so a
    // tune takes a quarter of what it would as the float stereo some devices ask for, and
    // SDL widens the mixed stream for the device a buffer at a time.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) !=
        0) {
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
    letIdleLongClipsGo();
}

bool SdlAudio::onAChannel(const Mix_Chunk* chunk) const {
    for (int index = 0; index < kChannels; ++index)
        if (Mix_Playing(index) && Mix_GetChunk(index) == chunk) return true;
    return false;
}

std::size_t SdlAudio::idleLongClipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, chunk] : chunks_) {
        auto clip = clips_.find(name);
        if (chunk && clip != clips_.end() && isLong(*clip->second) && !onAChannel(chunk.get()))
            bytes += chunk->alen;
    }
    return bytes;
}

void SdlAudio::letIdleLongClipsGo() {
    if (!device_) return;
    std::vector<std::pair<std::uint64_t, std::string_view>> idle;  // last play, name
    std::size_t idleBytes = 0;
    for (const auto& [name, chunk] : chunks_) {
        auto clip = clips_.find(name);
        if (!chunk || clip == clips_.end() || !isLong(*clip->second) || onAChannel(chunk.get())) continue;
        idle.emplace_back(lastPlayed_[name], name);
        idleBytes += chunk->alen;
    }
    if (idleBytes <= kIdleLongClipBytes) return;
    std::sort(idle.begin(), idle.end());
    std::vector<std::string> going;
    for (const auto& [played, name] : idle) {
        if (idleBytes <= kIdleLongClipBytes) break;
        idleBytes -= chunks_.find(name)->second->alen;
        going.emplace_back(name);
    }
    for (const std::string& name : going)
        chunks_.erase(name);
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
    if (isLong(*clip) && chunks_.find(clip->name) == chunks_.end() && !background_.making(clip->name))
        background_.start(clip, sampleRate_);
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
    // A short clip is made now, at start-up, rather than at its first play in the middle of
    // a round; a long one at its first play, in the background.
    if (device_ && !isLong(*registered)) chunkFor(registered);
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
