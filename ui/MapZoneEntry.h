#pragma once
// The prototype picker's record of one zone button's parts; nothing reads it.
#include <string>

#include "engine/object/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine
class ZoneData;

struct MapZoneEntry {
    std::string name;
    engine::Ref<engine::Button> mapButton;
    ZoneData* zoneData = nullptr;
    engine::Ref<engine::Image> mapIconImage;
    engine::Ref<engine::Label> priceText;
    engine::Ref<engine::GameObject> lockedIconObject;
    engine::Ref<engine::Label> pondNameText;
};
