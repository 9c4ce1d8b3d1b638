#pragma once
// One rarity row of the fish log's species page: the rarity's name, its
// current catch chance for the species and how many of it were caught. The
// row keeps the texts it shows, also without its widgets.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class Label;
class TypewriterText;
}  // namespace engine
class Fish;
struct RarityData;

class RarityInfoUI : public engine::Behaviour {
public:
    void Setup(const Fish& fish, const RarityData& rarityData, bool isSpeciesDiscovered);

    // Background colour per rarity, Common first; content may give a shorter list.
    std::vector<engine::Color> rarityColors{engine::Color{0.5f, 0.5f, 0.5f, 1.0f}, engine::Color{0.0f, 1.0f, 0.0f, 1.0f},
                                            engine::Color{0.0f, 0.0f, 1.0f, 1.0f}, engine::Color{1.0f, 0.0f, 1.0f, 1.0f},
                                            engine::Color{1.0f, 0.0f, 0.0f, 1.0f}};
    engine::Ref<engine::Image> BgImage;
    engine::Ref<engine::TypewriterText> RarityText;
    engine::Ref<engine::Label> caughtText;  // optional

    engine::Color bgColor{};
    std::string rarityText;
    std::string caughtLine;
};
