/*
 * Keeps one golden roll in three static flags: the first claim draws and stores the result, later
 * claims only read it, and a scene load clears all three.
 */
#include "presentation/GoldenCritterCoordinator.h"

#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"

void GoldenCritterCoordinator::Init() {
    // A new engine is a new start of the app: nothing of an earlier one's roll carries over.
    ResetForNewScene();
    engine::Engine::Instance().Scenes().sceneLoaded.Add([](engine::Scene&) { ResetForNewScene(); }).Release();
}

void GoldenCritterCoordinator::ResetForNewScene() {
    _rolled = false;
    _sceneHasGoldenCritter = false;
    _goldenCritterClaimed = false;
}

bool GoldenCritterCoordinator::ClaimGoldenCritter(float chance) {
    if (!_rolled) {
        // Marked whatever the draw brings, so a losing roll counts too: later callers get false,
        // whatever chance they pass, until the flags are reset.
        _rolled = true;
        float v = engine::Random::Value();
        _sceneHasGoldenCritter = v <= chance;
        engine::Log::Info(engine::Format("[GoldenCritterCoordinator] Scene-wide golden critter roll: {0:F3} <= {1:F3} -> {2}", v,
                                         chance, _sceneHasGoldenCritter ? "True" : "False"));
    }
    if (_sceneHasGoldenCritter && !_goldenCritterClaimed) {
        _goldenCritterClaimed = true;
        return true;
    }
    return false;
}
