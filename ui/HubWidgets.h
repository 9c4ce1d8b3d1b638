#pragma once
// Object helpers the hub's widgets share.
#include <cstddef>
#include <string_view>

#include "engine/object/Object.h"
#include "engine/tween/Tweens.h"

// Shows or hides an optional part of a widget; a part left out is skipped.
inline void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Empties `parent` before a refill. The children are hidden and detached at
// once, so the refill in the same frame lays out from an empty parent; they are
// destroyed at the end of the frame. A child named `keep` stays.
inline void DestroyChildren(engine::GameObject* parent, std::string_view keep = {}) {
    if (!parent) return;
    for (std::size_t i = parent->ChildCount(); i-- > 0;) {
        engine::GameObject* child = parent->Child(i);
        if (!keep.empty() && child->Name() == keep) continue;
        child->SetActive(false);
        child->SetParent(nullptr);
        engine::Object::Destroy(child);
    }
}

// A refused purchase: the price shakes side to side and settles where it was.
inline void ShakeRefusal(engine::GameObject* price) {
    if (!price) return;
    engine::Tweens::Kill(price, /*complete=*/true);
    engine::Tweens::PunchPosition(price, {18.0f, 0.0f}, 0.4f, 8, 0.6f);
}
