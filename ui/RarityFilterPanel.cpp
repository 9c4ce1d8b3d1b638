/*
 * Shows or hides the rarity filter according to the saved catches and builds its toggles once it
 * is unlocked. A click runs through OnToggleChanged to PlayerStats, which holds the enabled set
 * and may refuse the change. The toggles only mirror that set: after an accepted change the panel
 * makes its spawned toggles read it again. Writes to a toggle from code are kept silent, so
 * mirroring is not taken for a click.
 */
#include "ui/RarityFilterPanel.h"

#include <algorithm>

#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/PlayerStats.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/TypewriterText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "presentation/SoundManager.h"

bool RarityFilterPanel::IsUnlocked() {
    if (engine::Prefs::GetInt("KrakenCaught", 0) == 1) return true;
    FishLogManager* log = FishLogManager::Instance();
    bool caught = (log && log->HasCaughtSpecies("Kraken")) || engine::Prefs::GetInt("FishLog_Kraken_Legendary", 0) > 0;
    if (!caught) return false;
    // Storing the flag lets later calls return at the first line without searching the log again.
    engine::Prefs::SetInt("KrakenCaught", 1);
    engine::Prefs::Save();
    return true;
}

engine::GameObject* RarityFilterPanel::Gate() {
    engine::GameObject* root = gateRoot.Get();
    return root ? root : gameObject();
}

bool RarityFilterPanel::ApplyGate() {
    bool unlocked = IsUnlocked();
    engine::GameObject* gate = Gate();
    // Without a gateRoot the gate is this panel's own object, so a locked panel switches itself
    // off. RefreshGate can then be called from elsewhere to show it after the unlock.
    if (gate->ActiveSelf() != unlocked) gate->SetActive(unlocked);
    return unlocked;
}

void RarityFilterPanel::OnEnable() {
    if (!ApplyGate()) return;
    // A panel that is already built only rereads the state, which may have changed while it was
    // hidden. If PlayerStats does not exist yet, building is left to Start or RefreshGate.
    if (_built) NotifyToggleChanged();
    else if (PlayerStats::Instance()) Build();
}

void RarityFilterPanel::Start() { RefreshGate(); }

void RarityFilterPanel::RefreshGate() {
    if (ApplyGate() && !_built) Build();
}

void RarityFilterPanel::Build() {
    engine::GameObject* parent = toggleListParent.Get();
    if (!rarityTogglePrefab || !parent) {
        engine::Log::Warning("[RarityFilterPanel] Missing prefab or list parent \u2014 cannot build.");
        return;
    }
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed.
    for (std::size_t i = parent->ChildCount(); i-- > 0;) engine::Object::Destroy(parent->Child(i));
    _spawned.clear();
    for (FishRarity rarity : kAllFishRarities) {
        engine::GameObject* go = engine::Instantiate(rarityTogglePrefab, parent);
        if (!go) continue;
        auto* toggle = go->GetComponent<RarityToggleUI>();
        if (!toggle) {
            engine::Log::Error("[RarityFilterPanel] Prefab is missing a RarityToggleUI component.");
            engine::Object::Destroy(go);
            continue;
        }
        toggle->Setup(rarity, this);
        _spawned.emplace_back(toggle);
    }
    // Stays false when the prefab or parent is missing, so a later enable or RefreshGate tries
    // again.
    _built = true;
}

void RarityFilterPanel::NotifyToggleChanged() {
    for (const auto& ref : _spawned)
        if (RarityToggleUI* toggle = ref.Get()) toggle->RefreshFromState();
}

// ------------------------------------------------------------------ toggle

engine::Color RarityToggleUI::Desaturate(engine::Color c, float amount) {
    float a = std::clamp(amount, 0.0f, 1.0f);
    // Weighted brightness, with green counting most. Pure green (0, 1, 0) has l = 0.587, so amount
    // 1 gives 0.587 in all three channels and amount 0.5 gives (0.2935, 0.7935, 0.2935).
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {c.r + (l - c.r) * a, c.g + (l - c.g) * a, c.b + (l - c.b) * a, c.a};
}

void RarityToggleUI::Setup(FishRarity rarity, RarityFilterPanel* owner) {
    _rarity = rarity;
    _owner = engine::Ref<RarityFilterPanel>(owner);
    _hasRarity = true;
    auto index = static_cast<std::size_t>(rarity);
    // A colour list from content may stop short of the rarer tiers: those take its last colour.
    if (!rarityColors.empty()) _fullColor = rarityColors[std::min(index, rarityColors.size() - 1)];
    _desaturatedColor = Desaturate(_fullColor, desaturationAmount);
    if (engine::TypewriterText* text = RarityText.Get())
        text->SetText("<c=" + FishRarityName(rarity) + "><j>" + FishRarityExtensions::GetLocalizedText(rarity) + "</c></j>");
    RefreshFromState();
    // Clears the subscription of an earlier Setup even when there is no toggle to subscribe to
    // now.
    _changed = {};
    if (engine::Toggle* t = toggle.Get()) {
        _changed = t->onValueChanged.Add(Handle(), [this](bool on) { OnToggleChanged(on); });
    }
}

void RarityToggleUI::SetToggleQuietly(bool on) {
    // A second guard beside SetIsOnWithoutNotify: while it is set, OnToggleChanged returns before
    // it reaches PlayerStats.
    _suppressCallback = true;
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
    _suppressCallback = false;
}

void RarityToggleUI::RefreshFromState() {
    if (!_hasRarity) return;
    PlayerStats* stats = PlayerStats::Instance();
    // Without player stats every rarity counts as enabled.
    bool enabled = stats ? stats->IsRarityEnabled(_rarity) : true;
    SetToggleQuietly(enabled);
    ApplyBgColorImmediate(enabled);
}

void RarityToggleUI::OnToggleChanged(bool newValue) {
    if (_suppressCallback) return;
    PlayerStats* stats = PlayerStats::Instance();
    if (stats && !stats->SetRarityEnabled(_rarity, newValue)) {
        // The background has not been touched yet at this point, so only the switch itself has to
        // go back on.
        SetToggleQuietly(true);
        SoundManager::PlaySound("Error");
        return;
    }
    SoundManager::PlaySound("Tooltip_Pop");
    FadeBgColor(newValue);
    if (RarityFilterPanel* owner = _owner.Get()) owner->NotifyToggleChanged();
}

void RarityToggleUI::KillTweens() {
    _colorTween.Kill();
    _alphaTween.Kill();
}

void RarityToggleUI::FadeBgColor(bool isOn) {
    if (engine::Image* bg = BgImage.Get()) {
        _colorTween.Kill();
        _colorTween = engine::Tweens::Color(bg, isOn ? _fullColor : _desaturatedColor, fadeDuration)
                          .SetEase(engine::Ease::OutQuad)
                          .SetUpdate(true);
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        _alphaTween.Kill();
        _alphaTween = engine::Tweens::Fade(group, isOn ? 1.0f : desaturatedAlpha, fadeDuration)
                          .SetEase(engine::Ease::OutQuad)
                          .SetUpdate(true);
    }
}

void RarityToggleUI::ApplyBgColorImmediate(bool isOn) {
    // A fade still running would overwrite the colour and alpha set below.
    KillTweens();
    if (engine::Image* bg = BgImage.Get()) bg->color = isOn ? _fullColor : _desaturatedColor;
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(isOn ? 1.0f : desaturatedAlpha);
}

void RarityToggleUI::OnEnable() {
    // On a new row OnEnable can run before Setup, when there is no rarity to look up yet.
    if (_hasRarity) RefreshFromState();
}

// A fade cut off here leaves a half-way colour, which the next OnEnable replaces with the final
// one.
void RarityToggleUI::OnDisable() { KillTweens(); }
