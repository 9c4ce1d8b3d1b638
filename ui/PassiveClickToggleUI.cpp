#include "ui/PassiveClickToggleUI.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "presentation/SoundManager.h"

bool PassiveClickToggleUI::IsEnabledInPrefs() { return engine::Prefs::GetInt(PrefKey, 1) == 1; }

void PassiveClickToggleUI::Awake() {
    float a = std::clamp(desaturationAmount, 0.0f, 1.0f);
    float l = 0.299f * enabledColor.r + 0.587f * enabledColor.g + 0.114f * enabledColor.b;
    desaturatedColor_ = enabledColor;
    desaturatedColor_.r += (l - enabledColor.r) * a;
    desaturatedColor_.g += (l - enabledColor.g) * a;
    desaturatedColor_.b += (l - enabledColor.b) * a;
}

void PassiveClickToggleUI::RefreshFromState() {
    suppressCallback_ = true;
    isOn = IsEnabledInPrefs();
    suppressCallback_ = false;
    ApplyLook(isOn);
}

void PassiveClickToggleUI::OnToggleChanged(bool newValue) {
    if (suppressCallback_) return;
    isOn = newValue;
    engine::Prefs::SetInt(PrefKey, newValue ? 1 : 0);
    engine::Prefs::Save();
    SoundManager::PlaySound("Tooltip_Pop");
    ApplyLook(newValue);
}

void PassiveClickToggleUI::ApplyLook(bool on) {
    bgColor = on ? enabledColor : desaturatedColor_;
    alpha = on ? 1.0f : desaturatedAlpha;
}
