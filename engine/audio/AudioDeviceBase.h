#pragma once
// The bookkeeping every backend shares: the clip table, the music channel's
// fades and position, ambience loops and the mixer. A backend derives from
// it and turns the hooks into sound (the null device records them instead),
// so every backend reports state the same way.
//
// Music: starting a track while another is audible fades the old one out over
// the fade time, then the new one in over the same time; a track that is not
// looped stops when its position reaches its length.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct AudioClip {
    std::vector<float> samples;  // mono, -1..1; empty for a clip known only by its length
    int sampleRate = 0;
    float seconds = 0.0f;
    float LengthSeconds() const { return seconds; }
};

class AudioDeviceBase : public AudioDevice {
public:
    bool RegisterClip(std::string name, std::vector<float> monoSamples, int sampleRate) override;
    bool RegisterClipLength(std::string name, float seconds) override;
    bool HasClip(std::string_view name) const override { return FindClip(name) != nullptr; }
    float ClipLengthSeconds(std::string_view name) const override;

    VoiceId PlayOneShot(std::string_view clip, float volume = 1.0f, float pitch = 1.0f) override;
    void StopOneShot(VoiceId voice) override;
    bool IsOneShotPlaying(VoiceId voice) const override;

    void PlayMusic(std::string_view clip, float fadeSeconds = 0.0f, bool loop = true) override;
    void StopMusic(float fadeSeconds = 0.0f) override;
    bool IsMusicPlaying() const override { return music_.phase != MusicPhase::Stopped; }
    std::string CurrentMusic() const override { return IsMusicPlaying() ? music_.clip : std::string(); }
    float MusicPosition() const override { return IsMusicPlaying() ? music_.position : 0.0f; }

    void PlayLoop(std::string_view channel, std::string_view clip, float volume = 1.0f) override;
    void StopLoop(std::string_view channel, float fadeSeconds = 0.0f) override;
    void SetLoopVolume(std::string_view channel, float volume, float fadeSeconds = 0.0f) override;
    bool IsLoopPlaying(std::string_view channel) const override;
    float LoopVolume(std::string_view channel) const override;

    bool SetMixerVolume(std::string_view group, float linear) override;
    void SetMixerVolume(MixerGroup group, float linear) override;
    float MixerVolume(MixerGroup group) const override;

    void Update(float unscaledDelta) override;

    const AudioClip* FindClip(std::string_view name) const;
    // The music fade factor, 0..1 (1 once faded in).
    float MusicFade() const { return IsMusicPlaying() ? music_.fade : 0.0f; }
    // What the listener hears, mixer included.
    float EffectiveMusicVolume() const;
    float EffectiveEffectsVolume() const { return master_ * sfx_; }
    float EffectiveLoopVolume(std::string_view channel) const;
    std::vector<std::string> LoopChannels() const;

protected:
    // Backend hooks; volumes passed are the clamped channel values, before the mixer.
    virtual void OnClipRegistered(const std::string& /*name*/, const AudioClip& /*clip*/) {}
    virtual void OnOneShot(VoiceId /*voice*/, const std::string& /*clip*/, const AudioClip& /*data*/,
                           float /*volume*/, float /*pitch*/) {}
    virtual void OnOneShotStop(VoiceId /*voice*/, const std::string& /*clip*/) {}
    virtual void OnMusicStart(const std::string& /*clip*/, const AudioClip& /*data*/, bool /*loop*/) {}
    virtual void OnMusicStop(const std::string& /*clip*/) {}
    virtual void OnLoopStart(const std::string& /*channel*/, const std::string& /*clip*/, const AudioClip& /*data*/,
                             float /*volume*/) {}
    virtual void OnLoopStop(const std::string& /*channel*/, const std::string& /*clip*/) {}
    // Any effective volume changed (mixer, loop volume, a fade step).
    virtual void OnVolumesChanged() {}

private:
    enum class MusicPhase { Stopped, FadingIn, Playing, FadingOut };
    struct MusicState {
        std::string clip;
        bool loop = true;
        float position = 0.0f;
        float length = 0.0f;
        float fade = 0.0f;
        float fadeRate = 0.0f;  // fade units per second
        MusicPhase phase = MusicPhase::Stopped;
    };
    struct PendingMusic {
        std::string clip;
        float fadeSeconds = 0.0f;
        bool loop = true;
    };
    struct LoopState {
        std::string clip;
        float volume = 1.0f;
        float target = 1.0f;
        float rate = 0.0f;  // volume units per second; 0 when not fading
        bool stopping = false;
    };

    // Finds the clip or warns once for this name.
    const AudioClip* ClipOrWarn(std::string_view name);
    void StoreClip(std::string name, AudioClip clip);
    void StartMusic(const std::string& clip, float fadeSeconds, bool loop);
    void EndMusic();

    std::map<std::string, AudioClip, std::less<>> clips_;
    std::set<std::string, std::less<>> warnedMissing_;
    MusicState music_;
    std::optional<PendingMusic> nextMusic_;
    std::map<std::string, LoopState, std::less<>> loops_;
    struct Voice {
        VoiceId id = 0;
        std::string clip;
        float remaining = 0.0f;  // seconds still to play
    };
    std::vector<Voice> voices_;  // one-shots still sounding, oldest first
    VoiceId nextVoice_ = 1;
    float master_ = 1.0f;
    float musicVolume_ = 1.0f;
    float sfx_ = 1.0f;
};

}  // namespace engine
