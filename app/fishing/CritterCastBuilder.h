#pragma once
// The critters of each zone's banks, authored in content/Scenery/Critters.json
// by zonePrefab: each record names a preset, its roaming rectangle on land
// (centre and size, world units) and how likely it is to be there.
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "presentation/CritterSpawnChance.h"

class ZoneData;

namespace engine {
class GameObject;
}

namespace brindlecove {

struct CritterPlacement {
    std::string preset;  // Frog, Bunny, Penguin (hopping); Duck, Crab, Turtle, Ghost (walking)
    engine::Vec2 centre{};
    engine::Vec2 size{2.0f, 1.5f};
    CritterSpawnChance spawnChance = CritterSpawnChance::Always;
    float height = 1.0f;  // the picture's height in world units
    bool canBeAdBonusCritter = true;
};

inline constexpr const char* kCrittersContentPath = "Scenery/Critters";

// The zone's cast; a malformed record is logged with its field and left out,
// a zone with no entry has none.
std::vector<CritterPlacement> CritterCastFor(const ZoneData* zone);
// Places the zone's cast under `parent`, each critter with its rectangle's
// centre, its picture, a collider to poke it by and its golden bonus prompt.
void BuildCritterCast(engine::GameObject* parent, const ZoneData* zone);

}  // namespace brindlecove
