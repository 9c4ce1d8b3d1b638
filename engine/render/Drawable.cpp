#include "engine/render/Drawable.h"

#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
std::uint64_t gNextSequence = 1;
}

Drawable::Drawable() : sequence_(gNextSequence++) {}

void Drawable::SetSortingLayer(std::string_view name) {
    sortingLayer_ = std::string(name);
    rankVersion_ = -1;
}

int Drawable::SortingLayerRank() const {
    if (rankVersion_ != SortingLayers::Version()) {
        rank_ = SortingLayers::Rank(sortingLayer_);
        rankVersion_ = SortingLayers::Version();
    }
    return rank_;
}

}  // namespace engine
