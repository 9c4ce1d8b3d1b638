/*
 * Draws one species row and animates its hover, selection and "new" badge. Setup fills the row
 * from the log's counts and subscribes it to its button and to the panel's newFishSelected. A
 * click marks the species as seen and hands it to the panel, whose event then comes back to the
 * rows as OnSelectionChanged. The row stores no selected flag: IsSelected asks the panel each
 * time. Row and glow tweens are keyed by their objects, the badge's shrink by BadgeKey.
 */
#include "ui/FishLogSpeciesEntry.h"

#include <algorithm>

#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "engine/app/Random.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "presentation/ArtLookup.h"
#include "ui/FishLogPanel.h"
#include "ui/MaterialImage.h"

namespace {
// The badge's shrink is keyed apart from the badge's own tweens.
const void* BadgeKey(const engine::GameObject* badge) { return reinterpret_cast<const char*>(badge) + 1; }
}  // namespace

void FishLogSpeciesEntry::Setup(Fish* data, FishLogPanel* panel) {
    speciesData = data;
    parentPanel = engine::Ref<FishLogPanel>(panel);
    if (!data) return;
    if (engine::Image* glow = glowImage.Get()) glow->color.a = 0.0f;
    gameObject()->SetLocalScale({1.0f, 1.0f});

    MaterialImage* art = icon.Get();
    // The artwork is that of the first listed rarity, whatever rarity has been caught.
    if (art && !data->availableRarities.empty()) art->sprite = FindArt(data->availableRarities.front().artwork);

    FishLogManager* log = FishLogManager::Instance();
    // Without a log manager the count is 0 and the species is drawn as unknown.
    int count = log ? log->GetTotalCatchCountForSpecies(data->speciesName) : 0;
    if (engine::GameObject* badge = newIndicator.Get()) {
        // The count is checked too, so a species that was never caught shows no badge even if the
        // log calls it new.
        bool shown = !trailerMode && log && log->IsFishNew(data->speciesName) && count > 0;
        badge->SetActive(shown);
        // The shrink in HideNewIndicator ends at scale 0, so a badge shown again needs its full
        // size back.
        badge->SetLocalScale({1.0f, 1.0f});
    }

    engine::Label* name = speciesNameText.Get();
    if (count <= 0) {
        if (name) name->SetText("?????");
        if (art) art->material = silhouetteMaterial;
        // An unknown species gets the first frame, so the row gives no hint of its rarity.
        if (!rarityBorders.empty()) ApplyFrame(0);
    } else {
        if (name) name->SetText(data->LocalizedName());
        if (art) art->material = nullptr;
        ApplyCaughtBorder();
    }
    // This comes after the normal branches because it overrides what they set, for caught species
    // as well.
    if (trailerMode) {
        if (art) art->material = silhouetteMaterial;
        if (name) name->SetText("?????");
        if (!rarityBorders.empty())
            ApplyFrame(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rarityBorders.size()))));
    }

    // Dropping the old subscriptions first lets Setup run again without one click being handled
    // twice.
    subscriptions_.Clear();
    if (engine::Button* button = selectButton.Get())
        subscriptions_ += button->onClick.Add(Handle(), [this] { OnClicked(); });
    if (panel) subscriptions_ += panel->newFishSelected.Add(Handle(), [this] { OnSelectionChanged(); });

    // The selected look is set at once, not tweened, so a rebuilt list shows its selected row
    // already glowing and enlarged.
    bool selected = IsSelected();
    if (engine::Image* glow = glowImage.Get()) glow->color.a = selected ? 1.0f : 0.0f;
    gameObject()->SetLocalScale(selected ? engine::Vec2{selectedScale, selectedScale} : engine::Vec2{1.0f, 1.0f});
}

// The frame and accent of rarity `index`. Lists from content may stop short of
// the rarer tiers: those take the list's last entry.
void FishLogSpeciesEntry::ApplyFrame(std::size_t index) {
    // With three frames, index 4 takes entry 2. Frames and colours are clamped separately, each to
    // its own list.
    if (!rarityBorders.empty())
        if (engine::Image* frame = borderImage.Get()) frame->panel = rarityBorders[std::min(index, rarityBorders.size() - 1)];
    if (!rarityColors.empty())
        if (engine::Image* accent = crackerImage.Get()) accent->color = rarityColors[std::min(index, rarityColors.size() - 1)];
}

void FishLogSpeciesEntry::ApplyCaughtBorder() {
    // A boss that names no border falls through to the frame of its best rarity, like other fish.
    if (speciesData->isBossFish && !speciesData->bossBorderSprite.empty()) {
        if (engine::Image* frame = borderImage.Get()) frame->panel = bossBorder;
        if (engine::Image* accent = crackerImage.Get()) accent->color = speciesData->bossAccentColor;
        return;
    }
    if (rarityBorders.empty()) return;
    FishLogManager* log = FishLogManager::Instance();
    FishRarity best = FishRarity::Common;
    bool any = false;
    // Keeps the highest rarity with at least one catch: counts of 5 Common and 1 Rare give Rare.
    // If no listed rarity has a count, best stays Common.
    for (const RarityData& r : speciesData->availableRarities)
        if (log && log->GetCatchCount(speciesData->speciesName, FishRarityName(r.rarity)) > 0 && (!any || r.rarity > best)) {
            best = r.rarity;
            any = true;
        }
    // This clamp uses the number of frames, so it limits the accent too: with three frames and
    // five colours, rarity 4 takes colour 2.
    ApplyFrame(std::min(static_cast<std::size_t>(best), rarityBorders.size() - 1));
}

bool FishLogSpeciesEntry::IsSelected() const {
    FishLogPanel* panel = parentPanel.Get();
    return panel && speciesData && panel->selectedFish == speciesData;
}

float FishLogSpeciesEntry::GlowAlpha() const {
    engine::Image* glow = glowImage.Get();
    return glow ? glow->color.a : 0.0f;
}

void FishLogSpeciesEntry::FadeGlow(float to) {
    if (engine::Image* glow = glowImage.Get()) engine::Tweens::Fade(glow, to, animDuration);
}

void FishLogSpeciesEntry::OnSelectionChanged() {
    engine::GameObject* go = gameObject();
    // A hover tween still running would pull against the new target. The tweens below start from
    // wherever it stopped.
    engine::Tweens::Kill(go);
    if (engine::Image* glow = glowImage.Get()) engine::Tweens::Kill(glow);
    float scale = go->LocalScale().x;
    if (IsSelected()) {
        // The thresholds spare rows that are already there. With selectedScale 1.1 the limit is
        // 1.09, so a hovered row at 1.05 grows and one at 1.1 is left alone.
        if (GlowAlpha() < 0.99f) FadeGlow(1.0f);
        if (scale < selectedScale - 0.01f)
            engine::Tweens::Scale(go, selectedScale, animDuration).SetEase(engine::Ease::OutBack);
    } else {
        if (GlowAlpha() > 0.01f) FadeGlow(0.0f);
        if (scale > 1.01f) engine::Tweens::Scale(go, 1.0f, animDuration);
    }
}

void FishLogSpeciesEntry::OnPointerEnter(engine::PointerEventData&) {
    // The hover scale is smaller than the selected one by default, so hovering would shrink and
    // dim a selected row.
    if (IsSelected()) return;
    FadeGlow(0.5f);
    engine::Tweens::Scale(gameObject(), hoverScale, animDuration).SetEase(engine::Ease::OutBack);
}

void FishLogSpeciesEntry::OnPointerExit(engine::PointerEventData&) {
    if (IsSelected()) return;
    FadeGlow(0.0f);
    engine::Tweens::Scale(gameObject(), 1.0f, animDuration);
}

void FishLogSpeciesEntry::OnClicked() {
    if (!speciesData) return;
    FishLogManager* log = FishLogManager::Instance();
    if (log && log->IsFishNew(speciesData->speciesName)) {
        // The mark is made quietly with false, because an announcement makes the panel rebuild its
        // list, which would destroy this row in the middle of the shrink. If no badge is showing,
        // the callback below runs at once, before the selection.
        log->MarkFishAsSeen(speciesData->speciesName, false);
        // The rest of the game hears of it once the badge has gone.
        HideNewIndicator(true, [] {
            if (FishLogManager* l = FishLogManager::Instance()) l->RefreshLogEvents();
        });
    }
    if (FishLogPanel* panel = parentPanel.Get()) panel->OnSpeciesSelected(speciesData);
}

// Stays true during the shrink, since the badge is switched off only when that ends.
bool FishLogSpeciesEntry::NewIndicatorShown() const {
    engine::GameObject* badge = newIndicator.Get();
    return badge && badge->ActiveSelf();
}

// onComplete may be empty. It runs before this returns when no badge is showing or animate is
// false, otherwise when the 0.3 second shrink completes.
void FishLogSpeciesEntry::HideNewIndicator(bool animate, std::function<void()> onComplete) {
    engine::GameObject* badge = newIndicator.Get();
    if (!badge || !badge->ActiveSelf()) {
        if (onComplete) onComplete();
        return;
    }
    engine::Tweens::Kill(badge);
    engine::Tweens::Kill(BadgeKey(badge));
    if (!animate) {
        badge->SetActive(false);
        if (onComplete) onComplete();
        return;
    }
    // The callback runs later, when the badge may be gone, so it holds a Ref and checks it.
    engine::Ref<engine::GameObject> ref(badge);
    engine::Tweens::Scale(badge, 0.0f, 0.3f)
        .SetEase(engine::Ease::InBack)
        .SetTarget(BadgeKey(badge))
        .OnComplete([ref, onComplete = std::move(onComplete)] {
            if (engine::GameObject* go = ref.Get()) go->SetActive(false);
            if (onComplete) onComplete();
        });
}

void FishLogSpeciesEntry::OnDestroy() {
    subscriptions_.Clear();
    // Tweens still running would go on writing to objects that are being destroyed. The badge
    // needs both kills, as its shrink does not answer to the badge's own address.
    engine::Tweens::Kill(gameObject());
    if (engine::Image* glow = glowImage.Get()) engine::Tweens::Kill(glow);
    if (engine::GameObject* badge = newIndicator.Get()) {
        engine::Tweens::Kill(badge);
        engine::Tweens::Kill(BadgeKey(badge));
    }
}
