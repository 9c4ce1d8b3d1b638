/*
 * Forwards calls to whichever device the current engine owns, looked up anew each time. It holds
 * no state of its own, so after one engine replaces another the same calls reach the new device.
 */
#pragma once
// Static access to the current engine's audio device, for game code:
// Audio::PlayOneShot("WoodUI_Change"), Audio::PlayMusic("Theme", 1.0f).
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Audio {
public:
    // An Engine must exist before this or a forwarder below is called, since there is no fallback
    // device.
    static AudioDevice& Device();

    static bool HasClip(std::string_view clip) { return Device().HasClip(clip); }
    // The voice id is dropped here; code that wants to cut the sound early calls PlayOneShot on
    // Device() and keeps the id.
    static void PlayOneShot(std::string_view clip, float volume = 1.0f, float pitch = 1.0f) {
        Device().PlayOneShot(clip, volume, pitch);
    }
    static void PlayMusic(std::string_view clip, float fadeSeconds = 0.0f, bool loop = true) {
        Device().PlayMusic(clip, fadeSeconds, loop);
    }
    static void StopMusic(float fadeSeconds = 0.0f) { Device().StopMusic(fadeSeconds); }
    static bool IsMusicPlaying() { return Device().IsMusicPlaying(); }
    static void PlayLoop(std::string_view channel, std::string_view clip, float volume = 1.0f) {
        Device().PlayLoop(channel, clip, volume);
    }
    static void StopLoop(std::string_view channel, float fadeSeconds = 0.0f) { Device().StopLoop(channel, fadeSeconds); }
    static void SetLoopVolume(std::string_view channel, float volume, float fadeSeconds = 0.0f) {
        Device().SetLoopVolume(channel, volume, fadeSeconds);
    }
    static bool SetMixerVolume(std::string_view group, float linear) { return Device().SetMixerVolume(group, linear); }
    static float MixerVolume(MixerGroup group) { return Device().MixerVolume(group); }
};

}  // namespace engine
