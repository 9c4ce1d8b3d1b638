#include "engine/audio/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/NullAudioDevice.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
int ToMixVolume(float v) { return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own errors to stderr while SDL probes it: a machine without
// a sound card gets eight lines of them before we learn that sound is off,
// which we then say once ourselves (SDL's error carries ALSA's reason). SDL
// loads the library at run time; loading it first and never closing it keeps
// one copy in the process, so the quiet handler is the one SDL's copy uses.
void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&IgnoreAlsaMessage);
}

std::unique_ptr<AudioDevice> Silent(const std::string& why) {
    Log::Warning("[Audio] no sound device (" + why + "): the game plays silently");
    return std::make_unique<NullAudioDevice>();
}
}  // namespace

std::unique_ptr<AudioDevice> SdlMixerAudioDevice::Create() {
    if (const char* sw = std::getenv("BRINDLECOVE_AUDIO"); sw && std::strcmp(sw, "null") == 0)
        return Silent("BRINDLECOVE_AUDIO=null");
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Silent(SDL_GetError());
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent(std::string("audio driver '") + (driver ? driver : "none") + "'");
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // SDL's audio stays initialised: quitting it stops its device watcher,
        // which sleeps in tenths of a second, and the start would wait for it.
        return Silent(Mix_GetError());
    }
    int freq = 44100, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    Mix_AllocateChannels(kEffectChannels + 1 + kLoopChannels);
    Log::Info(std::string("[Audio] mixer open on '") + driver + "' at " + std::to_string(freq) + " Hz");
    return std::unique_ptr<AudioDevice>(new SdlMixerAudioDevice(freq, channels));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(int frequency, int channels)
    : frequency_(frequency), outChannels_(channels), musicChannel_(kEffectChannels) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_) Mix_FreeChunk(c->chunk);
    for (auto& c : retired_) Mix_FreeChunk(c->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioDevice::OnClipRegistered(const std::string& name, const AudioClip&) {
    // A re-registered clip keeps its old chunks alive until shutdown: a channel may still be reading them.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->first.compare(0, name.size() + 1, name + "#") == 0) {
            retired_.push_back(std::move(it->second));
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* SdlMixerAudioDevice::ChunkFor(const std::string& clip, const AudioClip& data, float pitch) {
    // Pitches are cached in steps of 1%, plenty for randomised click sounds.
    int step = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 3.0f) * 100.0f));
    std::string key = clip + "#" + std::to_string(step);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second->chunk;
    if (data.samples.empty() || data.sampleRate <= 0) return nullptr;
    double ratio = static_cast<double>(data.sampleRate) / frequency_ * (step / 100.0);
    auto frames = static_cast<std::size_t>(data.samples.size() / ratio);
    auto c = std::make_unique<Chunk>();
    c->pcm.resize(frames * outChannels_);
    for (std::size_t i = 0; i < frames; ++i) {
        double src = i * ratio;
        auto j = static_cast<std::size_t>(src);
        float f = static_cast<float>(src - j);
        float a = data.samples[std::min(j, data.samples.size() - 1)];
        float b = data.samples[std::min(j + 1, data.samples.size() - 1)];
        auto s = static_cast<std::int16_t>(std::clamp(a + (b - a) * f, -1.0f, 1.0f) * 32767.0f);
        for (int ch = 0; ch < outChannels_; ++ch) c->pcm[i * outChannels_ + ch] = s;
    }
    c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->pcm.data()),
                                 static_cast<Uint32>(c->pcm.size() * sizeof(std::int16_t)));
    if (!c->chunk) {
        Log::Error("[Audio] cannot prepare clip '" + clip + "': " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* out = c->chunk;
    chunks_.emplace(key, std::move(c));
    return out;
}

void SdlMixerAudioDevice::OnOneShot(VoiceId voice, const std::string& clip, const AudioClip& data, float volume,
                                    float pitch) {
    Mix_Chunk* chunk = ChunkFor(clip, data, pitch);
    if (!chunk) return;
    int ch = nextEffect_;
    nextEffect_ = (nextEffect_ + 1) % kEffectChannels;
    effectVolume_[ch] = volume;
    effectVoice_[ch] = voice;
    Mix_HaltChannel(ch);
    Mix_Volume(ch, ToMixVolume(volume * EffectiveEffectsVolume()));
    Mix_PlayChannel(ch, chunk, 0);
}

void SdlMixerAudioDevice::OnOneShotStop(VoiceId voice, const std::string&) {
    for (int ch = 0; ch < kEffectChannels; ++ch)
        if (effectVoice_[ch] == voice) {
            Mix_HaltChannel(ch);
            effectVoice_[ch] = 0;
        }
}

void SdlMixerAudioDevice::OnMusicStart(const std::string& clip, const AudioClip& data, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip, data, 1.0f);
    if (!chunk) return;
    Mix_HaltChannel(musicChannel_);
    Mix_Volume(musicChannel_, ToMixVolume(EffectiveMusicVolume()));
    Mix_PlayChannel(musicChannel_, chunk, loop ? -1 : 0);
    musicPlaying_ = true;
}

void SdlMixerAudioDevice::OnMusicStop(const std::string&) {
    Mix_HaltChannel(musicChannel_);
    musicPlaying_ = false;
}

int SdlMixerAudioDevice::FreeLoopChannel() const {
    for (int ch = musicChannel_ + 1; ch <= musicChannel_ + kLoopChannels; ++ch)
        if (std::none_of(loops_.begin(), loops_.end(), [ch](const Loop& l) { return l.mixChannel == ch; })) return ch;
    return -1;
}

void SdlMixerAudioDevice::OnLoopStart(const std::string& channel, const std::string& clip, const AudioClip& data,
                                      float) {
    Mix_Chunk* chunk = ChunkFor(clip, data, 1.0f);
    if (!chunk) return;
    bool crossFade = false;
    // A stop on the same channel just before this start is a clip change: fade the old one out under the new.
    for (Loop& l : loops_)
        if (l.stopPending && l.name == channel) {
            l.stopPending = false;
            l.name.clear();
            l.rampRate = -1.0f / kCrossFadeSeconds;
            crossFade = true;
        }
    int ch = FreeLoopChannel();
    if (ch < 0) {
        // Every loop channel busy: take the quietest one that is fading out.
        auto fading = std::find_if(loops_.begin(), loops_.end(), [](const Loop& l) { return l.name.empty(); });
        if (fading == loops_.end()) {
            Log::Warning("[Audio] too many ambience loops; '" + channel + "' not played");
            return;
        }
        ch = fading->mixChannel;
        Mix_HaltChannel(ch);
        loops_.erase(fading);
    }
    Loop l;
    l.mixChannel = ch;
    l.name = channel;
    l.ramp = crossFade ? 0.0f : 1.0f;
    l.rampRate = crossFade ? 1.0f / kCrossFadeSeconds : 0.0f;
    loops_.push_back(l);
    Mix_Volume(ch, 0);
    Mix_PlayChannel(ch, chunk, -1);
}

void SdlMixerAudioDevice::OnLoopStop(const std::string& channel, const std::string&) {
    for (Loop& l : loops_)
        if (l.name == channel && !l.stopPending) l.stopPending = true;
}

void SdlMixerAudioDevice::OnVolumesChanged() {
    // Stops not followed by a start on the same channel are real stops.
    std::erase_if(loops_, [](const Loop& l) {
        if (l.stopPending) Mix_HaltChannel(l.mixChannel);
        return l.stopPending;
    });
    ApplyVolumes();
}

void SdlMixerAudioDevice::ApplyVolumes() {
    if (musicPlaying_) Mix_Volume(musicChannel_, ToMixVolume(EffectiveMusicVolume()));
    for (int ch = 0; ch < kEffectChannels; ++ch)
        if (Mix_Playing(ch)) Mix_Volume(ch, ToMixVolume(effectVolume_[ch] * EffectiveEffectsVolume()));
    for (const Loop& l : loops_) {
        float v = l.name.empty() ? EffectiveEffectsVolume() : EffectiveLoopVolume(l.name);
        Mix_Volume(l.mixChannel, ToMixVolume(v * l.ramp));
    }
}

void SdlMixerAudioDevice::Update(float dt) {
    AudioDeviceBase::Update(dt);
    if (!std::isfinite(dt) || dt <= 0) return;
    bool ramping = false;
    for (Loop& l : loops_) {
        if (l.rampRate == 0) continue;
        l.ramp = std::clamp(l.ramp + l.rampRate * dt, 0.0f, 1.0f);
        if (l.ramp >= 1.0f && l.rampRate > 0) l.rampRate = 0;
        ramping = true;
    }
    std::erase_if(loops_, [](const Loop& l) {
        bool done = l.name.empty() && l.ramp <= 0.0f;
        if (done) Mix_HaltChannel(l.mixChannel);
        return done;
    });
    if (ramping) ApplyVolumes();
    if (musicPlaying_ && !IsMusicPlaying()) OnMusicStop({});
}

}  // namespace engine
