#pragma once
// The sound interface the game talks to. Clips are registered by name from
// synthesised mono PCM; one-shot effects, one music channel with fades, named
// looping ambience channels and a mixer with master, music and effects
// volumes. Fades run on unscaled time through Update, so a paused game still
// fades its music.
//
// Volumes are linear 0..1 (values outside are clamped, NaN ignored). A music
// or ambience volume that the player hears is master x group x channel (x the
// fade for music); ambience loops belong to the effects ("SFX") group.
// Playing a clip that was never registered plays nothing and warns once per
// clip name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class MixerGroup { Master, Music, SFX };

// One playing one-shot, so its owner can cut it; 0 names nothing.
using VoiceId = std::uint64_t;

// "Master", "Music", "SFX" (ASCII case ignored); nullopt for anything else.
std::optional<MixerGroup> MixerGroupFromName(std::string_view name);
std::string_view MixerGroupName(MixerGroup group);

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // False for a device that only records what would play (tests, headless
    // runs): nothing is worth preparing ahead for it.
    virtual bool Audible() const { return true; }

    // Replaces a clip of the same name. Empty samples or a sample rate <= 0
    // are refused (logged) and return false.
    virtual bool RegisterClip(std::string name, std::vector<float> monoSamples, int sampleRate) = 0;
    // A clip known only by its length, for a device that is not Audible: it
    // plays, fades and ends like any other, without samples ever being made.
    // A length <= 0 (or not finite) is refused (logged) and returns false.
    virtual bool RegisterClipLength(std::string name, float seconds) = 0;
    virtual bool HasClip(std::string_view name) const = 0;
    virtual float ClipLengthSeconds(std::string_view name) const = 0;  // 0 when unknown

    // pitch 1 is the recorded speed; it is clamped to 0.1..3. Returns the
    // voice, or 0 when nothing plays.
    virtual VoiceId PlayOneShot(std::string_view clip, float volume = 1.0f, float pitch = 1.0f) = 0;
    // Cuts a one-shot that is still sounding; a voice that has ended (or 0) is ignored.
    virtual void StopOneShot(VoiceId voice) = 0;
    virtual bool IsOneShotPlaying(VoiceId voice) const = 0;

    // Starts `clip` on the music channel, fading in over `fadeSeconds`. A track
    // already playing fades out over the same time first. Asking for the
    // track that is already playing (and not fading out) changes nothing.
    virtual void PlayMusic(std::string_view clip, float fadeSeconds = 0.0f, bool loop = true) = 0;
    virtual void StopMusic(float fadeSeconds = 0.0f) = 0;
    // True while a track is audible, including while it fades out.
    virtual bool IsMusicPlaying() const = 0;
    virtual std::string CurrentMusic() const = 0;   // empty when silent
    virtual float MusicPosition() const = 0;        // seconds into the current track

    // Starts or replaces the loop on a named ambience channel. The same clip
    // already looping there only takes the new volume.
    virtual void PlayLoop(std::string_view channel, std::string_view clip, float volume = 1.0f) = 0;
    virtual void StopLoop(std::string_view channel, float fadeSeconds = 0.0f) = 0;
    // Moves a playing loop's volume to `volume`, over `fadeSeconds` when > 0.
    virtual void SetLoopVolume(std::string_view channel, float volume, float fadeSeconds = 0.0f) = 0;
    virtual bool IsLoopPlaying(std::string_view channel) const = 0;
    virtual float LoopVolume(std::string_view channel) const = 0;  // 0 when not playing

    // Unknown group names are reported and return false.
    virtual bool SetMixerVolume(std::string_view group, float linear) = 0;
    virtual void SetMixerVolume(MixerGroup group, float linear) = 0;
    virtual float MixerVolume(MixerGroup group) const = 0;

    // Advances fades and the music position by real (unscaled) seconds.
    virtual void Update(float unscaledDelta) = 0;
};

}  // namespace engine
