#pragma once
// Clips everything below this widget to its rectangle (its screen bounds, so
// keep masks unrotated), for drawing and for the pointer alike: a button
// scrolled out of a list's view cannot be clicked.
#include "engine/object/Object.h"

namespace engine {

class RectMask : public Behaviour {
public:
    // Grows the clip beyond the rectangle (canvas units); negative shrinks it.
    float padding = 0.0f;
};

}  // namespace engine
