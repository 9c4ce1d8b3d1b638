#pragma once
// Plays nothing and remembers what would have played, in order. Music state,
// loops, volumes and fades behave exactly as on a real device, so tests can
// assert on both the history and the state.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDeviceBase.h"

namespace engine {

enum class PlayKind { OneShot, OneShotStop, MusicStart, MusicStop, LoopStart, LoopStop };

struct PlayRecord {
    PlayKind kind = PlayKind::OneShot;
    std::string clip;
    float volume = 1.0f;  // the channel volume asked for, before the mixer
    float pitch = 1.0f;
    std::string channel;  // loops only
    bool loop = false;    // music only
};

class NullAudioDevice final : public AudioDeviceBase {
public:
    bool Audible() const override { return false; }
    const std::vector<PlayRecord>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }
    // How many records of `kind` name `clip`.
    std::size_t Count(PlayKind kind, std::string_view clip) const;

protected:
    void OnOneShot(VoiceId voice, const std::string& clip, const AudioClip& data, float volume, float pitch) override;
    void OnOneShotStop(VoiceId voice, const std::string& clip) override;
    void OnMusicStart(const std::string& clip, const AudioClip& data, bool loop) override;
    void OnMusicStop(const std::string& clip) override;
    void OnLoopStart(const std::string& channel, const std::string& clip, const AudioClip& data,
                     float volume) override;
    void OnLoopStop(const std::string& channel, const std::string& clip) override;

private:
    std::vector<PlayRecord> history_;
};

}  // namespace engine
