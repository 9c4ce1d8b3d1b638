/*
 * Keeps the books for clips, one-shot voices, the music channel, ambience loops and mixer volumes,
 * and reports what should sound through the On... calls. Requests change the state at once or set
 * up a fade, and Update then ages voices, moves fades and starts the queued track. State is
 * updated before the matching On... call, so code reached from there sees the new situation.
 * OnVolumesChanged carries no values; the current ones come from the Effective... methods.
 */
#include "engine/audio/AudioDeviceBase.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {

// NaN would pass straight through std::clamp, so it is caught first; infinities clamp to 0 or 1.
float Volume(float v, float fallback) { return std::isnan(v) ? fallback : std::clamp(v, 0.0f, 1.0f); }
// Negative, infinite and NaN times become 0, which callers treat as "at once"; they divide by the
// result only after checking it is above 0.
float Seconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so "Mus" does not match "Music".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

std::optional<MixerGroup> MixerGroupFromName(std::string_view name) {
    for (MixerGroup g : {MixerGroup::Master, MixerGroup::Music, MixerGroup::SFX})
        if (SameIgnoringCase(MixerGroupName(g), name)) return g;
    return std::nullopt;
}

std::string_view MixerGroupName(MixerGroup group) {
    switch (group) {
        case MixerGroup::Master: return "Master";
        case MixerGroup::Music: return "Music";
        case MixerGroup::SFX: return "SFX";
    }
    return "Master";
}

bool AudioDeviceBase::RegisterClip(std::string name, std::vector<float> monoSamples, int sampleRate) {
    if (name.empty()) {
        Log::Error("[Audio] A clip without a name was not registered.");
        return false;
    }
    if (monoSamples.empty() || sampleRate <= 0) {
        Log::Error("[Audio] Clip '" + name + "' has " + std::to_string(monoSamples.size()) +
                   " samples at " + std::to_string(sampleRate) + " Hz; not registered.");
        return false;
    }
    AudioClip clip;
    // Divides as double before narrowing: 44100 samples at 22050 Hz give 2 seconds.
    clip.seconds = static_cast<float>(static_cast<double>(monoSamples.size()) / sampleRate);
    clip.samples = std::move(monoSamples);
    clip.sampleRate = sampleRate;
    StoreClip(std::move(name), std::move(clip));
    return true;
}

bool AudioDeviceBase::RegisterClipLength(std::string name, float seconds) {
    if (name.empty()) {
        Log::Error("[Audio] A clip without a name was not registered.");
        return false;
    }
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("[Audio] Clip '" + name + "' would last " + std::to_string(seconds) + " s; not registered.");
        return false;
    }
    // The samples stay empty, so code that receives this clip can rely on its length alone.
    AudioClip clip;
    clip.seconds = seconds;
    StoreClip(std::move(name), std::move(clip));
    return true;
}

void AudioDeviceBase::StoreClip(std::string name, AudioClip clip) {
    warnedMissing_.erase(name);
    AudioClip& stored = clips_[name];
    stored = std::move(clip);
    // Replacing the clip of the current track keeps its position. If a looping track is at 8 s and
    // the new clip lasts 5 s, the next Update wraps it to just past 3 s.
    if (music_.clip == name) music_.length = stored.LengthSeconds();
    OnClipRegistered(name, stored);
}

const AudioClip* AudioDeviceBase::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

float AudioDeviceBase::ClipLengthSeconds(std::string_view name) const {
    const AudioClip* clip = FindClip(name);
    return clip ? clip->LengthSeconds() : 0.0f;
}

const AudioClip* AudioDeviceBase::ClipOrWarn(std::string_view name) {
    const AudioClip* clip = FindClip(name);
    // emplace reports true only when the name was not yet in the set, which limits the warning to
    // once per name.
    if (!clip && warnedMissing_.emplace(name).second)
        Log::Warning("[Audio] No clip named '" + std::string(name) + "' is registered; nothing plays.");
    return clip;
}

VoiceId AudioDeviceBase::PlayOneShot(std::string_view clip, float volume, float pitch) {
    const AudioClip* data = ClipOrWarn(clip);
    if (!data) return 0;
    pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.1f, 3.0f);
    VoiceId id = nextVoice_++;
    // The time left is measured in real seconds, so pitch shortens or stretches it: a 3 s clip at
    // pitch 1.5 lasts 2 s.
    voices_.push_back({id, std::string(clip), data->LengthSeconds() / pitch});
    OnOneShot(id, voices_.back().clip, *data, Volume(volume, 1.0f), pitch);
    return id;
}

void AudioDeviceBase::StopOneShot(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (voice == 0 || it == voices_.end()) return;
    // The name is taken out before the erase because OnOneShotStop still needs it afterwards.
    std::string clip = std::move(it->clip);
    voices_.erase(it);
    OnOneShotStop(voice, clip);
}

bool AudioDeviceBase::IsOneShotPlaying(VoiceId voice) const {
    return voice != 0 &&
           std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

// Overwrites the whole music state without reporting a stop, so callers go through EndMusic first
// when a track is playing.
void AudioDeviceBase::StartMusic(const std::string& clip, float fadeSeconds, bool loop) {
    const AudioClip* data = FindClip(clip);
    if (!data) return;  // unregistered since it was queued
    music_ = MusicState{};
    music_.clip = clip;
    music_.loop = loop;
    music_.length = data->LengthSeconds();
    if (fadeSeconds > 0.0f) {
        music_.fade = 0.0f;
        // The rate is fade per second: a 2 s fade gives 0.5, so an Update of 0.5 s brings the fade
        // from 0 to 0.25.
        music_.fadeRate = 1.0f / fadeSeconds;
        music_.phase = MusicPhase::FadingIn;
    } else {
        music_.fade = 1.0f;
        music_.phase = MusicPhase::Playing;
    }
    OnMusicStart(clip, *data, loop);
    OnVolumesChanged();
}

void AudioDeviceBase::EndMusic() {
    // Returning early when silent lets PlayMusic call this without checking, and no stop is
    // reported for a track that never played.
    if (music_.phase == MusicPhase::Stopped) return;
    std::string clip = music_.clip;
    music_ = MusicState{};
    OnMusicStop(clip);
    OnVolumesChanged();
}

void AudioDeviceBase::PlayMusic(std::string_view clip, float fadeSeconds, bool loop) {
    // A missing clip leaves the current track and the queued one untouched.
    if (!ClipOrWarn(clip)) return;
    fadeSeconds = Seconds(fadeSeconds);
    if (IsMusicPlaying() && music_.clip == clip) {
        // Asking for the current track again cancels a queued successor: if A is fading out for B,
        // a new request for A drops B.
        nextMusic_.reset();
        music_.loop = loop;
        if (music_.phase == MusicPhase::FadingOut) {
            // Turn the fade around from where it is instead of restarting the track.
            if (fadeSeconds > 0.0f) {
                music_.phase = MusicPhase::FadingIn;
                // The rate is for a full fade, so resuming from 0.4 with a 2 s fade takes 1.2 s.
                music_.fadeRate = 1.0f / fadeSeconds;
            } else {
                music_.phase = MusicPhase::Playing;
                music_.fade = 1.0f;
                OnVolumesChanged();
            }
        }
        return;
    }
    if (!IsMusicPlaying() || fadeSeconds <= 0.0f) {
        nextMusic_.reset();
        EndMusic();
        StartMusic(std::string(clip), fadeSeconds, loop);
        return;
    }
    // The new track waits until the old one is silent, so a 2 s fade from full volume means 2 s
    // out and then 2 s in. A further request during the fade-out replaces the queued track and the
    // rate, while the fade goes on from its present level.
    music_.phase = MusicPhase::FadingOut;
    music_.fadeRate = 1.0f / fadeSeconds;
    nextMusic_ = PendingMusic{std::string(clip), fadeSeconds, loop};
}

void AudioDeviceBase::StopMusic(float fadeSeconds) {
    // Cleared before the silence check and before any fade, so a track waiting its turn does not
    // start after a stop.
    nextMusic_.reset();
    if (!IsMusicPlaying()) return;
    fadeSeconds = Seconds(fadeSeconds);
    if (fadeSeconds <= 0.0f) {
        EndMusic();
        return;
    }
    music_.phase = MusicPhase::FadingOut;
    music_.fadeRate = 1.0f / fadeSeconds;
}

void AudioDeviceBase::PlayLoop(std::string_view channel, std::string_view clip, float volume) {
    const AudioClip* data = ClipOrWarn(clip);
    if (!data) return;
    volume = Volume(volume, 1.0f);
    auto it = loops_.find(channel);
    if (it != loops_.end() && it->second.clip == clip) {
        // Rewriting the whole state also cancels a fade or a pending stop, so a loop that was
        // fading away is kept.
        it->second = LoopState{it->second.clip, volume, volume, 0.0f, false};
        OnVolumesChanged();
        return;
    }
    if (it != loops_.end()) {
        // A different clip cuts the old loop without a fade, and its stop is reported before the
        // new start.
        std::string old = it->second.clip;
        loops_.erase(it);
        OnLoopStop(std::string(channel), old);
    }
    loops_.emplace(std::string(channel), LoopState{std::string(clip), volume, volume, 0.0f, false});
    OnLoopStart(std::string(channel), std::string(clip), *data, volume);
    OnVolumesChanged();
}

void AudioDeviceBase::StopLoop(std::string_view channel, float fadeSeconds) {
    auto it = loops_.find(channel);
    if (it == loops_.end()) return;
    fadeSeconds = Seconds(fadeSeconds);
    LoopState& loop = it->second;
    if (fadeSeconds <= 0.0f || loop.volume <= 0.0f) {
        std::string clip = loop.clip;
        loops_.erase(it);
        OnLoopStop(std::string(channel), clip);
        OnVolumesChanged();
        return;
    }
    loop.stopping = true;
    loop.target = 0.0f;
    // Based on the present volume, so the fade takes the time asked for: 0.5 over 2 s falls by
    // 0.25 per second.
    loop.rate = loop.volume / fadeSeconds;
}

void AudioDeviceBase::SetLoopVolume(std::string_view channel, float volume, float fadeSeconds) {
    auto it = loops_.find(channel);
    // A loop on its way out ignores volume changes, which would otherwise overwrite the target of
    // 0; PlayLoop can still revive it.
    if (it == loops_.end() || it->second.stopping || std::isnan(volume)) return;
    LoopState& loop = it->second;
    loop.target = Volume(volume, loop.volume);
    fadeSeconds = Seconds(fadeSeconds);
    if (fadeSeconds <= 0.0f) {
        loop.volume = loop.target;
        loop.rate = 0.0f;
        OnVolumesChanged();
    } else {
        // Going from 0.2 to 0.8 over 3 s gives 0.2 per second. Equal volumes give a rate of 0,
        // which Update treats as no fade.
        loop.rate = std::fabs(loop.target - loop.volume) / fadeSeconds;
    }
}

bool AudioDeviceBase::IsLoopPlaying(std::string_view channel) const { return loops_.find(channel) != loops_.end(); }

float AudioDeviceBase::LoopVolume(std::string_view channel) const {
    auto it = loops_.find(channel);
    return it == loops_.end() ? 0.0f : it->second.volume;
}

bool AudioDeviceBase::SetMixerVolume(std::string_view group, float linear) {
    std::optional<MixerGroup> g = MixerGroupFromName(group);
    if (!g) {
        Log::Error("[Audio] Unknown mixer group '" + std::string(group) + "'; expected Master, Music or SFX.");
        return false;
    }
    SetMixerVolume(*g, linear);
    return true;
}

void AudioDeviceBase::SetMixerVolume(MixerGroup group, float linear) {
    // Returns before the helper below could turn NaN into full volume.
    if (std::isnan(linear)) return;
    float v = Volume(linear, 1.0f);
    switch (group) {
        case MixerGroup::Master: master_ = v; break;
        case MixerGroup::Music: musicVolume_ = v; break;
        case MixerGroup::SFX: sfx_ = v; break;
    }
    OnVolumesChanged();
}

float AudioDeviceBase::MixerVolume(MixerGroup group) const {
    switch (group) {
        case MixerGroup::Master: return master_;
        case MixerGroup::Music: return musicVolume_;
        case MixerGroup::SFX: return sfx_;
    }
    return 1.0f;
}

float AudioDeviceBase::EffectiveMusicVolume() const { return master_ * musicVolume_ * MusicFade(); }

float AudioDeviceBase::EffectiveLoopVolume(std::string_view channel) const {
    // An unknown channel has loop volume 0, so the product is 0 as well.
    return master_ * sfx_ * LoopVolume(channel);
}

std::vector<std::string> AudioDeviceBase::LoopChannels() const {
    std::vector<std::string> names;
    for (const auto& [name, loop] : loops_) names.push_back(name);
    return names;
}

void AudioDeviceBase::Update(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) return;
    bool changed = false;

    for (Voice& v : voices_) v.remaining -= dt;
    // Voices that run out are dropped without an OnOneShotStop call; that call is made only when
    // StopOneShot cuts one.
    std::erase_if(voices_, [](const Voice& v) { return v.remaining <= 0.0f; });

    if (IsMusicPlaying()) {
        // A track that runs out or fades to silence hands over to the queued one.
        bool ended = false;
        music_.position += dt;
        // The length check keeps fmod from dividing by 0. A 10 s loop that reaches 10.5 s
        // continues at 0.5 s, keeping the overshoot.
        if (music_.length > 0.0f && music_.position >= music_.length) {
            if (music_.loop)
                music_.position = std::fmod(music_.position, music_.length);
            else
                ended = true;
        }
        // A track that has run out skips its fade, so one that ends 1 s into a 3 s fade-out hands
        // over right then.
        if (!ended && music_.phase == MusicPhase::FadingIn) {
            music_.fade = std::min(1.0f, music_.fade + music_.fadeRate * dt);
            if (music_.fade >= 1.0f) music_.phase = MusicPhase::Playing;
            changed = true;
        } else if (!ended && music_.phase == MusicPhase::FadingOut) {
            music_.fade = std::max(0.0f, music_.fade - music_.fadeRate * dt);
            ended = music_.fade <= 0.0f;
            changed = true;
        }
        if (ended) {
            EndMusic();
            if (nextMusic_) {
                // Moved out and cleared before StartMusic, so the request is used once and its
                // name does not depend on the emptied queue.
                PendingMusic next = std::move(*nextMusic_);
                nextMusic_.reset();
                StartMusic(next.clip, next.fadeSeconds, next.loop);
            }
        }
    }

    for (auto it = loops_.begin(); it != loops_.end();) {
        LoopState& loop = it->second;
        if (loop.rate > 0.0f) {
            float step = loop.rate * dt;
            // Limiting the step to the target makes the volume land on it exactly, which the
            // equality test below relies on: 0.9 plus a step of 0.25 toward 1 gives 1.
            loop.volume = loop.volume < loop.target ? std::min(loop.target, loop.volume + step)
                                                    : std::max(loop.target, loop.volume - step);
            if (loop.volume == loop.target) loop.rate = 0.0f;
            changed = true;
        }
        if (loop.stopping && loop.volume <= 0.0f) {
            // Both names are copied because the erase destroys the entry they live in; erase also
            // returns the next iterator, so this branch does not increment.
            std::string channel = it->first;
            std::string clip = loop.clip;
            it = loops_.erase(it);
            OnLoopStop(channel, clip);
        } else {
            ++it;
        }
    }
    // However many fades moved, they share this one notification; EndMusic and StartMusic send
    // their own.
    if (changed) OnVolumesChanged();
}

}  // namespace engine
