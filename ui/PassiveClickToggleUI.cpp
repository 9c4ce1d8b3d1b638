/*
 * Keeps a toggle, its background and its group alpha in step with one stored preference.
 * RefreshFromState carries the preference to the screen at once, while OnToggleChanged carries a
 * user's change to the store and fades the look. Awake must have computed the grey colour before
 * either of them draws the off state.
 */
#include "ui/PassiveClickToggleUI.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "presentation/SoundManager.h"

bool PassiveClickToggleUI::IsEnabledInPrefs() { return engine::Prefs::GetInt(PrefKey, 1) == 1; }

void PassiveClickToggleUI::Awake() {
    float a = std::clamp(desaturationAmount, 0.0f, 1.0f);
    // Weighted brightness of the enabled colour; each channel then moves toward it by the clamped
    // amount. For (1, 0.85, 0.2) it is about 0.82, so an amount of 1 gives an even grey and 0.5
    // moves blue from 0.2 to about 0.51. Alpha is kept.
    float l = 0.299f * enabledColor.r + 0.587f * enabledColor.g + 0.114f * enabledColor.b;
    desaturatedColor_ = enabledColor;
    desaturatedColor_.r += (l - enabledColor.r) * a;
    desaturatedColor_.g += (l - enabledColor.g) * a;
    desaturatedColor_.b += (l - enabledColor.b) * a;
    if (engine::Toggle* t = toggle.Get()) {
        t->onValueChanged.RemoveAll();
        changed_ = t->onValueChanged.Add(Handle(), [this](bool on) { OnToggleChanged(on); });
    }
}

void PassiveClickToggleUI::RefreshFromState() {
    bool on = IsEnabledInPrefs();
    // Setting the toggle from code can raise its change event; the flag makes OnToggleChanged
    // ignore it.
    suppressCallback_ = true;
    if (engine::Toggle* t = toggle.Get()) t->SetIsOn(on);
    suppressCallback_ = false;
    // A fade still running would overwrite the values set below.
    KillFades();
    if (engine::Image* bg = BgImage.Get()) bg->color = on ? enabledColor : desaturatedColor_;
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(on ? 1.0f : desaturatedAlpha);
}

void PassiveClickToggleUI::OnToggleChanged(bool newValue) {
    if (suppressCallback_) return;
    engine::Prefs::SetInt(PrefKey, newValue ? 1 : 0);
    engine::Prefs::Save();
    SoundManager::PlaySound("Tooltip_Pop");
    KillFades();
    if (engine::Image* bg = BgImage.Get())
        colorTween_ = engine::Tweens::Color(bg, newValue ? enabledColor : desaturatedColor_, fadeDuration)
                          .SetEase(engine::Ease::OutQuad)
                          .SetUpdate(true);
    if (engine::CanvasGroup* group = canvasGroup.Get())
        alphaTween_ = engine::Tweens::Fade(group, newValue ? 1.0f : desaturatedAlpha, fadeDuration)
                          .SetEase(engine::Ease::OutQuad)
                          .SetUpdate(true);
}

// May stop a fade halfway; RefreshFromState on the next enable sets the final look.
void PassiveClickToggleUI::OnDisable() { KillFades(); }

void PassiveClickToggleUI::KillFades() {
    colorTween_.Kill();
    alphaTween_.Kill();
}
