#pragma once
// Named sorting layers, drawn back to front in the order defined. Within a
// layer, renderers sort by their order value, then by creation.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";

    // Replaces the list (back to front); "Default" is added at the front if missing.
    static void Define(std::vector<std::string> backToFront);
    static const std::vector<std::string>& Names();
    // The layer's position in the list; an unknown name logs a warning once and
    // sorts as "Default".
    static int Rank(std::string_view name);
    // Changes with every Define, so cached ranks know to look again.
    static int Version();
    // Back to the engine's list: Background, Default, Foreground, Overlay.
    static void Reset();
};

// One engine's layers.
struct SortingLayerState {
    std::vector<std::string> names{"Background", "Default", "Foreground", "Overlay"};
    std::set<std::string, std::less<>> warned;
    int version = 1;
};

}  // namespace engine
