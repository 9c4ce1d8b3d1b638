#include "presentation/SoundClipCache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/log/Log.h"
#include "presentation/SoundSynth.h"

namespace {

nlohmann::json Tone(double freq, double duration) {
    return {{"duration", duration}, {"layers", {{{"type", "tone"}, {"wave", "sine"}, {"freq", freq}}}}};
}

// Whether the main thread renders a clip itself, waits for a worker that has
// it, or finds it ready, it gets exactly the samples of a direct render.
TEST(SoundClipCacheTest, WorkersAndTheMainThreadAgreeWithADirectRender) {
    std::map<std::string, nlohmann::json> recipes;
    for (int i = 0; i < 24; ++i) recipes["cache_test_" + std::to_string(i)] = Tone(200.0 + 37.0 * i, 0.05 + 0.02 * i);
    SoundClipCache::Prerender(recipes, 22050);
    for (const auto& [name, recipe] : recipes) {  // races the workers on purpose
        const std::vector<float>& got = SoundClipCache::Get(name, recipe, 22050);
        EXPECT_EQ(got, SoundSynth::Render(recipe, 22050, name, "test")) << name;
    }
    SoundClipCache::WaitAll();
    // A clip asked for at another rate is a different clip.
    const auto& name = recipes.begin()->first;
    EXPECT_EQ(SoundClipCache::Get(name, recipes.begin()->second, 44100).size(),
              SoundSynth::Render(recipes.begin()->second, 44100, name, "test").size());
}

TEST(SoundClipCacheTest, AnUnusableRecipeGivesNoSamplesAndLogs) {
    engine::LogCapture log;
    nlohmann::json bad = {{"duration", 0.1}, {"layers", {{{"type", "kazoo"}}}}};
    EXPECT_TRUE(SoundClipCache::Get("cache_test_bad", bad, 22050).empty());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
