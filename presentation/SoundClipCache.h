#pragma once
// The rendered samples of the sound recipes, shared by every engine of the
// process (a relaunch or the next test registers the same samples). Rendering
// everything takes a quarter of a second of CPU, so a game with a real sound
// device renders it on worker threads at start-up and the main thread waits
// only for a clip it wants to play before its turn has come, or renders that
// clip itself when no worker has started it yet.
//
// With a disk folder (the per-user cache folder), each rendered clip is also
// kept there in a file named after a hash of its recipe, its sample rate and
// the synthesiser's own fingerprint, so the next start reads the samples
// instead of synthesising them again. A file that is short, damaged or made
// for another recipe is ignored (with a warning) and rendered again; a folder
// that cannot be written only costs the next start its head start.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class SoundClipCache {
public:
    // Queues every recipe not yet rendered at this rate for the worker threads.
    // `diskFolder` empty: memory only.
    static void Prerender(const std::map<std::string, nlohmann::json>& recipes, int sampleRate,
                          const std::string& diskFolder = {});
    // The samples of one recipe; empty when the recipe is unusable (logged once).
    static const std::vector<float>& Get(const std::string& name, const nlohmann::json& recipe, int sampleRate,
                                         const std::string& diskFolder = {});
    // Blocks until every queued recipe is rendered.
    static void WaitAll();
    // Forgets every rendered clip in memory (benchmarks, tests); waits for running work first.
    static void Clear();
    // The file in `diskFolder` that holds, or would hold, this recipe's samples.
    static std::string DiskPath(const std::string& diskFolder, const nlohmann::json& recipe, int sampleRate);
    // How many clips this process has synthesised (rather than read from disk).
    static int RenderedCount();
};
