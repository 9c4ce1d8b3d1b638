#pragma once
// The Kraken event's flag that the fishing loop waits on.
#include "engine/object/SingleInstance.h"

class KrakenEventManager : public engine::SingleInstance<KrakenEventManager> {
public:
    // True from the moment the anomaly meter fills until the sequence ends.
    bool IsBossSequenceActive = false;

    void Awake() override;
};
