#include "app/fishing/ZoneSceneries.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/LoopUiKit.h"
#include "app/fishing/CutsceneStage.h"
#include "core/Fish.h"
#include "core/ZoneData.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "fishing/FishHabitat.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using kit::Create;
using kit::AddSprite;

std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

// A sandy shore, reeds and rocks, and two habitats (marked by lily pads)
// that favour the zone's rarer species, placed from a seed of the zone's name.
engine::Prefab ShoreScenery(const ZoneData* zone, const ZonePalette& p) {
    return [zone, p](GameObject* parent) -> GameObject* {
        GameObject* root = Create("Scenery", parent);
        float halfW = kPondWidth * 0.5f, halfH = kPondHeight * 0.5f;
        AddSprite(Create("Shore", root), "shape/rounded", {kPondWidth + 1.2f, kPondHeight + 1.2f}, p.sand, -20);
        AddSprite(Create("ShoreShade", root), "shape/rounded", {kPondWidth + 0.5f, kPondHeight + 0.5f},
                  Color(0.2f, 0.25f, 0.2f, 0.25f), -19);

        std::uint32_t seed = Hash(zone ? zone->zoneName : "pond");
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < 14; ++i) {
            float side = next();
            Vec2 at = side < 0.5f ? Vec2{-halfW - 0.4f + next() * (kPondWidth + 0.8f), side < 0.25f ? halfH + 0.45f : -halfH - 0.45f}
                                  : Vec2{side < 0.75f ? -halfW - 0.45f : halfW + 0.45f, -halfH + next() * kPondHeight};
            GameObject* reed = Create("Reed", root);
            reed->SetPosition(at);
            bool rock = next() < 0.35f;
            if (rock)
                AddSprite(reed, "shape/circle", {0.55f + next() * 0.3f, 0.4f}, Color::FromHex(0x8c8f94), -15);
            else
                AddSprite(reed, "shape/rounded", {0.14f, 0.7f + next() * 0.5f}, p.reed, -15);
        }

        std::vector<Fish*> species;
        if (zone)
            for (const FishEncounterData& entry : zone->possibleCatches)
                if (entry.fishSpecies) species.push_back(entry.fishSpecies);
        struct Spot {
            Vec2 at;
            FishHabitat::BoostStrength strength;
            FishHabitat::FalloffType falloff;
            float radius;
        };
        const Spot spots[] = {
            {{-halfW + 2.0f + next() * 2.0f, -halfH + 1.2f + next() * 1.5f}, FishHabitat::BoostStrength::Strong,
             FishHabitat::FalloffType::Linear, 3.0f},
            {{halfW - 2.0f - next() * 2.0f, halfH - 1.2f - next() * 1.5f}, FishHabitat::BoostStrength::Moderate,
             FishHabitat::FalloffType::Weak, 3.5f},
        };
        for (std::size_t i = 0; i < std::size(spots) && i < species.size(); ++i) {
            GameObject* spot = Create("Habitat", root);
            spot->SetPosition(spots[i].at);
            auto* habitat = spot->AddComponent<FishHabitat>();
            habitat->radius = spots[i].radius;
            habitat->falloff = spots[i].falloff;
            habitat->fishBoosts.push_back({species[species.size() - 1 - i], spots[i].strength});
            for (int pad = 0; pad < 3; ++pad) {
                GameObject* lily = Create("LilyPad", spot);
                lily->SetLocalPosition({(next() - 0.5f) * 1.2f, (next() - 0.5f) * 0.8f});
                AddSprite(lily, "shape/circle", Vec2{0.5f, 0.34f} * (0.8f + next() * 0.5f), Color::FromHex(0x5fa347), 5);
            }
        }
        GameObject* mark = Create("CutsceneMark", root);
        mark->SetPosition(spots[0].at);
        AddCutsceneStage(root, mark);
        return root;
    };
}

constexpr ZonePalette kGreenBank{Color::FromHex(0x7fb75a), Color::FromHex(0xe9d6a0), Color::FromHex(0xffffff),
                               Color::FromHex(0x4f8a3a)};
constexpr ZonePalette kPineBank{Color::FromHex(0x4f8a4c), Color::FromHex(0xcdb98a), Color::FromHex(0xd8f0e0),
                                Color::FromHex(0x2f6a36)};
constexpr ZonePalette kOliveBank{Color::FromHex(0x6b7b4a), Color::FromHex(0xa89a72), Color::FromHex(0xb8c8a8),
                             Color::FromHex(0x4a5a30)};
constexpr ZonePalette kSandBank{Color::FromHex(0xd9c48a), Color::FromHex(0xf3e3b5), Color::FromHex(0xe8fbff),
                             Color::FromHex(0x9a8a4a)};
constexpr ZonePalette kSlateBank{Color::FromHex(0x8fa7b8), Color::FromHex(0xd6e2ea), Color::FromHex(0xd4e6ff),
                             Color::FromHex(0x5d7a90)};
constexpr ZonePalette kPlumBank{Color::FromHex(0x5a4a6b), Color::FromHex(0x8a7a9a), Color::FromHex(0xc8b8f0),
                            Color::FromHex(0x3a2a4a)};

const ZoneScenery kDefaultScenery{kGreenBank, ShoreScenery};

// One row per zone record, by its zonePrefab.
const std::map<std::string, ZoneScenery, std::less<>>& Sceneries() {
    static const std::map<std::string, ZoneScenery, std::less<>> table{
        {"zones/starter_pond/scenery", {kGreenBank, ShoreScenery}},
        {"zones/forest_lake/scenery", {kPineBank, ShoreScenery}},
        {"zones/murky_waters/scenery", {kOliveBank, ShoreScenery}},
        {"zones/rapid_streams/scenery", {kSandBank, ShoreScenery}},
        {"zones/beach_level/scenery", {kSlateBank, ShoreScenery}},
        {"zones/saltwater_creek/scenery", {kPlumBank, ShoreScenery}},
        {"zones/cave_level/scenery", {kGreenBank, ShoreScenery}},
        {"zones/ice_pond/scenery", {kPineBank, ShoreScenery}},
        {"zones/ice_river/scenery", {kOliveBank, ShoreScenery}},
        {"zones/spooky_level/scenery", {kSandBank, ShoreScenery}},
        {"zones/lighthouse_level/scenery", {kSlateBank, ShoreScenery}},
        {"zones/island_level/scenery", {kPlumBank, ShoreScenery}},
        {"zones/open_ocean/scenery", {kGreenBank, ShoreScenery}},
        {"zones/ocean_trench/scenery", {kPineBank, ShoreScenery}},
    };
    return table;
}

}  // namespace

const ZoneScenery& SceneryFor(const ZoneData* zone) {
    if (!zone) return kDefaultScenery;
    auto it = Sceneries().find(zone->zonePrefab);
    if (it != Sceneries().end()) return it->second;
    engine::Log::Warning("[FishingScene] No scenery for zonePrefab '" + zone->zonePrefab + "' of zone '" + zone->zoneName +
                         "'; using the default pond.");
    return kDefaultScenery;
}

}  // namespace brindlecove
