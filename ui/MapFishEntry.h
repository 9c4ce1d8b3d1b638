#pragma once
// A fish-entry widget of the zone map: the species' picture, name, level and
// XP bar once discovered, a silhouette and "???" before.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/object/Object.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Material;
}  // namespace engine
class Fish;
class MaterialImage;

class MapFishEntry : public engine::Behaviour {
public:
    engine::Ref<MaterialImage> iconImage;
    engine::Ref<engine::Label> nameText, levelText;
    engine::Ref<engine::Image> xpBarFill;
    engine::Ref<engine::GameObject> xpBarContainer;
    std::string unknownName = "???";
    engine::Color silhouetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<engine::Material> silhouetteMaterial;

    void Setup(const Fish* fish, bool isDiscovered);
};
