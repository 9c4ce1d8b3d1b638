#pragma once
// One rarity row of the fish log's species page: the rarity's name, its
// current catch chance for the species and how many of it were caught.
// Without text widgets the row keeps the texts it would show.
#include <array>
#include <string>

#include "engine/math/Color.h"
#include "engine/object/Object.h"

class Fish;
struct RarityData;

class RarityInfoUI : public engine::Behaviour {
public:
    void Setup(const Fish& fish, const RarityData& rarityData, bool isSpeciesDiscovered);

    // Background colour per rarity, Common first.
    std::array<engine::Color, 5> rarityColors{engine::Color{0.5f, 0.5f, 0.5f, 1.0f}, engine::Color{0.0f, 1.0f, 0.0f, 1.0f},
                                              engine::Color{0.0f, 0.0f, 1.0f, 1.0f}, engine::Color{1.0f, 0.0f, 1.0f, 1.0f},
                                              engine::Color{1.0f, 0.0f, 0.0f, 1.0f}};
    engine::Color bgColor{};
    std::string rarityText;
    std::string caughtText;
};
