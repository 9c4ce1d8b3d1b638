/*
 * Keeps the back-to-front list of layer names in the host's services and turns a name into its
 * index there. Rank searches the list on each call, so a caller can cache the result and compare
 * Version, which both Define and Reset raise.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/app/HostServices.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
SortingLayerState& State() { return HostServices::Instance().sortingLayers; }
}  // namespace

void SortingLayers::Define(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), kDefault) == backToFront.end())
        backToFront.insert(backToFront.begin(), kDefault);
    State().names = std::move(backToFront);
    State().warned.clear();
    ++State().version;
}

const std::vector<std::string>& SortingLayers::Names() { return State().names; }

int SortingLayers::Rank(std::string_view name) {
    auto& names = State().names;
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    // insert().second is true only for a name not yet in the set, so a renderer asking every frame
    // logs once until Define or Reset empties it.
    if (State().warned.insert(std::string(name)).second)
        Log::Warning("[Render] unknown sorting layer '" + std::string(name) + "': drawn in Default");
    return static_cast<int>(std::find(names.begin(), names.end(), kDefault) - names.begin());
}

int SortingLayers::Version() { return State().version; }

void SortingLayers::Reset() {
    // The counter is carried across, because the fresh state starts again at 1 and ranks cached at
    // version 1 would look current.
    int version = State().version;
    State() = SortingLayerState{};
    State().version = version + 1;
}

}  // namespace engine
