#pragma once
// Authored templates are factory functions: a prefab builds its object tree
// under the given parent (nullptr: a root of the active scene) and returns the
// root. Instantiating is calling it; the name says what the game means.
#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/World.h"

namespace engine {

using Prefab = std::function<GameObject*(GameObject* parent)>;

inline GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
    return prefab ? prefab(parent) : nullptr;
}

inline GameObject* Instantiate(const Prefab& prefab, Vec2 worldPosition, GameObject* parent = nullptr) {
    GameObject* go = Instantiate(prefab, parent);
    if (go) go->SetPosition(worldPosition);
    return go;
}

}  // namespace engine
