#pragma once
// The game's only audio service: short effects by string id, a music playlist
// that keeps going, one looping ambience per fishing zone with a cross-fade,
// and the three user volumes in the preferences store.
//
// Every copy takes its configuration (sound list, playlist, the synthesis
// recipes behind them, each rendered when first played) from the content
// record "Sounds", so the copy created on first use sounds the same as one a
// scene places: a game whose first sound is asked for before any scene
// object exists is never left silent.
//
// On our audio device each source of the effect pool holds the one-shot voice
// it last started (a looping effect plays on a loop channel named after its
// source), so reusing a busy source cuts its sound; the music source is the
// device's music channel whose group volume carries the music volume, and the
// ambience source is the loop channel "AmbianceSource". There is no dB mixer:
// the device's groups already carry the user volumes.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/object/SingleInstance.h"

class ZoneData;

struct SoundAudioClip {
    std::string soundID;
    std::string audioClip;  // registered clip name; empty: no audio
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

class SoundManager : public engine::SingleInstance<SoundManager> {
public:
    static constexpr const char* ContentPath = "Sounds";
    static constexpr const char* AmbianceChannel = "AmbianceSource";
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* AmbienceVolumeKey = "AmbienceVolume";
    static constexpr const char* SfxVolumeKey = "SFXVolume";

    // Never null: finds the live manager or creates "SoundManager_Instance".
    static SoundManager* Instance();

    static void PlaySound(const std::string& soundID);
    static void PlaySound(const std::string& soundID, float volume);
    static void PlaySound(const std::string& soundID, float volume, float pitch);
    static void PlaySoundOneShot(const std::string& soundID);
    static void PlayBiomassPickup();
    // Null fades the ambience out.
    static void SetZoneAudio(const ZoneData* zone);

    void StopAmbiance();
    void SkipToNextSong();
    void SaveSettings();

    // Configuration (from content at creation).
    std::vector<SoundAudioClip> soundClips;
    std::vector<std::string> musicPlaylist;
    int sfxPoolSize = 15;
    float zoneCrossFadeDuration = 2.0f;
    std::string biomassCollectionSoundID = "biomass_pickup";
    float comboPitchStep = 0.05f;
    float maxComboPitch = 2.0f;
    float comboVolumeStep = 0.02f;
    float maxComboVolume = 1.0f;
    float comboResetTime = 0.75f;
    int maxComboCountForScaling = 10;

    // The user volumes, read and written directly by the settings screens.
    float globalMusicVolume = 0.4f;
    float globalAmbianceVolume = 0.5f;
    float globalSfxVolume = 1.0f;

    struct EffectSource {
        std::string name;  // "SFXSource_<i>"
        std::string clip;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        engine::VoiceId voice = 0;  // the one-shot it last started
        bool IsPlaying() const;
    };
    // One of the two long-lived sources as the device plays it.
    struct AudioSourceState {
        std::string name;  // "MusicSource" or "AmbianceSource"
        std::string clip;  // the clip it holds; the ambience keeps its last one while silent
        bool isPlaying = false;
        bool loop = false;
        float volume = 0.0f;  // the source's own volume, before the device's groups
    };
    AudioSourceState GetMusicSource() const;
    AudioSourceState GetAmbianceSource() const;
    const std::vector<EffectSource>& EffectPool() const { return effectPool_; }
    int NextPoolIndex() const { return nextPoolIndex_; }
    bool HasEntry(const std::string& soundID) const;
    // Whether content has a recipe for the clip (rendered when first played).
    bool HasClipRecipe(const std::string& clip) const;

    float AmbianceFadeMultiplier() const { return ambianceFade_; }
    float ZoneAmbientVolume() const { return zoneAmbientVolume_; }
    const std::string& AmbianceClip() const { return ambianceClip_; }
    const std::string& CurrentMusicClip() const { return currentMusicClip_; }
    int ComboCounter() const { return comboCounter_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void LoadConfiguration();
    bool EnsureClip(const std::string& clip);
    void BuildLookup();
    // The accepted entry for `soundID`, or null.
    const SoundAudioClip* FindEntry(const std::string& soundID) const;
    void LoadSettings();
    void ApplyVolumes();
    void PlaySoundInternal(const std::string& soundID, const float* pitchOverride, const float* volumeOverride,
                           bool forceNoLoop);
    EffectSource& TakeEffectSource();
    void StartOn(EffectSource& source, const std::string& clip, float volume, float pitch, bool loop);
    void FadeToClip(const std::string& clip);
    engine::Routine CrossFade(std::string clip);

    std::map<std::string, nlohmann::json> recipes_;
    int sampleRate_ = 22050;
    std::vector<EffectSource> effectPool_;
    int nextPoolIndex_ = 0;
    std::vector<SoundAudioClip> lookup_;  // accepted entries, first of each id
    engine::RoutineHandle ambianceFadeRoutine_;
    float ambianceFade_ = 0.0f;
    float musicFade_ = 1.0f;
    float zoneAmbientVolume_ = 1.0f;
    std::string ambianceClip_;
    int comboCounter_ = 0;
    double lastComboTime_ = -1.0e9;
    float basePickupPitch_ = 1.0f;
    float basePickupVolume_ = 1.0f;
    std::string currentMusicClip_;
};
