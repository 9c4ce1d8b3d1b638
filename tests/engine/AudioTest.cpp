/*
 * Drives a NullAudioDevice through clips, one-shots, music, loops and mixer volumes, then compares
 * its state and its history with what should have sounded. The tests move time themselves by
 * calling Update, directly or through Run, so fades and clip ends fall at chosen moments. Queries
 * such as CurrentMusic tell what sounds now, while History keeps starts and stops in order. Tests
 * that care about one stretch of that order clear the history first. Refused input is checked
 * through LogCapture, which must exist before the call whose message it should see.
 */
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {

// A device with a few clips; "Theme" and "Calm" last 10 s, "Sting" 1 s.
class AudioTest : public ::testing::Test {
protected:
    // A clip's length is its sample count divided by its rate, so 1000 samples at 100 per second
    // give 10 s, and "Waves" and "Gulls" last 0.5 s. A failed ASSERT here keeps gtest from running
    // the test body.
    void SetUp() override {
        ASSERT_TRUE(audio.RegisterClip("Theme", std::vector<float>(1000, 0.0f), 100));
        ASSERT_TRUE(audio.RegisterClip("Calm", std::vector<float>(1000, 0.0f), 100));
        ASSERT_TRUE(audio.RegisterClip("Sting", std::vector<float>(100, 0.0f), 100));
        ASSERT_TRUE(audio.RegisterClip("Waves", std::vector<float>(50, 0.0f), 100));
        ASSERT_TRUE(audio.RegisterClip("Gulls", std::vector<float>(50, 0.0f), 100));
    }
    // Steps until the time left is under 1e-4 s. Repeated adding of 0.1f gathers rounding error,
    // and without that slack a sum just short of the goal would cost one step too many. Run(0.5f)
    // makes five steps; a length that is no multiple of the step is overshot, so Run(0.25f) moves
    // 0.3 s. The step must be above zero or the loop does not end.
    void Run(float seconds, float step = 0.1f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) audio.Update(step);
    }
    // Keeps just the kind of each record, so that a whole order of events can be compared in one
    // expectation.
    std::vector<PlayKind> Kinds() const {
        std::vector<PlayKind> kinds;
        for (const PlayRecord& r : audio.History()) kinds.push_back(r.kind);
        return kinds;
    }

    NullAudioDevice audio;
};

TEST_F(AudioTest, AClipKnownOnlyByItsLengthPlaysAndEndsOnTime) {
    ASSERT_TRUE(audio.RegisterClipLength("Short", 0.5f));
    EXPECT_FLOAT_EQ(audio.ClipLengthSeconds("Short"), 0.5f);
    audio.PlayMusic("Short", 0.0f, /*loop=*/false);
    Run(0.4f);
    EXPECT_EQ(audio.CurrentMusic(), "Short");
    // Brings the total to 0.6 s, past the clip's 0.5 s. The music was started without looping, so
    // it ends by itself.
    Run(0.2f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.Count(PlayKind::MusicStart, "Short"), 1u);

    LogCapture log;
    // NaN and infinity need their own cases: infinity is above zero, and NaN makes every ordered
    // comparison false, so a plain "length <= 0" test would let both through.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) EXPECT_FALSE(audio.RegisterClipLength("Bad", bad)) << bad;
    EXPECT_FALSE(audio.RegisterClipLength("", 1.0f));
    EXPECT_FALSE(audio.HasClip("Bad"));
    // Four bad lengths and one empty name, each logged once.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST_F(AudioTest, ClipsRegisterAndReportTheirLength) {
    EXPECT_TRUE(audio.HasClip("Theme"));
    // Clip names are matched with their case.
    EXPECT_FALSE(audio.HasClip("theme"));
    EXPECT_FLOAT_EQ(audio.ClipLengthSeconds("Sting"), 1.0f);
    // An unknown clip has length zero, so a caller can't tell it from the number alone and has to
    // ask HasClip.
    EXPECT_EQ(audio.ClipLengthSeconds("Nope"), 0.0f);
    EXPECT_TRUE(audio.RegisterClip("Sting", std::vector<float>(300, 0.0f), 100));  // replaced
    // 300 samples at 100 per second: the second registration took the place of the first instead
    // of being refused.
    EXPECT_FLOAT_EQ(audio.ClipLengthSeconds("Sting"), 3.0f);
}

TEST_F(AudioTest, BadClipsAreRefusedWithAnError) {
    LogCapture cap;
    EXPECT_FALSE(audio.RegisterClip("Empty", {}, 44100));
    EXPECT_FALSE(audio.RegisterClip("NoRate", {0.0f, 0.1f}, 0));
    EXPECT_FALSE(audio.RegisterClip("", {0.0f}, 44100));
    EXPECT_FALSE(audio.HasClip("Empty"));
    EXPECT_FALSE(audio.HasClip("NoRate"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Clip 'Empty'"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Clip 'NoRate'"));
    // One error for each refusal. The clip without a name is covered by this count alone, as the
    // two message checks above look for the other clips.
    EXPECT_EQ(cap.Count(LogLevel::Error), 3);
}

TEST_F(AudioTest, OneShotsAreRecordedWithClampedVolumeAndPitch) {
    audio.PlayOneShot("Sting");
    audio.PlayOneShot("Sting", 0.5f, 1.2f);
    // Both values lie above their range: volume 4 comes down to 1 and pitch 10 to 3.
    audio.PlayOneShot("Sting", 4.0f, 10.0f);
    // A NaN volume is recorded as full volume, and pitch 0 is raised to 0.1, so a clip's playing
    // time, its length over its pitch, stays finite.
    audio.PlayOneShot("Sting", std::nanf(""), 0.0f);
    // Has to be an ASSERT, because the loop below indexes four records.
    ASSERT_EQ(audio.History().size(), 4u);
    struct Expect {
        float volume, pitch;
    } expected[] = {{1.0f, 1.0f}, {0.5f, 1.2f}, {1.0f, 3.0f}, {1.0f, 0.1f}};
    for (std::size_t i = 0; i < 4; ++i) {
        const PlayRecord& r = audio.History()[i];
        EXPECT_EQ(r.kind, PlayKind::OneShot);
        EXPECT_EQ(r.clip, "Sting");
        EXPECT_FLOAT_EQ(r.volume, expected[i].volume) << i;
        EXPECT_FLOAT_EQ(r.pitch, expected[i].pitch) << i;
    }
    EXPECT_EQ(audio.Count(PlayKind::OneShot, "Sting"), 4u);
    audio.ClearHistory();
    EXPECT_TRUE(audio.History().empty());
}

TEST_F(AudioTest, AOneShotCanBeCutWhileItSoundsAndNotAfter) {
    // "Sting" lasts 1 s; at pitch 2 it is over in half a second.
    VoiceId slow = audio.PlayOneShot("Sting");
    VoiceId fast = audio.PlayOneShot("Sting", 1.0f, 2.0f);
    EXPECT_NE(slow, 0u);
    EXPECT_NE(slow, fast);
    // Zero is the id for "no voice": an unknown clip returns it, and StopOneShot(0) further down
    // must leave no trace.
    EXPECT_EQ(audio.PlayOneShot("Missing"), 0u);
    // 0.6 s lies between the two ends, 0.5 s for the fast voice and 1 s for the slow one.
    audio.Update(0.6f);
    EXPECT_TRUE(audio.IsOneShotPlaying(slow));
    EXPECT_FALSE(audio.IsOneShotPlaying(fast));
    // Drops the two start records, so whatever is in the history from here on comes from the
    // stops.
    audio.ClearHistory();
    audio.StopOneShot(fast);  // already over
    audio.StopOneShot(0);
    EXPECT_TRUE(audio.History().empty());
    audio.StopOneShot(slow);
    audio.StopOneShot(slow);  // once is enough
    ASSERT_EQ(audio.History().size(), 1u);
    EXPECT_EQ(audio.History()[0].kind, PlayKind::OneShotStop);
    EXPECT_EQ(audio.History()[0].clip, "Sting");
    EXPECT_FALSE(audio.IsOneShotPlaying(slow));
}

TEST_F(AudioTest, UnknownClipsPlayNothingAndWarnOncePerName) {
    LogCapture cap;
    audio.PlayOneShot("Missing");
    audio.PlayOneShot("Missing");
    audio.PlayMusic("Missing");
    audio.PlayLoop("Ambience", "Other");
    EXPECT_TRUE(audio.History().empty());
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsLoopPlaying("Ambience"));
    // Four calls but two names. The warning for "Missing" is shared by one-shots and music, so
    // PlayMusic adds none of its own.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "'Missing'"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "'Other'"));
}

TEST_F(AudioTest, MusicStartsAtOnceWithoutAFade) {
    audio.PlayMusic("Theme");
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "Theme");
    EXPECT_FLOAT_EQ(audio.MusicFade(), 1.0f);
    audio.PlayMusic("Calm");
    EXPECT_EQ(audio.CurrentMusic(), "Calm");
    // Switching without a fade records the stop of the old track before the start of the new one.
    // The list is read before StopMusic, which is why it ends with a start.
    EXPECT_EQ(Kinds(), (std::vector<PlayKind>{PlayKind::MusicStart, PlayKind::MusicStop, PlayKind::MusicStart}));
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "");
}

TEST_F(AudioTest, MusicFadesInOverUpdates) {
    audio.PlayMusic("Theme", 2.0f);
    EXPECT_FLOAT_EQ(audio.MusicFade(), 0.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // One second of a two second fade, hence 0.5. The next run reaches 2.5 s in all, where the
    // fade must stay at 1 and not climb to 1.25.
    Run(1.0f);
    EXPECT_NEAR(audio.MusicFade(), 0.5f, 1e-4f);
    Run(1.5f);
    EXPECT_FLOAT_EQ(audio.MusicFade(), 1.0f);
}

TEST_F(AudioTest, SwitchingTracksFadesTheOldOutThenTheNewIn) {
    audio.PlayMusic("Theme");
    audio.ClearHistory();
    // The one second applies to each half: "Theme" takes 1 s to fade out, then "Calm" takes 1 s to
    // fade in, so the whole switch needs 2 s.
    audio.PlayMusic("Calm", 1.0f);
    EXPECT_EQ(audio.CurrentMusic(), "Theme");  // still audible while it fades
    Run(0.5f);
    EXPECT_NEAR(audio.MusicFade(), 0.5f, 1e-4f);
    // Now 1.1 s in: the old track is gone and the new one has had about 0.1 s of its fade, so its
    // level is near 0.1.
    Run(0.6f);
    EXPECT_EQ(audio.CurrentMusic(), "Calm");
    EXPECT_LT(audio.MusicFade(), 0.2f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(audio.MusicFade(), 1.0f);
    EXPECT_EQ(Kinds(), (std::vector<PlayKind>{PlayKind::MusicStop, PlayKind::MusicStart}));
    EXPECT_EQ(audio.History()[0].clip, "Theme");
    EXPECT_EQ(audio.History()[1].clip, "Calm");
}

TEST_F(AudioTest, ReplayingTheCurrentTrackDoesNotRestartIt) {
    audio.PlayMusic("Theme");
    Run(3.0f);
    audio.PlayMusic("Theme", 1.0f);
    // The position goes on from 3 s. A restart would show as 0 here and as a second MusicStart
    // below.
    EXPECT_NEAR(audio.MusicPosition(), 3.0f, 1e-3f);
    EXPECT_EQ(audio.Count(PlayKind::MusicStart, "Theme"), 1u);

    audio.StopMusic(2.0f);
    // Half of the two second fade-out, which leaves the level at 0.5.
    Run(1.0f);
    audio.PlayMusic("Theme", 1.0f);  // turns the fade-out around
    // The fade climbs from the 0.5 it had reached, at 1 per second, so half a second is enough.
    // Starting again from silence would give just 0.5.
    Run(0.5f);
    EXPECT_FLOAT_EQ(audio.MusicFade(), 1.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.Count(PlayKind::MusicStart, "Theme"), 1u);
}

TEST_F(AudioTest, StopMusicWithAFadeKeepsPlayingUntilSilent) {
    audio.PlayMusic("Theme");
    audio.StopMusic(1.0f);
    Run(0.5f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    Run(0.6f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    // With no music the fade reads 0, not the 1 of a track at full level.
    EXPECT_EQ(audio.MusicFade(), 0.0f);
    EXPECT_EQ(audio.Count(PlayKind::MusicStop, "Theme"), 1u);
}

TEST_F(AudioTest, MusicPositionLoopsOrEnds) {
    audio.PlayMusic("Theme", 0.0f, true);
    // Twelve seconds into a ten second loop is position 2. Steps of 0.5 are exact in binary, so no
    // rounding error builds up.
    Run(12.0f, 0.5f);
    EXPECT_NEAR(audio.MusicPosition(), 2.0f, 1e-3f);
    EXPECT_TRUE(audio.IsMusicPlaying());

    audio.PlayMusic("Calm", 0.0f, false);
    Run(9.5f, 0.5f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // Brings the position to exactly 10 s. Reaching the length already counts as the end; the clip
    // needn't be passed.
    Run(0.5f, 0.5f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicPosition(), 0.0f);
}

TEST_F(AudioTest, UpdateIgnoresBadDeltas) {
    // The one second fade makes accepted time visible twice, in the fade and in the position. A
    // NaN let in would also stay, since every later sum with it is NaN.
    audio.PlayMusic("Theme", 1.0f);
    audio.Update(-1.0f);
    audio.Update(std::nanf(""));
    audio.Update(std::numeric_limits<float>::infinity());
    EXPECT_EQ(audio.MusicFade(), 0.0f);
    EXPECT_EQ(audio.MusicPosition(), 0.0f);
}

TEST_F(AudioTest, LoopsPlayPerChannel) {
    audio.PlayLoop("Sea", "Waves", 0.6f);
    audio.PlayLoop("Sky", "Gulls", 0.3f);
    EXPECT_TRUE(audio.IsLoopPlaying("Sea"));
    EXPECT_FLOAT_EQ(audio.LoopVolume("Sky"), 0.3f);
    EXPECT_EQ(audio.LoopChannels(), (std::vector<std::string>{"Sea", "Sky"}));

    audio.PlayLoop("Sea", "Waves", 0.9f);  // same clip: only the volume changes
    EXPECT_FLOAT_EQ(audio.LoopVolume("Sea"), 0.9f);
    // The second PlayLoop on the same channel and clip must not start the clip again, so the count
    // stays at one.
    EXPECT_EQ(audio.Count(PlayKind::LoopStart, "Waves"), 1u);

    audio.PlayLoop("Sea", "Gulls");  // another clip replaces it
    EXPECT_EQ(audio.Count(PlayKind::LoopStop, "Waves"), 1u);
    // The last record is the start of "Gulls" on "Sea". The same clip also plays on "Sky", so the
    // channel is what tells the two loops apart.
    EXPECT_EQ(audio.History().back().channel, "Sea");

    audio.StopLoop("Sky");
    EXPECT_FALSE(audio.IsLoopPlaying("Sky"));
    EXPECT_EQ(audio.LoopVolume("Sky"), 0.0f);
    audio.StopLoop("Nothing");  // harmless
}

TEST_F(AudioTest, LoopVolumeFadesAndStopsWithAFade) {
    audio.PlayLoop("Sea", "Waves", 1.0f);
    audio.SetLoopVolume("Sea", 0.5f, 1.0f);
    Run(0.5f);
    // Half way from 1.0 to 0.5.
    EXPECT_NEAR(audio.LoopVolume("Sea"), 0.75f, 1e-4f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(audio.LoopVolume("Sea"), 0.5f);
    // No fade time is given, so the volume takes effect at once, and 2 is cut to 1.
    audio.SetLoopVolume("Sea", 2.0f);
    EXPECT_FLOAT_EQ(audio.LoopVolume("Sea"), 1.0f);

    audio.StopLoop("Sea", 2.0f);
    Run(1.0f);
    EXPECT_TRUE(audio.IsLoopPlaying("Sea"));
    // One second into a two second fade from 1.0.
    EXPECT_NEAR(audio.LoopVolume("Sea"), 0.5f, 1e-4f);
    audio.SetLoopVolume("Sea", 1.0f);  // a stopping loop stays on its way out
    // 2.1 s since the stop was asked for. Had the SetLoopVolume call rescued the loop, it would
    // still be playing here.
    Run(1.1f);
    EXPECT_FALSE(audio.IsLoopPlaying("Sea"));
    EXPECT_EQ(audio.Count(PlayKind::LoopStop, "Waves"), 1u);
}

TEST_F(AudioTest, MixerVolumesByNameScaleWhatIsHeard) {
    LogCapture cap;
    EXPECT_TRUE(audio.SetMixerVolume("Master", 0.5f));
    EXPECT_TRUE(audio.SetMixerVolume("Music", 0.8f));
    // Group names match in any case here, unlike clip names; "MUSIC" is tried at the end.
    EXPECT_TRUE(audio.SetMixerVolume("sfx", 0.4f));
    EXPECT_FALSE(audio.SetMixerVolume("Voice", 1.0f));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Unknown mixer group 'Voice'"));
    audio.SetMixerVolume(MixerGroup::Music, 1.7f);
    audio.SetMixerVolume(MixerGroup::Master, std::nanf(""));  // ignored
    EXPECT_FLOAT_EQ(audio.MixerVolume(MixerGroup::Master), 0.5f);
    EXPECT_FLOAT_EQ(audio.MixerVolume(MixerGroup::Music), 1.0f);
    EXPECT_FLOAT_EQ(audio.MixerVolume(MixerGroup::SFX), 0.4f);

    audio.PlayMusic("Theme");
    audio.PlayLoop("Sea", "Waves", 0.5f);
    EXPECT_FLOAT_EQ(audio.EffectiveMusicVolume(), 0.5f);
    // Loops go through the SFX group: 0.5 of the loop times 0.4 of SFX times 0.5 of Master is 0.1.
    // Music gets 1.0 times 0.5, and the effects volume is 0.4 times 0.5.
    EXPECT_FLOAT_EQ(audio.EffectiveLoopVolume("Sea"), 0.1f);
    EXPECT_FLOAT_EQ(audio.EffectiveEffectsVolume(), 0.2f);
    EXPECT_EQ(MixerGroupFromName("MUSIC"), MixerGroup::Music);
    EXPECT_EQ(MixerGroupName(MixerGroup::SFX), "SFX");
}

}  // namespace
}  // namespace engine
