/*
 * Gives drawables their creation number and caches the rank of their sorting layer, looking it up
 * again only after the layer's name or SortingLayers::Version() has changed.
 */
#include "engine/render/Drawable.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace engine {

Drawable::Drawable() : sequence_(RenderSystem::Instance().NextDrawableSequence()) {}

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
