/*
 * Appends one record to a shared history for each playback hook overridden here, and Count then
 * searches that list; volume changes and fade steps leave no record, as OnVolumesChanged keeps its
 * empty base version.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine {

std::size_t NullAudioDevice::Count(PlayKind kind, std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(history_.begin(), history_.end(), [&](const PlayRecord& r) {
        return r.kind == kind && r.clip == clip;
    }));
}

void NullAudioDevice::OnOneShot(VoiceId, const std::string& clip, const AudioClip&, float volume, float pitch) {
    history_.push_back({PlayKind::OneShot, clip, volume, pitch, {}, false});
}

void NullAudioDevice::OnOneShotStop(VoiceId, const std::string& clip) {
    // The hook receives no volume or pitch, so a stop is stored with volume 0 and the neutral
    // pitch 1.
    history_.push_back({PlayKind::OneShotStop, clip, 0.0f, 1.0f, {}, false});
}

void NullAudioDevice::OnMusicStart(const std::string& clip, const AudioClip&, bool loop) {
    // Volume 1 is a constant, not the fade level, which the hook is not given; MusicFade reports
    // that.
    history_.push_back({PlayKind::MusicStart, clip, 1.0f, 1.0f, {}, loop});
}

void NullAudioDevice::OnMusicStop(const std::string& clip) {
    history_.push_back({PlayKind::MusicStop, clip, 0.0f, 1.0f, {}, false});
}

void NullAudioDevice::OnLoopStart(const std::string& channel, const std::string& clip, const AudioClip&,
                                  float volume) {
    history_.push_back({PlayKind::LoopStart, clip, volume, 1.0f, channel, true});
}

void NullAudioDevice::OnLoopStop(const std::string& channel, const std::string& clip) {
    history_.push_back({PlayKind::LoopStop, clip, 0.0f, 1.0f, channel, true});
}

}  // namespace engine
