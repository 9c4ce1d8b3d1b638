#pragma once
// What every scene critter shares, hopping or walking: the appearance roll,
// the roaming rectangle and start position, the choice of a direction and the
// clamp, the poke (squash and sound), and the golden bonus role with its glow,
// prompt object and rewarded-ad offer. The kinds add a preset and a movement.
// Everything runs on scaled game time.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/physics/WorldPointer.h"
#include "engine/tween/Tween.h"
#include "presentation/CritterSpawnChance.h"

namespace engine {
class SpriteRenderer;
}

class RoamingCritter : public engine::Behaviour, public engine::WorldPointerHandler {
public:
    static constexpr const char* BonusPlacement = "bonus_critter";
    static constexpr const char* BonusTitleKey = "#ui.ads.critter.title";
    static constexpr const char* BonusBodyKey = "#ui.ads.critter.desc";

    // Centre of the roaming rectangle; unset, the critter's own transform (so it moves with the critter).
    engine::Ref<engine::GameObject> boundsCenter;
    engine::Vec2 boundsSize{4.0f, 2.0f};
    bool randomizeStartPosition = true;
    CritterSpawnChance spawnChance = CritterSpawnChance::Always;
    bool moveOnYAxis = false;
    std::string clickSoundID = "critter_click";
    float clickSoundVolume = 0.5f;
    // Unset: the sprite renderer on the critter's own object, found on the first frame.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool canBeAdBonusCritter = true;
    engine::Ref<engine::GameObject> adPromptObject;
    float adBonusChance = 0.33f;
    engine::Color glowColor{1.0f, 0.95f, 0.4f, 1.0f};
    float glowPulseSpeed = 1.2f;
    double minBonusCash = 25.0;
    double maxBonusCash = 100.0;

    bool IsAdBonusCritter() const { return _isAdBonusCritter; }
    bool RewardPending() const { return _rewardPending; }
    double BonusCashAmount() const { return _bonusCashAmount; }
    engine::Vec2 OriginalScale() const { return _originalScale; }
    bool IsPokeSquashing() const { return _pokeSquash.IsPlaying(); }
    bool IsGlowing() const { return _glowTween.IsActive(); }
    // The rectangle's centre in world units (the critter's own position when unset).
    engine::Vec2 BoundsCentre() const;

    // The player pressed the critter.
    void Poke();

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(const engine::WorldPointerEvent&) override { Poke(); }

protected:
    virtual void FetchComponents() {}
    virtual void ApplyPreset() = 0;
    virtual void StartMovement() = 0;
    // The kind's own clean-up when the critter is switched off.
    virtual void StopMovement() = 0;

    void SetActive(bool active);
    engine::Vec2 GetRandomPointInBounds() const;
    engine::Vec2 ClampToBounds(engine::Vec2 target) const;
    engine::Vec2 PickDirection() const;
    void StartGlow();
    void StopGlow();
    void TryOfferBonusAd();
    void OnBonusAdCompleted();

    engine::SpriteRenderer* Sprite() const;

    double _bonusCashAmount = 0.0;
    engine::Vec2 _originalScale{1.0f, 1.0f};
    engine::Tween _pokeSquash;
    engine::Tween _glowTween;
    bool _rewardPending = false;
    bool _isAdBonusCritter = false;
};
