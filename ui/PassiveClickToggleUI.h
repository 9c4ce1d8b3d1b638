#pragma once
// The hub's switch for the reel-in minigame's passive clicks. It stores
// "Setting_PassiveClicksEnabled" (1 on, 0 off; absent reads as on) and
// flushes the store on every change; the minigame only reads the key.
// `isOn` is the switch's state and OnToggleChanged its change handler; the
// behaviour draws nothing itself.
#include "engine/math/Color.h"
#include "engine/object/Object.h"

class PassiveClickToggleUI : public engine::Behaviour {
public:
    static constexpr const char* PrefKey = "Setting_PassiveClicksEnabled";

    static bool IsEnabledInPrefs();

    // Toggle and look from the stored preference, without writing anything.
    void RefreshFromState();
    void OnToggleChanged(bool newValue);

    bool isOn = true;
    engine::Color enabledColor{1.0f, 0.85f, 0.2f, 1.0f};
    float desaturationAmount = 1.0f;
    float desaturatedAlpha = 0.6f;
    engine::Color bgColor{};
    float alpha = 1.0f;

    void Awake() override;
    void OnEnable() override { RefreshFromState(); }

private:
    void ApplyLook(bool on);
    engine::Color desaturatedColor_{};
    bool suppressCallback_ = false;
};
