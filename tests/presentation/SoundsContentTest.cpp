// The sound pack: every id the game plays has an entry, every zone's ambience
// names a clip, and every recipe renders to clean PCM (finite, no clipping,
// no click at either end, loops that wrap without a seam).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentStore.h"
#include "presentation/SoundManager.h"
#include "presentation/SoundSynth.h"
#include "tests/support/SceneFixture.h"

namespace {

class SoundsContentTest : public SceneFixture {};

// The lookup runs against the SoundManager that the fixture has already brought up, so a failure
// prints the missing id and the loop carries on to the rest.
TEST_F(SoundsContentTest, EverySoundIdTheGamePlaysHasAnEntry) {
    SoundManager* sound = SoundManager::Instance();
    for (const char* id :
         {"AddFishToInventory", "BassClick", "Click", "Coins_Bag", "CritHit", "Enter_Store", "Error", "Error_Bloop",
          "FishCatchNegative", "FishCatchPositive", "FishCatchSplash", "FishDiscovered", "Fish_LevelUp", "KrakenScream",
          "LevelUp", "Padlock_Unlock", "PerfectCatch", "Purchase", "ReceiptPrint", "ReelScream", "SetHook", "Slide",
          "SmallChime", "SmallUI_Pop", "Tooltip_Pop", "Transition_Scene", "UI_Click", "UI_Hover", "Unlock_Zone",
          "WoodUI_Change", "bite", "bobberThrowInWater", "mapPlop", "reel_progress", "biomass_pickup", "critter_click"})
        EXPECT_TRUE(sound->HasEntry(id)) << id;
    EXPECT_GE(sound->musicPlaylist.size(), 2u);
    // Read after the lookups, so the whole start-up of the scene and its sounds must have logged
    // no error and no warning, not just the ids above.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(SoundsContentTest, EveryZoneAmbienceNamesAClip) {
    SoundManager* sound = SoundManager::Instance();
    auto zones = E().Content().Load("Zones");
    ASSERT_TRUE(zones && zones->is_array());
    for (const auto& zone : *zones) {
        // A zone without the key reads as an empty string, which the next check reports under the
        // zone's name. A value that is not a string would throw here instead.
        std::string clip = zone.value("ambientSound", "");
        EXPECT_FALSE(clip.empty()) << zone.value("zoneName", "?");
        EXPECT_TRUE(sound->HasClipRecipe(clip)) << clip;
    }
}

TEST_F(SoundsContentTest, EveryRecipeRendersCleanPcm) {
    auto pack = E().Content().Load("Sounds");
    ASSERT_TRUE(pack);
    int rate = (*pack)["sampleRate"].get<int>();
    for (const auto& [name, recipe] : (*pack)["clips"].items()) {
        SCOPED_TRACE(name);
        const std::vector<float> s = SoundSynth::Render(recipe, rate, name, "Sounds.json");
        // This has to stop the test, because front() and back() below are undefined on an empty
        // vector.
        ASSERT_FALSE(s.empty());
        float peak = 0.0f, largestStep = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Checked before the maxima: std::max(peak, NaN) keeps the old peak, so a NaN sample
            // would otherwise pass through the peak test unnoticed.
            ASSERT_TRUE(std::isfinite(s[i]));
            peak = std::max(peak, std::abs(s[i]));
            // The biggest jump between neighbouring samples is the yardstick for the loop test
            // below. The first sample has no neighbour before it and is skipped.
            if (i > 0) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_LE(peak, 0.98f) << "clipping";
        EXPECT_GE(peak, 0.03f) << "inaudible";
        // A looping clip plays its last sample and then its first, so that pair is judged as one
        // more step. With a largest inner step of 0.05, ends at 0.10 and 0.06 pass, since they
        // differ by 0.04. Other clips start from and fall back to silence, so each end must itself
        // be near zero.
        if (recipe.contains("loopCrossfade")) {
            // The loop point is no bigger a step than the clip takes anywhere inside.
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep + 1e-4f);
        } else {
            EXPECT_LT(std::abs(s.front()), 0.02f) << "starts with a click";
            EXPECT_LT(std::abs(s.back()), 0.02f) << "ends with a click";
        }
    }
}

TEST_F(SoundsContentTest, ABrokenRecipeIsReportedWithItsClipAndField) {
    // A recipe that parses as JSON but must be refused, and the piece of text the logged error has
    // to contain to point at the bad field.
    struct Case {
        const char* recipe;
        const char* fragment;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"duration": 0.2, "layers": [{"type": "chord", "freq": 440}]})", "layers[0].type"},
             {R"({"duration": 0.2, "layers": [{"type": "tone"}]})", "layers[0].freq"},
             {R"({"duration": -1, "layers": []})", "duration"},
             {R"({"duration": 0.2, "layers": [{"type": "notes", "steps": [["C", 1]]}]})", "steps"},
             {R"([1, 2])", "recipe"}}) {
        SCOPED_TRACE(c.recipe);
        // A new capture for each case, so an error logged for an earlier recipe cannot satisfy
        // this one's checks.
        engine::LogCapture cap;
        auto samples = SoundSynth::Render(nlohmann::json::parse(c.recipe), 22050, "broken_clip", "Sounds.json");
        EXPECT_TRUE(samples.empty());
        EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "broken_clip"));
        EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, c.fragment));
    }
}

}  // namespace
