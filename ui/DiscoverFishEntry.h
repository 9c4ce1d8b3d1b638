#pragma once
// One species row of a zone card's hover panel: the fish, its chance of
// appearing in the zone, and its name and level once it has been caught;
// before that a silhouette, "???" and "LVL ?".
#include <memory>

#include "engine/object/Object.h"

namespace engine {
class Label;
class Material;
}  // namespace engine
class Fish;
class MaterialImage;

class DiscoverFishEntry : public engine::Behaviour {
public:
    engine::Ref<MaterialImage> fishIcon;
    engine::Ref<MaterialImage> fishOutline;
    engine::Ref<engine::Label> fishNameText, fishLevelText, fishChanceText;
    std::shared_ptr<engine::Material> silhouetteMaterial;

    void Setup(const Fish* fishData, float encounterWeight, float totalWeight, bool isDiscovered);
};
