/*
 * Checks that a sound clip comes out with the same samples whichever way it is obtained: rendered
 * on the spot, prepared by a worker, held in memory or read back from disk. A direct synthesiser
 * render is the yardstick. The memory cache and its render counter are shared by the whole
 * process, so the disk tests clear the memory first and compare the counter with an earlier
 * reading. Each of them uses a temporary folder, which the clips' files are written to and then
 * damaged or blocked in.
 */
#include "presentation/SoundClipCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "engine/log/Log.h"
#include "presentation/SoundSynth.h"
#include "tests/support/SceneFixture.h"

namespace {

// The smallest recipe used here: one sine layer, with pitch and length as the only things that
// vary.
nlohmann::json Tone(double freq, double duration) {
    return {{"duration", duration}, {"layers", {{{"type", "tone"}, {"wave", "sine"}, {"freq", freq}}}}};
}

// Whether the main thread renders a clip itself, waits for a worker that has
// it, or finds it ready, it gets exactly the samples of a direct render.
TEST(SoundClipCacheTest, WorkersAndTheMainThreadAgreeWithADirectRender) {
    std::map<std::string, nlohmann::json> recipes;
    // 24 different clips from 0.05 s to 0.51 s long, so that some are likely to be unfinished when
    // the main thread asks for them.
    for (int i = 0; i < 24; ++i) recipes["cache_test_" + std::to_string(i)] = Tone(200.0 + 37.0 * i, 0.05 + 0.02 * i);
    SoundClipCache::Prerender(recipes, 22050);
    for (const auto& [name, recipe] : recipes) {  // races the workers on purpose
        const std::vector<float>& got = SoundClipCache::Get(name, recipe, 22050);
        // Exact equality of floats, which holds only if rendering gives the same samples on any
        // thread.
        EXPECT_EQ(got, SoundSynth::Render(recipe, 22050, name, "test")) << name;
    }
    SoundClipCache::WaitAll();
    // A clip asked for at another rate is a different clip.
    const auto& name = recipes.begin()->first;
    // The lengths alone tell the two rates apart: the first recipe lasts 0.05 s, about 1100
    // samples at 22050 and twice that at 44100.
    EXPECT_EQ(SoundClipCache::Get(name, recipes.begin()->second, 44100).size(),
              SoundSynth::Render(recipes.begin()->second, 44100, name, "test").size());
}

TEST(SoundClipCacheTest, AnUnusableRecipeGivesNoSamplesAndLogs) {
    engine::LogCapture log;
    // The layout is valid but the layer type is unknown, so the failure comes from the recipe's
    // content.
    nlohmann::json bad = {{"duration", 0.1}, {"layers", {{{"type", "kazoo"}}}}};
    EXPECT_TRUE(SoundClipCache::Get("cache_test_bad", bad, 22050).empty());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

// A second start finds the first start's clips on disk and renders nothing.
TEST(SoundClipCacheTest, AWarmStartReadsTheDiskInsteadOfRendering) {
    TempDir dir;
    const nlohmann::json recipe = Tone(523.0, 0.2);
    const std::vector<float> direct = SoundSynth::Render(recipe, 22050, "warm", "test");
    SoundClipCache::Clear();
    // Taken after the direct render above, so the difference below counts only what the cache
    // renders.
    int before = SoundClipCache::RenderedCount();
    EXPECT_EQ(SoundClipCache::Get("warm", recipe, 22050, dir.Path()), direct);
    EXPECT_EQ(SoundClipCache::RenderedCount(), before + 1);
    EXPECT_TRUE(std::filesystem::exists(SoundClipCache::DiskPath(dir.Path(), recipe, 22050)));

    SoundClipCache::Clear();  // as a new process
    engine::LogCapture log;
    EXPECT_EQ(SoundClipCache::Get("warm", recipe, 22050, dir.Path()), direct);
    // The counter survives Clear(), so an unchanged value means that the samples came from the
    // file.
    EXPECT_EQ(SoundClipCache::RenderedCount(), before + 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // Another rate or a changed recipe is another file, rendered afresh.
    EXPECT_NE(SoundClipCache::DiskPath(dir.Path(), recipe, 44100), SoundClipCache::DiskPath(dir.Path(), recipe, 22050));
    // The path is made from folder, recipe and rate, without the clip's name. A recipe edited by a
    // single hertz therefore cannot pick up the old file.
    EXPECT_NE(SoundClipCache::DiskPath(dir.Path(), Tone(524.0, 0.2), 22050),
              SoundClipCache::DiskPath(dir.Path(), recipe, 22050));
}

// Whatever happened to a cache file, the clip comes back exactly as rendered
// and the file is made good again.
TEST(SoundClipCacheTest, ADamagedFileIsIgnoredAndRenderedAgain) {
    using Bytes = std::string;
    // Each case edits the bytes of a good file in place. The changed sample keeps the length and
    // the neighbour's file is sound in itself, so neither a size check nor a checksum alone would
    // catch them all.
    struct Case {
        const char* name;
        std::function<void(Bytes&, const Bytes& other)> damage;
    } cases[] = {
        {"empty", [](Bytes& b, const Bytes&) { b.clear(); }},
        {"cut short", [](Bytes& b, const Bytes&) { b.resize(b.size() / 2); }},
        {"last byte missing", [](Bytes& b, const Bytes&) { b.pop_back(); }},
        {"a byte too many", [](Bytes& b, const Bytes&) { b.push_back('x'); }},
        {"a sample changed", [](Bytes& b, const Bytes&) { b[b.size() - 100] ^= 0x40; }},
        {"not a cache file", [](Bytes& b, const Bytes&) { b = "RIFF....WAVEfmt "; }},
        {"another recipe's file", [](Bytes& b, const Bytes& other) { b = other; }},
    };
    // Both last 0.1 s at the same rate, so the swapped file has as many samples and only its
    // contents or identity can give it away.
    const nlohmann::json recipe = Tone(659.0, 0.1), neighbour = Tone(698.0, 0.1);
    const std::vector<float> direct = SoundSynth::Render(recipe, 22050, "damaged", "test");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        SoundClipCache::Clear();
        // The memory is empty and the folder new, so these two calls render both clips and write
        // their files.
        SoundClipCache::Get("damaged", recipe, 22050, dir.Path());
        SoundClipCache::Get("neighbour", neighbour, 22050, dir.Path());
        auto read = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        const std::string path = SoundClipCache::DiskPath(dir.Path(), recipe, 22050);
        Bytes good = read(path), bytes = good;
        c.damage(bytes, read(SoundClipCache::DiskPath(dir.Path(), neighbour, 22050)));
        // The stream is a temporary that closes at the end of this statement, so the damaged bytes
        // are on disk before the cache looks.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

        SoundClipCache::Clear();
        engine::LogCapture log;
        int before = SoundClipCache::RenderedCount();
        EXPECT_EQ(SoundClipCache::Get("damaged", recipe, 22050, dir.Path()), direct);
        EXPECT_EQ(SoundClipCache::RenderedCount(), before + 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        // The rewritten file matches the first byte for byte, so nothing that differs between runs
        // may go into it.
        EXPECT_EQ(read(path), good);
    }
}

TEST(SoundClipCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheHeadStart) {
    TempDir dir;
    // A plain file stands where the folder should be, so nothing can be created beneath it.
    std::string blocked = dir.Path() + "/not-a-folder";
    std::ofstream(blocked) << "a file where the cache folder should be";
    const nlohmann::json recipe = Tone(784.0, 0.1);
    SoundClipCache::Clear();
    engine::LogCapture log;
    // The names differ on purpose, "blocked" and "b": the name plays no part in the samples.
    EXPECT_EQ(SoundClipCache::Get("blocked", recipe, 22050, blocked), SoundSynth::Render(recipe, 22050, "b", "test"));
    // The clip still arrives, and the failed write must not be reported as an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
