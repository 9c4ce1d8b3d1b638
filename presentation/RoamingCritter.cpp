/*
 * Runs a critter that may or may not appear, wanders inside a box, squashes when poked and
 * sometimes carries a cash bonus for watching an ad. Start settles these in turn: the spawn roll,
 * the position, the bonus claim, then visibility and movement. Poke leads to TryOfferBonusAd for a
 * bonus critter, and the popup's callbacks either pay out and retire the critter or let it be
 * poked for another offer. _isAdBonusCritter governs glow, prompt and offer, while _rewardPending
 * keeps offers from overlapping.
 */
#include "presentation/RoamingCritter.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "engine/app/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "presentation/GoldenCritterCoordinator.h"
#include "presentation/QuavUtil.h"
#include "presentation/SoundManager.h"
#include "services/AdGateController.h"
#include "services/AdRewardPopup.h"
#include "services/MobileFishAchievementManager.h"
#include "services/SteamAchievementManager.h"

using engine::Ease;
using engine::Tweens;
using engine::Vec2;

engine::SpriteRenderer* RoamingCritter::Sprite() const { return spriteRenderer.Get(); }

// Without a boundsCenter object the box is centred on the critter and travels with it, so it sets
// no fixed limit to the roaming.
Vec2 RoamingCritter::BoundsCentre() const {
    return boundsCenter ? boundsCenter->Position() : gameObject()->Position();
}

void RoamingCritter::Start() {
    if (!spriteRenderer) spriteRenderer = engine::Ref<engine::SpriteRenderer>(gameObject()->GetComponent<engine::SpriteRenderer>());
    FetchComponents();
    // Kept before any squash can change the scale, because Poke builds its stretches from this
    // value and returns to it.
    _originalScale = gameObject()->LocalScale();
    ApplyPreset();
    // A chance of 0.3 with a roll of 0.45 switches the critter off here, before it could claim the
    // golden role and take it from one that appears.
    if (engine::Random::Value() > CritterSpawnChanceHelper::GetValue(spawnChance)) {
        SetActive(false);
        return;
    }
    if (randomizeStartPosition) gameObject()->SetPosition(GetRandomPointInBounds());
    // Asking only when an offer could be made leaves the roll open for a later critter.
    if (canBeAdBonusCritter && AdRewardPopup::CanOffer(false)) {
        _isAdBonusCritter = GoldenCritterCoordinator::ClaimGoldenCritter(adBonusChance);
        if (_isAdBonusCritter) StartGlow();
    } else {
        _isAdBonusCritter = false;
    }
    // Must follow the claim, since SetActive reads _isAdBonusCritter to decide whether the prompt
    // shows.
    SetActive(true);
    StartMovement();
}

void RoamingCritter::OnDisable() {
    _pokeSquash.Kill();
    _glowTween.Kill();
    StopMovement();
}

void RoamingCritter::SetActive(bool active) {
    gameObject()->SetActive(active);
    if (adPromptObject) adPromptObject->SetActive(active && _isAdBonusCritter);
}

// boundsSize is the full size, so it is halved: centre x 2 and width 6 give -1 to 5. ClampToBounds
// uses the same box.
Vec2 RoamingCritter::GetRandomPointInBounds() const {
    Vec2 c = BoundsCentre();
    float hx = boundsSize.x * 0.5f, hy = boundsSize.y * 0.5f;
    return {engine::Random::Range(c.x - hx, c.x + hx), engine::Random::Range(c.y - hy, c.y + hy)};
}

Vec2 RoamingCritter::ClampToBounds(Vec2 target) const {
    Vec2 c = BoundsCentre();
    float hx = boundsSize.x * 0.5f, hy = boundsSize.y * 0.5f;
    return {std::clamp(target.x, c.x - hx, c.x + hx), std::clamp(target.y, c.y - hy, c.y + hy)};
}

Vec2 RoamingCritter::PickDirection() const {
    Vec2 c = BoundsCentre();
    Vec2 p = gameObject()->Position();
    float hx = boundsSize.x * 0.5f, hy = boundsSize.y * 0.5f;
    // 0 is the centre and 1 the edge of the box. An axis with almost no extent counts as centred,
    // which avoids dividing by zero.
    float nx = hx > 0.01f ? std::abs(p.x - c.x) / hx : 0.0f;
    float ny = hy > 0.01f ? std::abs(p.y - c.y) / hy : 0.0f;
    if (moveOnYAxis) {
        float e = std::max(nx, ny);
        Vec2 r = engine::Random::InsideUnitCircle().Normalized();
        if (e <= 0.6f) return r;
        Vec2 toward = c - p;
        toward = toward.Length() > 0.00001f ? toward.Normalized() : Vec2{};
        float t = std::min(e, 1.0f);
        // Beyond 0.6 the random direction bends towards the centre by the edge value itself: at
        // 0.8 it is one fifth random and four fifths inward, and at 1 or outside it points
        // straight back. If the two cancel out, the result is zero, no direction at all.
        Vec2 bent = r + (toward - r) * t;
        return bent.Length() > 0.00001f ? bent.Normalized() : Vec2{};
    }
    // Sideways walkers turn back in the outer part of the box and otherwise choose a side by an
    // even coin toss.
    if (nx > 0.6f) return c.x < p.x ? Vec2{-1.0f, 0.0f} : Vec2{1.0f, 0.0f};
    return engine::Random::Value() <= 0.5f ? Vec2{-1.0f, 0.0f} : Vec2{1.0f, 0.0f};
}

void RoamingCritter::StartGlow() {
    engine::SpriteRenderer* sprite = Sprite();
    if (!sprite) return;
    _glowTween.Kill();
    // The callbacks hold this reference instead of the critter, so they can check that the
    // renderer still exists.
    engine::Ref<engine::SpriteRenderer> ref = spriteRenderer;
    _glowTween = Tweens::To([ref] { return ref ? ref->color : engine::Color::White(); },
                            [ref](engine::Color c) {
                                if (ref) ref->color = c;
                            },
                            glowColor, 1.0f / glowPulseSpeed)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetLink(sprite->gameObject()->Handle());
}

void RoamingCritter::StopGlow() {
    _glowTween.Kill();
    _glowTween = {};
    // A killed tween leaves the colour wherever the pulse had got to, so the tint is set back to
    // white.
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->color = engine::Color::White();
}

void RoamingCritter::Poke() {
    // Pokes during the 0.35 seconds of squash are dropped whole, so they neither stack animations
    // nor repeat the notifications, the sound or the offer.
    if (_pokeSquash.IsActive()) return;
    if (SteamAchievementManager* steam = SteamAchievementManager::Instance()) steam->NotifyCritterPoked();
    MobileFishAchievementManager::Instance()->NotifyCritterPoked();
    if (!clickSoundID.empty()) SoundManager::PlaySound(clickSoundID, clickSoundVolume);
    engine::GameObject* go = gameObject();
    Vec2 s = _originalScale;
    _pokeSquash = Tweens::Sequence()
                      .Append(Tweens::Scale(go, Vec2{s.x * 1.3f, s.y * 0.7f}, 0.1f).SetEase(Ease::OutQuad))
                      .Append(Tweens::Scale(go, Vec2{s.x * 0.85f, s.y * 1.15f}, 0.1f).SetEase(Ease::OutQuad))
                      .Append(Tweens::Scale(go, s, 0.15f).SetEase(Ease::OutBounce));
    if (_isAdBonusCritter) TryOfferBonusAd();
}

void RoamingCritter::TryOfferBonusAd() {
    if (_rewardPending) return;
    _rewardPending = true;
    float bonus = engine::Random::Range(static_cast<float>(minBonusCash), static_cast<float>(maxBonusCash));
    // Kept so that the payout equals the amount passed to the popup, even though it is drawn at
    // random.
    _bonusCashAmount = bonus;
    std::string title = Quav::QuavUtil::LocalizeString(BonusTitleKey);
    std::string body = Quav::QuavUtil::LocalizeString(BonusBodyKey);
    // The popup may outlast the critter, so its callbacks go through a reference that they test
    // first.
    engine::Ref<RoamingCritter> self(this);
    AdRewardPopup* popup = AdRewardPopup::Offer(
        title, body, BonusPlacement, bonus,
        [self] {
            if (self) self->OnBonusAdCompleted();
        },
        [self] {
            if (self) self->_rewardPending = false;
        });
    if (!popup) {
        // With no popup the critter becomes an ordinary one, and later pokes only squash it.
        _rewardPending = false;
        _isAdBonusCritter = false;
        StopGlow();
        // The prompt goes with the glow: left up, it would promise an offer that no press can open.
        if (adPromptObject) adPromptObject->SetActive(false);
    }
}

void RoamingCritter::OnBonusAdCompleted() {
    _rewardPending = false;
    if (GameManager* game = GameManager::Instance()) game->AddEarnings(_bonusCashAmount, BonusPlacement);
    if (AdGateController* gate = AdGateController::Instance()) gate->ClearInterstitialCooldown();
    StopGlow();
    // Switching the object off hides the prompt as well, though _isAdBonusCritter is still set.
    SetActive(false);
}
