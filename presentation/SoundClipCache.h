#pragma once
// The rendered samples of the sound recipes, shared by every engine of the
// process (a relaunch or the next test registers the same samples). Rendering
// everything takes a quarter of a second of CPU, so a game with a real sound
// device renders it on worker threads at start-up and the main thread waits
// only for a clip it wants to play before its turn has come, or renders that
// clip itself when no worker has started it yet.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class SoundClipCache {
public:
    // Queues every recipe not yet rendered at this rate for the worker threads.
    static void Prerender(const std::map<std::string, nlohmann::json>& recipes, int sampleRate);
    // The samples of one recipe; empty when the recipe is unusable (logged once).
    static const std::vector<float>& Get(const std::string& name, const nlohmann::json& recipe, int sampleRate);
    // Blocks until every queued recipe is rendered.
    static void WaitAll();
    // Forgets every rendered clip (benchmarks); waits for running work first.
    static void Clear();
};
