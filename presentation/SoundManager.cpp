/*
 * Turns sound ids, zone data and a playlist into calls on the engine's audio device. Waking reads
 * recipes and entries from content, builds the effect pool and the lookup from them, then loads
 * the user volumes; the order matters because later steps read what earlier ones filled in.
 * Effects, music and ambience all pass through EnsureClip, which hands a clip to the device before
 * it is played. Update reapplies the volumes on each frame, so a fade factor or a public volume
 * field only has to be written to take effect.
 */
#include "presentation/SoundManager.h"

#include <algorithm>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/ZoneData.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/math/Vec2.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "presentation/SoundClipCache.h"
#include "presentation/SoundSynth.h"

namespace {
constexpr const char* kFile = "Sounds.json";

engine::AudioDevice& Device() { return engine::Engine::Instance().Audio(); }

// Rendered clips kept between starts; none without a cache folder.
std::string DiskCacheFolder() {
    const std::string& cache = engine::Engine::Instance().CacheDir();
    return cache.empty() ? std::string() : cache + "/sounds";
}

using engine::Clamp01;
}  // namespace

// A looping source counts as busy for as long as it holds its loop, without asking the device, so
// it is taken again only when TakeEffectSource finds no free source and its turn comes.
bool SoundManager::EffectSource::IsPlaying() const {
    if (clip.empty()) return false;
    return loop || Device().IsOneShotPlaying(voice);
}

// The loop flag is false because a track plays once; Update notices the silence and picks the next
// one.
SoundManager::AudioSourceState SoundManager::GetMusicSource() const {
    auto& device = Device();
    return {"MusicSource", device.CurrentMusic(), device.IsMusicPlaying(), false,
            Clamp01(musicFade_ * globalMusicVolume)};
}

SoundManager::AudioSourceState SoundManager::GetAmbianceSource() const {
    auto& device = Device();
    return {AmbianceChannel, ambianceClip_, device.IsLoopPlaying(AmbianceChannel), true,
            device.LoopVolume(AmbianceChannel)};
}

SoundManager* SoundManager::Instance() { return GetOrCreate("SoundManager_Instance"); }

void SoundManager::Awake() {
    // A copy whose claim fails stops here, with no pool, lookup or stored volumes.
    if (!ClaimInstance(/*persistent=*/true)) return;
    LoadConfiguration();
    effectPool_.clear();
    // The pool must never be empty: TakeEffectSource indexes it and takes a remainder by its size.
    for (int i = 0; i < std::max(1, sfxPoolSize); ++i) {
        EffectSource source;
        // The name doubles as the device's loop channel for this source, so it has to be unique
        // within the pool.
        source.name = "SFXSource_" + std::to_string(i);
        effectPool_.push_back(std::move(source));
    }
    ambianceFade_ = 0.0f;
    musicFade_ = 1.0f;
    BuildLookup();
    LoadSettings();
    if (Device().Audible()) SoundClipCache::Prerender(recipes_, sampleRate_, DiskCacheFolder());
}

void SoundManager::LoadConfiguration() {
    auto& content = engine::Engine::Instance().Content();
    if (!content.Exists(ContentPath)) {
        engine::Log::Warning("[SoundManager] No content 'Sounds': the game plays no sound.");
        return;
    }
    auto record = content.Load(ContentPath);
    if (!record) return;
    if (!record->is_object()) {
        engine::Log::Error("[Content] Sounds.json: must be an object with clips, soundClips and musicPlaylist");
        return;
    }
    engine::RecordReader r(*record, kFile, "sounds");
    int rate = r.Int("sampleRate", 22050);
    // A rate outside the range is reported and replaced, so the rest of the record still loads.
    if (rate < 8000 || rate > 96000) {
        r.Error("sampleRate", "must be between 8000 and 96000");
        rate = 22050;
    }
    // Passing the current value as the default keeps the header's setting when the key is absent.
    sfxPoolSize = std::max(1, r.Int("sfxPoolSize", sfxPoolSize));
    zoneCrossFadeDuration = std::max(0.0f, r.Float("zoneCrossFadeDuration", zoneCrossFadeDuration));
    biomassCollectionSoundID = r.String("biomassCollectionSoundID", biomassCollectionSoundID);

    sampleRate_ = rate;
    // The conditional yields a temporary copy of the object, and binding it to the const reference
    // keeps it alive until the function ends. The recipes must be stored before the entries and
    // the playlist, which are checked against them.
    const nlohmann::json& clips = record->contains("clips") ? (*record)["clips"] : nlohmann::json::object();
    if (!clips.is_object()) r.Error("clips", "must be an object of clip name -> recipe");
    if (clips.is_object())
        for (const auto& [name, recipe] : clips.items()) recipes_[name] = recipe;

    for (engine::RecordReader entry : r.Objects("soundClips", engine::RecordReader::Optional)) {
        SoundAudioClip clip;
        clip.soundID = entry.String("soundID", "");
        clip.audioClip = entry.String("clip", "");
        clip.volume = entry.Float("volume", 1.0f);
        clip.pitch = entry.Float("pitch", 1.0f);
        clip.loop = entry.Bool("loop", false);
        // An entry that names an unknown clip is reported but still kept in soundClips;
        // BuildLookup is what leaves it out.
        if (!clip.audioClip.empty() && !HasClipRecipe(clip.audioClip))
            entry.Error("clip", "names no clip of 'clips': '" + clip.audioClip + "'");
        soundClips.push_back(std::move(clip));
    }
    for (const std::string& track : r.StringArray("musicPlaylist", engine::RecordReader::Optional)) {
        if (HasClipRecipe(track))
            musicPlaylist.push_back(track);
        else
            r.Error("musicPlaylist", "names no clip of 'clips': '" + track + "'");
    }
}

bool SoundManager::HasClipRecipe(const std::string& clip) const { return recipes_.count(clip) > 0; }

// A clip reaches the device when first played. With a real device every
// recipe was queued for the worker threads at start-up, so this rarely waits;
// a device that only records what plays gets the clip's length and no samples.
bool SoundManager::EnsureClip(const std::string& clip) {
    auto& device = Device();
    if (device.HasClip(clip)) return true;
    auto it = recipes_.find(clip);
    if (it == recipes_.end()) return false;
    if (!device.Audible()) {
        // LengthSeconds rounds up to whole samples as Render does, so a silent device sees the
        // same length as a real one.
        double seconds = SoundSynth::LengthSeconds(it->second, sampleRate_);
        return seconds > 0.0 && device.RegisterClipLength(clip, static_cast<float>(seconds));
    }
    const std::vector<float>& samples = SoundClipCache::Get(clip, it->second, sampleRate_, DiskCacheFolder());
    return !samples.empty() && device.RegisterClip(clip, samples, sampleRate_);
}

// HasEntry searches the list while it is being filled, so the first usable entry of an id wins:
// with two entries "click", the second is skipped. The pickup's base volume and pitch come from
// its accepted entry and otherwise stay at 1.
void SoundManager::BuildLookup() {
    lookup_.clear();
    for (const SoundAudioClip& entry : soundClips) {
        if (entry.soundID.empty() || entry.audioClip.empty() || !HasClipRecipe(entry.audioClip)) continue;
        if (HasEntry(entry.soundID)) continue;
        lookup_.push_back(entry);
        if (entry.soundID == biomassCollectionSoundID) {
            basePickupVolume_ = entry.volume;
            basePickupPitch_ = entry.pitch;
        }
    }
}

// The pointer leads into lookup_ and is valid only until BuildLookup runs again.
const SoundAudioClip* SoundManager::FindEntry(const std::string& soundID) const {
    auto it = std::find_if(lookup_.begin(), lookup_.end(), [&](const SoundAudioClip& e) { return e.soundID == soundID; });
    return it == lookup_.end() ? nullptr : &*it;
}

bool SoundManager::HasEntry(const std::string& soundID) const { return FindEntry(soundID) != nullptr; }

void SoundManager::LoadSettings() {
    // A missing music key marks a first start. The defaults given here, not those in the header,
    // then become the stored volumes.
    bool hadMusicVolume = engine::Prefs::HasKey(MusicVolumeKey);
    globalMusicVolume = engine::Prefs::GetFloat(MusicVolumeKey, 0.15f);
    globalAmbianceVolume = engine::Prefs::GetFloat(AmbienceVolumeKey, 0.4f);
    globalSfxVolume = engine::Prefs::GetFloat(SfxVolumeKey, 0.33f);
    if (!hadMusicVolume) SaveSettings();
    ApplyVolumes();
}

void SoundManager::SaveSettings() {
    engine::Prefs::SetFloat(MusicVolumeKey, globalMusicVolume);
    engine::Prefs::SetFloat(AmbienceVolumeKey, globalAmbianceVolume);
    engine::Prefs::SetFloat(SfxVolumeKey, globalSfxVolume);
    engine::Prefs::Save();
}

void SoundManager::ApplyVolumes() {
    auto& device = Device();
    // Music is scaled through its mixer group, ambience through its own loop. Zone 0.8, fade 0.5
    // and user volume 0.4 give a loop volume of 0.16.
    device.SetMixerVolume(engine::MixerGroup::Music, Clamp01(musicFade_ * globalMusicVolume));
    if (device.IsLoopPlaying(AmbianceChannel))
        device.SetLoopVolume(AmbianceChannel, Clamp01(zoneAmbientVolume_ * ambianceFade_ * globalAmbianceVolume));
}

void SoundManager::Start() { SkipToNextSong(); }

void SoundManager::Update() {
    ApplyVolumes();
    // The strict comparison matches the "<=" in PlayBiomassPickup: a gap of exactly comboResetTime
    // still continues the combo.
    if (comboCounter_ > 0 && engine::Time::TimeSinceStart() - lastComboTime_ > comboResetTime) comboCounter_ = 0;
    if (!Device().IsMusicPlaying() && !musicPlaylist.empty()) SkipToNextSong();
}

// --- effects -------------------------------------------------------------

void SoundManager::PlaySound(const std::string& soundID) { Instance()->PlaySoundInternal(soundID, nullptr, nullptr, false); }

void SoundManager::PlaySound(const std::string& soundID, float volume) {
    Instance()->PlaySoundInternal(soundID, nullptr, &volume, false);
}

// PlaySoundInternal takes the pitch before the volume, the reverse of this signature.
void SoundManager::PlaySound(const std::string& soundID, float volume, float pitch) {
    Instance()->PlaySoundInternal(soundID, &pitch, &volume, false);
}

void SoundManager::PlaySoundOneShot(const std::string& soundID) {
    Instance()->PlaySoundInternal(soundID, nullptr, nullptr, true);
}

// A null override means the entry's own value. A given volume replaces the entry's but is still
// scaled by the user volume: 0.5 at a setting of 0.33 plays at 0.165. An unknown id or an unusable
// clip is silently ignored.
void SoundManager::PlaySoundInternal(const std::string& soundID, const float* pitchOverride,
                                     const float* volumeOverride, bool forceNoLoop) {
    const SoundAudioClip* entry = FindEntry(soundID);
    if (!entry || !EnsureClip(entry->audioClip)) return;
    float volume = (volumeOverride ? *volumeOverride : entry->volume) * globalSfxVolume;
    float pitch = pitchOverride ? *pitchOverride : entry->pitch;
    StartOn(TakeEffectSource(), entry->audioClip, volume, pitch, entry->loop && !forceNoLoop);
}

// Prefers the first idle source. With all of them busy it takes them in rotation, so with 15
// sources index 14 is followed by 0, and StartOn cuts whatever the chosen one was playing.
SoundManager::EffectSource& SoundManager::TakeEffectSource() {
    for (EffectSource& s : effectPool_)
        if (!s.IsPlaying()) return s;
    EffectSource& s = effectPool_[static_cast<std::size_t>(nextPoolIndex_)];
    nextPoolIndex_ = (nextPoolIndex_ + 1) % static_cast<int>(effectPool_.size());
    return s;
}

void SoundManager::StartOn(EffectSource& source, const std::string& clip, float volume, float pitch, bool loop) {
    auto& device = Device();
    // A reused source cuts what it was playing.
    if (source.loop) device.StopLoop(source.name);
    // Both stops need the source's old loop flag and voice, so they come before the fields are
    // overwritten. A source that goes on to loop keeps voice 0.
    device.StopOneShot(source.voice);
    source.voice = 0;
    source.clip = clip;
    source.volume = volume;
    source.pitch = pitch;
    source.loop = loop;
    if (loop) {
        device.PlayLoop(source.name, clip, Clamp01(volume));
        return;
    }
    source.voice = device.PlayOneShot(clip, Clamp01(volume), pitch);
}

void SoundManager::PlayBiomassPickup() {
    SoundManager* self = Instance();
    if (self->biomassCollectionSoundID.empty()) return;
    const SoundAudioClip* entry = self->FindEntry(self->biomassCollectionSoundID);
    if (!entry || !self->EnsureClip(entry->audioClip)) return;
    EffectSource& source = self->TakeEffectSource();
    double now = engine::Time::TimeSinceStart();
    // The initial lastComboTime_ lies so far back that the first pickup starts at 1.
    self->comboCounter_ = now - self->lastComboTime_ <= self->comboResetTime ? self->comboCounter_ + 1 : 1;
    self->lastComboTime_ = now;
    // The counter may grow past the cap, but the steps do not. From a base pitch of 1, the third
    // quick pickup has c = 2 and pitch 1.1; from the tenth on, c stays 9 and the pitch 1.45.
    int c = std::min(self->comboCounter_, self->maxComboCountForScaling) - 1;
    float volume = std::min(Clamp01(self->basePickupVolume_ + self->comboVolumeStep * static_cast<float>(c)),
                            self->maxComboVolume) *
                   self->globalSfxVolume;
    float pitch = std::min(self->basePickupPitch_ + self->comboPitchStep * static_cast<float>(c), self->maxComboPitch);
    self->StartOn(source, entry->audioClip, volume, pitch, false);
}

// --- music ---------------------------------------------------------------

void SoundManager::SkipToNextSong() {
    if (musicPlaylist.empty()) return;
    auto& random = engine::Engine::Instance().Random();
    int count = static_cast<int>(musicPlaylist.size());
    int pick = random.Range(0, count);
    // Draws again just once, so an immediate repeat becomes rarer but remains possible.
    if (count > 1 && musicPlaylist[static_cast<std::size_t>(pick)] == currentMusicClip_) pick = random.Range(0, count);
    currentMusicClip_ = musicPlaylist[static_cast<std::size_t>(pick)];
    musicFade_ = 1.0f;
    if (!EnsureClip(currentMusicClip_)) return;
    auto& device = Device();
    device.SetMixerVolume(engine::MixerGroup::Music, Clamp01(globalMusicVolume));
    // The device keeps a track that is already playing; a track that follows
    // itself has ended, so it starts again from the top.
    device.PlayMusic(currentMusicClip_, 0.0f, /*loop=*/false);
}

// --- ambience ------------------------------------------------------------

void SoundManager::SetZoneAudio(const ZoneData* zone) {
    SoundManager* self = Instance();
    if (!zone) {
        self->FadeToClip({});
        return;
    }
    // Stored before FadeToClip, which may return early: two zones sharing a clip then differ only
    // in this factor, without a new fade.
    self->zoneAmbientVolume_ = zone->ambientVolume;
    self->FadeToClip(zone->ambientSound);
}

void SoundManager::StopAmbiance() { FadeToClip({}); }

void SoundManager::FadeToClip(const std::string& clip) {
    if (!clip.empty() && clip == ambianceClip_ && Device().IsLoopPlaying(AmbianceChannel)) return;
    // Two fades running together would both write ambianceFade_, so the old one is stopped first.
    StopRoutine(ambianceFadeRoutine_);
    ambianceFadeRoutine_ = StartRoutine(CrossFade(clip));
}

// Runs on game time, so a paused game holds a fade where it is.
engine::Routine SoundManager::CrossFade(std::string clip) {
    // The clip name is taken by value because the routine outlives the call, and FadeToClip may
    // have been given a temporary.
    auto& device = Device();
    // A duration of 2 seconds gives one second out and one in. At 0 neither loop runs, so nothing
    // is divided by zero.
    float half = zoneCrossFadeDuration * 0.5f;
    // An ambience at 0.01 or quieter is stopped at once instead of being faded out.
    float startLevel = device.LoopVolume(AmbianceChannel) > 0.01f ? 1.0f : 0.0f;
    float timer = 0.0f;
    if (device.IsLoopPlaying(AmbianceChannel) && startLevel > 0.0f) {
        while (timer < half) {
            timer += engine::Time::DeltaTime();
            ambianceFade_ = startLevel * (1.0f - Clamp01(timer / half));
            ApplyVolumes();
            co_await engine::NextFrame();
        }
    }
    ambianceFade_ = 0.0f;
    device.StopLoop(AmbianceChannel);
    if (clip.empty()) co_return;
    ambianceClip_ = clip;
    if (!EnsureClip(clip)) {
        engine::Log::Warning("[SoundManager] No ambience clip '" + clip + "'.");
        co_return;
    }
    // Starts silent; ApplyVolumes then raises it along with the fade.
    device.PlayLoop(AmbianceChannel, clip, 0.0f);
    timer = 0.0f;
    while (timer < half) {
        timer += engine::Time::DeltaTime();
        ambianceFade_ = Clamp01(timer / half);
        ApplyVolumes();
        co_await engine::NextFrame();
    }
    // Ends on exactly full level, also when a zero duration skipped the loop above.
    ambianceFade_ = 1.0f;
    ApplyVolumes();
}
