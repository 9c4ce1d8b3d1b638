/*
 * Drives the sound manager in a headless engine and judges it by what reaches the recording audio
 * device. The static entry points create the manager on first use, and it turns each call into
 * one-shots, music tracks or an ambience loop, which the device keeps in a history. Frames have to
 * be stepped for music to start, for fades to move and for volume changes to reach the mixer. The
 * volumes live in the preferences, so some tests restart the engine to see what was really stored.
 */
#include "presentation/SoundManager.h"

#include <gtest/gtest.h>

#include "core/ZoneData.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::PlayKind;

// Starts without a sound manager, so a test can prepare preferences before the first call creates
// one.
class SoundManagerTest : public SceneFixture {
protected:
    // The cast relies on the fixture running with the recording device, and another device behind
    // Audio() would make it invalid.
    engine::NullAudioDevice& Device() { return static_cast<engine::NullAudioDevice&>(E().Audio()); }

    // Picks one kind of event out of the history, in the order it happened. The records are
    // copies, so later plays do not change a list already taken. The const_cast is there because
    // Device() is not const.
    std::vector<engine::PlayRecord> Records(PlayKind kind) const {
        std::vector<engine::PlayRecord> out;
        for (const auto& r : const_cast<SoundManagerTest*>(this)->Device().History())
            if (r.kind == kind) out.push_back(r);
        return out;
    }

    // Returned by value and kept in a local by each test, because SetZoneAudio takes a pointer and
    // the zone has to outlive the call.
    static ZoneData Zone(const std::string& clip, float volume) {
        ZoneData zone;
        zone.zoneName = "Zone of " + clip;
        zone.ambientSound = clip;
        zone.ambientVolume = volume;
        return zone;
    }
};

TEST_F(SoundManagerTest, CreatedOnFirstUseIsPersistentConfiguredAndSingle) {
    // The base class's lookup only looks, while SoundManager::Instance() also creates. Asking the
    // latter here would make the check meaningless.
    ASSERT_EQ(engine::SingleInstance<SoundManager>::Instance(), nullptr);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject()->Name(), "SoundManager_Instance");
    EXPECT_EQ(SoundManager::Instance(), sound);

    // The copy made on first use takes its entries from content, so it is not mute.
    SoundManager::PlaySound("Click");
    EXPECT_EQ(Records(PlayKind::OneShot).size(), 1u);

    engine::GameObject* other = engine::World::Instance().CreateObject("SceneSoundManager");
    other->AddComponent<SoundManager>();
    // A second manager, as a scene might bring along, removes its whole object and leaves the
    // first in charge.
    EXPECT_FALSE(other->IsAlive());
    EXPECT_EQ(SoundManager::Instance(), sound);

    LoadScene("MenuScene");
    // The same pointer after a scene change shows that the manager's object outlived the old
    // scene.
    EXPECT_EQ(SoundManager::Instance(), sound);
}

// Headless, nothing is ever heard: the recording device learns each clip's
// length from its recipe, so plays, music and busy effect sources keep their
// timing, and no sample is synthesised.
TEST_F(SoundManagerTest, TheRecordingDeviceGetsRecipeLengthsAndNoSamples) {
    SoundManager* sound = SoundManager::Instance();
    SoundManager::PlaySound("Click");  // "click_soft", 0.06 s
    Step();                           // the first frame starts the music
    const engine::AudioClip* click = Device().FindClip("click_soft");
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->samples.empty());
    // The length is a whole number of samples, so it may be off by up to one sample at 22050 a
    // second.
    EXPECT_NEAR(click->LengthSeconds(), 0.06f, 1.0f / 22050.0f);
    // The click was the first effect, so it sits in slot 0. It must count as busy for its 0.06 s
    // although there are no samples to play, and be free again after 0.1 s.
    EXPECT_TRUE(sound->EffectPool()[0].IsPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(sound->EffectPool()[0].IsPlaying());

    const engine::AudioClip* track = Device().FindClip(sound->CurrentMusicClip());
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->samples.empty());
    EXPECT_GT(track->LengthSeconds(), 20.0f);
}

TEST_F(SoundManagerTest, IdsWithoutEntriesPlayNothingAndSayNothing) {
    SoundManager::Instance();
    // Clears whatever the creation of the manager logged, so the counts below belong to these
    // calls alone.
    log.Clear();
    SoundManager::PlaySound("NoSuchSound");
    // Goes through the overload with a volume using an empty id. The calls around it cover the id
    // alone, volume with pitch, and the one-shot entry.
    SoundManager::PlaySound("", 1.0f);
    SoundManager::PlaySound("no_such", 1.0f, 1.5f);
    SoundManager::PlaySoundOneShot("NoSuchSound");
    EXPECT_TRUE(Records(PlayKind::OneShot).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SoundManagerTest, EffectVolumesAreTheEntryOrOverrideTimesTheEffectsVolume) {
    SoundManager* sound = SoundManager::Instance();
    // The sums below depend on this default, so the test stops here if it differs.
    ASSERT_FLOAT_EQ(sound->globalSfxVolume, 0.33f);
    SoundManager::PlaySound("Click");                 // entry volume 0.8, pitch 1
    SoundManager::PlaySound("Click", 0.5f);           // volume replaced
    SoundManager::PlaySound("Click", 0.5f, 1.25f);    // volume and pitch replaced
    // Changed between plays to show that the effects volume is applied at the moment of playing:
    // the three earlier records keep their 0.33.
    sound->globalSfxVolume = 1.0f;
    SoundManager::PlaySoundOneShot("Click");
    auto shots = Records(PlayKind::OneShot);
    ASSERT_EQ(shots.size(), 4u);
    // 0.8 * 0.33 = 0.264. An override takes the place of the entry's 0.8 instead of scaling it, so
    // the next two are 0.5 * 0.33 = 0.165.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.8f * 0.33f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.5f * 0.33f);
    EXPECT_FLOAT_EQ(shots[2].volume, 0.5f * 0.33f);
    EXPECT_FLOAT_EQ(shots[2].pitch, 1.25f);
    EXPECT_FLOAT_EQ(shots[3].volume, 0.8f);
}

TEST_F(SoundManagerTest, FirstRunStoresTheDefaultVolumesAtOnce) {
    SoundManager* sound = SoundManager::Instance();
    // The fallback of -1 is no possible volume, so a missing key cannot be mistaken for a stored
    // default.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("MusicVolume", -1.0f), 0.15f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("AmbienceVolume", -1.0f), 0.4f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("SFXVolume", -1.0f), 0.33f);
    EXPECT_FLOAT_EQ(sound->globalMusicVolume, 0.15f);

    // The defaults were flushed, not only set: a relaunch finds them on disk.
    Restart();
    EXPECT_TRUE(engine::Prefs::HasKey("SFXVolume"));
}

TEST_F(SoundManagerTest, AStoredMusicVolumeMeansNothingElseIsWrittenForMissingKeys) {
    // Has to come before the first Instance() call, which is when the volumes are read.
    engine::Prefs::SetFloat("MusicVolume", 0.7f);
    SoundManager* sound = SoundManager::Instance();
    EXPECT_FLOAT_EQ(sound->globalMusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(sound->globalAmbianceVolume, 0.4f);
    // The music key alone marks a first run. With it present the other volumes take their defaults
    // in memory only, and no keys are written for them.
    EXPECT_FALSE(engine::Prefs::HasKey("AmbienceVolume"));
    EXPECT_FALSE(engine::Prefs::HasKey("SFXVolume"));
}

TEST_F(SoundManagerTest, SavedVolumesComeBackAfterARelaunch) {
    SoundManager* sound = SoundManager::Instance();
    // Three values unlike each other and unlike the defaults 0.15, 0.4 and 0.33, so swapped or
    // unsaved keys would show.
    sound->globalMusicVolume = 0.6f;
    sound->globalAmbianceVolume = 0.2f;
    sound->globalSfxVolume = 0.9f;
    sound->SaveSettings();
    Restart();
    // Fetched again because the old pointer belonged to the engine before the restart.
    sound = SoundManager::Instance();
    EXPECT_FLOAT_EQ(sound->globalMusicVolume, 0.6f);
    EXPECT_FLOAT_EQ(sound->globalAmbianceVolume, 0.2f);
    EXPECT_FLOAT_EQ(sound->globalSfxVolume, 0.9f);
}

TEST_F(SoundManagerTest, MusicStartsOnTheFirstFrameAndFollowsTheMusicVolume) {
    SoundManager* sound = SoundManager::Instance();
    Step();
    auto starts = Records(PlayKind::MusicStart);
    // Exactly one start: the manager must not begin a second track while the first is playing.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].clip, sound->CurrentMusicClip());
    EXPECT_FALSE(starts[0].loop);  // each track plays to its end, then the next one is picked
    EXPECT_FLOAT_EQ(E().Audio().MixerVolume(engine::MixerGroup::Music), 0.15f);

    sound->globalMusicVolume = 0.5f;  // as the settings slider does
    // Writing the field does nothing by itself. The manager hands it to the mixer on its next
    // frame, which is why a step is needed here.
    Step();
    EXPECT_FLOAT_EQ(E().Audio().MixerVolume(engine::MixerGroup::Music), 0.5f);
}

TEST_F(SoundManagerTest, TheZoneAmbienceCrossFadesAndDoesNotRestartTheSameLoop) {
    SoundManager* sound = SoundManager::Instance();
    auto& audio = E().Audio();
    ZoneData pond = Zone("ambience_pond", 0.8f);
    ZoneData forest = Zone("ambience_forest", 0.5f);

    SoundManager::SetZoneAudio(&pond);
    // Nothing is playing yet, so only the one-second fade-in has to pass.
    StepSeconds(1.2);  // half of the 2 s cross-fade fades in
    EXPECT_FLOAT_EQ(sound->AmbianceFadeMultiplier(), 1.0f);
    // The loop's volume is zone times ambience volume times fade: 0.8 * 0.4 * 1 = 0.32.
    EXPECT_FLOAT_EQ(audio.LoopVolume(SoundManager::AmbianceChannel), 0.8f * 0.4f);

    ZoneData louderPond = Zone("ambience_pond", 1.0f);
    // The same clip at another volume: the running loop carries on and only its level changes, to
    // 1.0 * 0.4 = 0.4 within one frame.
    SoundManager::SetZoneAudio(&louderPond);
    Step();
    EXPECT_EQ(Device().Count(PlayKind::LoopStart, "ambience_pond"), 1u);
    EXPECT_EQ(Device().Count(PlayKind::LoopStop, "ambience_pond"), 0u);
    EXPECT_FLOAT_EQ(audio.LoopVolume(SoundManager::AmbianceChannel), 0.4f);

    SoundManager::SetZoneAudio(&forest);
    // Half way through the one-second fade-out, so the multiplier lies between 0 and 1 and the
    // loops have not been swapped yet.
    StepSeconds(0.5);
    EXPECT_GT(sound->AmbianceFadeMultiplier(), 0.0f);
    EXPECT_LT(sound->AmbianceFadeMultiplier(), 1.0f);
    EXPECT_EQ(sound->AmbianceClip(), "ambience_pond");  // still fading the old loop out
    StepSeconds(1.6);
    // 2.1 s after the change the full cross-fade is over. One stop and one start show that the
    // swap happened a single time, and the new level is 0.5 * 0.4 = 0.2.
    EXPECT_EQ(Device().Count(PlayKind::LoopStop, "ambience_pond"), 1u);
    EXPECT_EQ(Device().Count(PlayKind::LoopStart, "ambience_forest"), 1u);
    EXPECT_FLOAT_EQ(sound->AmbianceFadeMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(audio.LoopVolume(SoundManager::AmbianceChannel), 0.5f * 0.4f);

    sound->StopAmbiance();
    // Stopping fades out as well, so the loop ends only once that second has passed.
    StepSeconds(1.2);
    EXPECT_FALSE(audio.IsLoopPlaying(SoundManager::AmbianceChannel));
}

TEST_F(SoundManagerTest, AmbienceFadesStandStillWhileTheGameIsPaused) {
    SoundManager* sound = SoundManager::Instance();
    ZoneData pond = Zone("ambience_pond", 1.0f);
    SoundManager::SetZoneAudio(&pond);
    // Lets the fade get under way, so that there is a level to hold on to.
    Step(10);
    float reached = sound->AmbianceFadeMultiplier();
    engine::Time::SetTimeScale(0.0f);
    // Frames go on for two seconds, long enough to finish any fade that ran on real time.
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(sound->AmbianceFadeMultiplier(), reached);
    engine::Time::SetTimeScale(1.0f);
    // 1.2 s would complete a fade-in even from silence, so the fade must pick up again after the
    // pause.
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(sound->AmbianceFadeMultiplier(), 1.0f);
}

TEST_F(SoundManagerTest, SetZoneAudioCreatesTheManagerOnFirstUseLikeEveryEntryPoint) {
    ASSERT_EQ(engine::SingleInstance<SoundManager>::Instance(), nullptr);
    ZoneData pond = Zone("ambience_pond", 1.0f);
    SoundManager::SetZoneAudio(&pond);
    // Looked up through the base class, which does not create, so a manager found here can only
    // have been made by SetZoneAudio.
    SoundManager* sound = engine::SingleInstance<SoundManager>::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject()->Name(), "SoundManager_Instance");
    StepSeconds(1.2);
    EXPECT_TRUE(E().Audio().IsLoopPlaying(SoundManager::AmbianceChannel));
    EXPECT_EQ(sound->AmbianceClip(), "ambience_pond");
}

TEST_F(SoundManagerTest, TheTwoLongLivedSourcesReportWhatTheyPlay) {
    SoundManager* sound = SoundManager::Instance();
    // A snapshot returned by value, so it does not follow the source and is fetched anew after
    // each change below.
    SoundManager::AudioSourceState ambience = sound->GetAmbianceSource();
    EXPECT_EQ(ambience.name, "AmbianceSource");
    EXPECT_FALSE(ambience.isPlaying);  // silent until a zone sets it
    EXPECT_FLOAT_EQ(ambience.volume, 0.0f);

    Step();  // the first frame starts the music
    SoundManager::AudioSourceState music = sound->GetMusicSource();
    EXPECT_EQ(music.name, "MusicSource");
    EXPECT_TRUE(music.isPlaying);
    EXPECT_FALSE(music.loop);
    EXPECT_EQ(music.clip, sound->CurrentMusicClip());
    // For the music the reported volume is the global music volume itself, while the ambience
    // below reports zone times ambience volume.
    EXPECT_FLOAT_EQ(music.volume, 0.15f);

    ZoneData pond = Zone("ambience_pond", 0.5f);
    SoundManager::SetZoneAudio(&pond);
    StepSeconds(1.2);
    ambience = sound->GetAmbianceSource();
    EXPECT_TRUE(ambience.isPlaying);
    EXPECT_TRUE(ambience.loop);
    EXPECT_EQ(ambience.clip, "ambience_pond");
    EXPECT_FLOAT_EQ(ambience.volume, 0.5f * 0.4f);

    sound->StopAmbiance();
    StepSeconds(1.2);
    ambience = sound->GetAmbianceSource();
    EXPECT_FALSE(ambience.isPlaying);
    EXPECT_EQ(ambience.clip, "ambience_pond");  // the silent source keeps its last loop
}

TEST_F(SoundManagerTest, ABurstBeyondThePoolCutsTheRotationSlot) {
    SoundManager* sound = SoundManager::Instance();
    ASSERT_EQ(sound->EffectPool().size(), 15u);
    // No frame passes between the plays, so all the screams are still sounding when the pool is
    // full.
    for (int i = 0; i < 15; ++i) SoundManager::PlaySound("KrakenScream");
    // 15 plays bring the rotation back round to slot 0. Every slot was free when taken, so nothing
    // has been cut yet.
    EXPECT_EQ(sound->NextPoolIndex(), 0);
    EXPECT_EQ(Device().Count(PlayKind::OneShotStop, "kraken_scream"), 0u);
    // Noted before the click, because the slot then holds the click's voice and the scream's could
    // no longer be asked about.
    engine::VoiceId cut = sound->EffectPool()[0].voice;
    ASSERT_TRUE(E().Audio().IsOneShotPlaying(cut));
    SoundManager::PlaySound("Click");
    EXPECT_EQ(sound->NextPoolIndex(), 1);
    EXPECT_EQ(sound->EffectPool()[0].clip, "click_soft");
    EXPECT_EQ(sound->EffectPool()[1].clip, "kraken_scream");
    // The cut really silences the scream the click replaces, and only that one.
    EXPECT_EQ(Device().Count(PlayKind::OneShotStop, "kraken_scream"), 1u);
    EXPECT_FALSE(E().Audio().IsOneShotPlaying(cut));
    EXPECT_TRUE(E().Audio().IsOneShotPlaying(sound->EffectPool()[0].voice));
    EXPECT_TRUE(E().Audio().IsOneShotPlaying(sound->EffectPool()[1].voice));

    // Once a sound has ended, its source is taken without cutting anything.
    StepSeconds(5.0);
    // The screams have ended and their earlier stop is wiped from the history, so the counts below
    // can only come from the next click.
    Device().ClearHistory();
    SoundManager::PlaySound("Click");
    EXPECT_EQ(Device().Count(PlayKind::OneShotStop, "click_soft"), 0u);
    EXPECT_EQ(Device().Count(PlayKind::OneShotStop, "kraken_scream"), 0u);
}

TEST_F(SoundManagerTest, QuickPickupsRaiseThePitchUpToTheTenthInARow) {
    SoundManager* sound = SoundManager::Instance();
    // At full effects volume the recorded volumes are the pickup's own.
    sound->globalSfxVolume = 1.0f;
    for (int i = 0; i < 12; ++i) {
        SoundManager::PlayBiomassPickup();
        // A single frame between pickups keeps them well inside the time in which they count as a
        // row.
        Step();
    }
    auto shots = Records(PlayKind::OneShot);
    ASSERT_EQ(shots.size(), 12u);
    EXPECT_FLOAT_EQ(shots[0].pitch, 1.0f);
    // Each pickup in a row adds 0.05: the tenth gets 1 + 9 * 0.05 = 1.45, and the twelfth stays
    // there instead of reaching 1.55.
    EXPECT_NEAR(shots[9].pitch, 1.45f, 1e-5f);
    EXPECT_NEAR(shots[11].pitch, 1.45f, 1e-5f);
    // The volume climbs along with the pitch by 0.02 a pickup, so the tenth plays at 0.7 + 0.18 =
    // 0.88.
    EXPECT_NEAR(shots[9].volume, std::min(1.0f, 0.7f + 0.02f * 9), 1e-5f);

    StepSeconds(1.0);  // past the combo reset time
    SoundManager::PlayBiomassPickup();
    // After the pause the row starts again, so this pickup sounds like the very first.
    EXPECT_FLOAT_EQ(Records(PlayKind::OneShot).back().pitch, 1.0f);
}

}  // namespace
