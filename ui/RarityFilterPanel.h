#pragma once
// The end-game rarity filter: hidden until the Kraken has been caught, then
// one toggle per rarity that keeps that rarity out of the catch roll. The
// disabled set lives in the player stats, which refuse to switch off the last
// enabled rarity; a refused toggle snaps back on with the error sound.
//
// Preferences read: "KrakenCaught" (int, 1 once caught), and the log's
// "FishLog_Kraken_Legendary" for saves from before that flag.
#include <vector>

#include "core/FishRarity.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/object/Object.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class Toggle;
class TypewriterText;
}  // namespace engine
class RarityToggleUI;

class RarityFilterPanel : public engine::Behaviour {
public:
    engine::Prefab rarityTogglePrefab;  // builds one object carrying a RarityToggleUI
    engine::Ref<engine::GameObject> toggleListParent;
    engine::Ref<engine::GameObject> gateRoot;  // optional: this object when unset

    // True once the Kraken was caught; carries a caught Kraken of an older save over to the flag.
    static bool IsUnlocked();
    void RefreshGate();
    void NotifyToggleChanged();

    const std::vector<engine::Ref<RarityToggleUI>>& Toggles() const { return _spawned; }
    bool Built() const { return _built; }

    void OnEnable() override;
    void Start() override;

private:
    engine::GameObject* Gate();
    bool ApplyGate();
    void Build();

    std::vector<engine::Ref<RarityToggleUI>> _spawned;
    bool _built = false;
};

class RarityToggleUI : public engine::Behaviour {
public:
    // Background per rarity, Common first; content may give a shorter list.
    std::vector<engine::Color> rarityColors{engine::Color{0.5f, 0.5f, 0.5f, 1.0f}, engine::Color{0.0f, 1.0f, 0.0f, 1.0f},
                                            engine::Color{0.0f, 0.0f, 1.0f, 1.0f}, engine::Color{1.0f, 0.0f, 1.0f, 1.0f},
                                            engine::Color{1.0f, 0.0f, 0.0f, 1.0f}};
    engine::Ref<engine::Image> BgImage;
    engine::Ref<engine::TypewriterText> RarityText;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Toggle> toggle;
    float fadeDuration = 0.25f;
    float desaturationAmount = 1.0f;
    float desaturatedAlpha = 0.6f;

    void Setup(FishRarity rarity, RarityFilterPanel* owner);
    void RefreshFromState();

    FishRarity Rarity() const { return _rarity; }
    engine::Color FullColor() const { return _fullColor; }
    engine::Color DesaturatedColor() const { return _desaturatedColor; }
    // `color` moved toward its grey by `amount` (clamped to 0..1), alpha kept.
    static engine::Color Desaturate(engine::Color color, float amount);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnToggleChanged(bool newValue);
    void SetToggleQuietly(bool on);
    void FadeBgColor(bool isOn);
    void ApplyBgColorImmediate(bool isOn);
    void KillTweens();

    FishRarity _rarity = FishRarity::Common;
    engine::Ref<RarityFilterPanel> _owner;
    bool _suppressCallback = false;
    bool _hasRarity = false;
    engine::Color _fullColor{}, _desaturatedColor{};
    engine::Tween _colorTween, _alphaTween;
    engine::Subscription _changed;
};
