/*
 * On start, looks up the current zone's prefab id in zoneTemplates, instantiates the match at the
 * origin with no parent and keeps a Ref to it; a missing manager, zone or template is logged and
 * leaves spawnedScenery as it was.
 */
#include "fishing/ZoneSpawner.h"

#include "core/GameManager.h"
#include "engine/log/Log.h"

void ZoneSpawner::Start() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->currentZone) {
        engine::Log::Error("GameManager or Current Zone not found! Did you start from the Menu Scene?");
        return;
    }
    const ZoneData& zone = *game->currentZone;
    auto it = zoneTemplates.find(zone.zonePrefab);
    if (zone.zonePrefab.empty() || it == zoneTemplates.end() || !it->second) {
        engine::Log::Error("The selected zone '" + zone.zoneName + "' has no scenery template assigned.");
        return;
    }
    engine::GameObject* scenery = engine::Instantiate(it->second, engine::Vec2{0.0f, 0.0f}, nullptr);
    spawnedScenery = engine::Ref<engine::GameObject>(scenery);
}
