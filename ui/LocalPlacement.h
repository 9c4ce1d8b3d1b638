#pragma once
// An element's own place inside its parent: the anchored position for widgets
// (so the canvas pass keeps what the effect wrote), the plain local position
// for anything else.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/ui/RectTransform.h"

namespace widget_place {

inline engine::Vec2 LocalPlace(engine::GameObject* go) {
    if (engine::RectTransform* rt = engine::RectTransform::Of(go)) return rt->AnchoredPosition();
    return go->LocalPosition();
}

inline void SetLocalPlace(engine::GameObject* go, engine::Vec2 place) {
    if (engine::RectTransform* rt = engine::RectTransform::Of(go)) rt->SetAnchoredPosition(place);
    else go->SetLocalPosition(place);
}

}  // namespace widget_place
