#pragma once
// The game's title, one TitleLetterUI per letter: on its first frame the
// letters ripple in a wave, and they ripple again whenever one is pressed.
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

class TitleLetterUI;

class TitleGroupUI : public engine::Behaviour {
public:
    // In reading order. An empty slot still takes its step of delay.
    std::vector<engine::Ref<TitleLetterUI>> letters;
    float delayBetweenLetters = 0.05f;

    // Every letter waves, letter i after i steps of delay, restarting any wave in flight.
    void TriggerGroupEffect();
    // Fills `letters` with the active letters below this object, in hierarchy order.
    void AutoFindChildrenLetters();

    void Start() override;
};
