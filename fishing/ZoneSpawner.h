#pragma once
// Places the selected zone's scenery (its habitats included) on its first
// frame, from the template the scene registered under the zone's zonePrefab id.
#include <map>
#include <string>

#include "engine/object/Object.h"
#include "engine/object/Prefab.h"

class ZoneSpawner : public engine::Behaviour {
public:
    std::map<std::string, engine::Prefab> zoneTemplates;  // by ZoneData::zonePrefab

    void Start() override;

    engine::Ref<engine::GameObject> spawnedScenery;
};
