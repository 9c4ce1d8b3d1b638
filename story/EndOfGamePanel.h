#pragma once
// The end-of-game screen, so far only the flag that freezes fishing while it is up.
#include "engine/object/Object.h"

class EndOfGamePanel : public engine::Behaviour {
public:
    static inline bool IsVisible = false;

    void OnDestroy() override;
};
