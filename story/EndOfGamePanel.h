#pragma once
// The end-of-game screen's flag that freezes fishing while it is up.
#include "engine/object/Object.h"

class EndOfGamePanel : public engine::Behaviour {
public:
    static inline bool IsVisible = false;

    void OnDestroy() override;
};
