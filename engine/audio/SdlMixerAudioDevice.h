#pragma once
// Sound through SDL2_mixer. Clips arrive as synthesised mono samples and are
// converted once to the device's format (and again per pitch, cached). One-shot
// effects take the pool's channels in turn, so a burst of clicks cuts the
// oldest rather than dropping the newest; the music has its own channel whose
// volume follows the shared fade bookkeeping; each ambience loop has a channel,
// and replacing a loop's clip cross-fades the two.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDeviceBase.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioDevice final : public AudioDeviceBase {
public:
    static constexpr int kEffectChannels = 16;
    static constexpr int kLoopChannels = 8;
    static constexpr float kCrossFadeSeconds = 0.8f;

    // The mixer device, or the null device with one warning when there is no
    // sound device: SDL cannot open audio, SDL_AUDIODRIVER is "dummy", or
    // BRINDLECOVE_AUDIO is "null".
    static std::unique_ptr<AudioDevice> Create();
    ~SdlMixerAudioDevice() override;

    void Update(float unscaledDelta) override;

protected:
    void OnClipRegistered(const std::string& name, const AudioClip& clip) override;
    void OnOneShot(VoiceId voice, const std::string& clip, const AudioClip& data, float volume, float pitch) override;
    void OnOneShotStop(VoiceId voice, const std::string& clip) override;
    void OnMusicStart(const std::string& clip, const AudioClip& data, bool loop) override;
    void OnMusicStop(const std::string& clip) override;
    void OnLoopStart(const std::string& channel, const std::string& clip, const AudioClip& data,
                     float volume) override;
    void OnLoopStop(const std::string& channel, const std::string& clip) override;
    void OnVolumesChanged() override;

private:
    SdlMixerAudioDevice(int frequency, int channels);

    struct Chunk {
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    // The clip at `pitch` in the device's format, made on first use.
    Mix_Chunk* ChunkFor(const std::string& clip, const AudioClip& data, float pitch);
    int FreeLoopChannel() const;
    void ApplyVolumes();

    int frequency_;
    int outChannels_;
    std::map<std::string, std::unique_ptr<Chunk>> chunks_;   // "name#pitch"
    std::vector<std::unique_ptr<Chunk>> retired_;            // replaced clips that may still be playing
    int nextEffect_ = 0;
    float effectVolume_[kEffectChannels] = {};
    VoiceId effectVoice_[kEffectChannels] = {};  // the one-shot each effect channel last started
    int musicChannel_;
    bool musicPlaying_ = false;

    struct Loop {
        int mixChannel = -1;
        std::string name;    // the ambience channel's name; empty once it is fading out
        float ramp = 1.0f;   // cross-fade gain
        float rampRate = 0;  // per second, signed
        bool stopPending = false;
    };
    std::vector<Loop> loops_;
};

}  // namespace engine
