#include "fishing/FishCaughtAlert.h"

#include <algorithm>
#include <cmath>

#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/CurrencyFormatter.h"
#include "core/PlayerStats.h"
#include "core/SaturatingInt.h"
#include <fmt/format.h>

#include "engine/locale/Locale.h"
#include "presentation/ArtLookup.h"
#include "presentation/RarityPalette.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SoundManager.h"

namespace {
std::string Text(std::string_view key) { return engine::Locale::GetString("Skills", key); }

std::string Hex(engine::Color c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(c.r), channel(c.g), channel(c.b));
}
}  // namespace

void FishCaughtAlert::Awake() {
    if (!ClaimInstance(/*persistent=*/false)) return;
    if (engine::RectTransform* panel = mainPanel.Get()) homePosition_ = panel->AnchoredPosition();
    perfectCatchText.SetVisible(false);
    if (engine::GameObject* banner = doubleCatchBanner.Get()) banner->SetActive(false);
    IsVisible = false;
    Shown()->SetActive(false);
}

void FishCaughtAlert::OnDisable() {
    if (IsRegisteredInstance()) IsVisible = false;
}

engine::GameObject* FishCaughtAlert::Shown() const {
    engine::RectTransform* panel = mainPanel.Get();
    return panel ? panel->gameObject() : gameObject();
}

engine::Color FishCaughtAlert::GetRarityColor(FishRarity rarity) {
    for (const RarityPalette::Entry& e : RarityPalette::All())
        if (e.rarity == rarity) return e.alert;
    return engine::Color::White();
}

void FishCaughtAlert::TriggerAlert(const CaughtFish& fish, int fishLevel, float oldXp, int xpToNextLevel,
                                   bool isFinalCatch) {
    FishCaughtAlert* alert = Instance();
    if (!alert) return;
    IsVisible = true;
    alert->Shown()->SetActive(true);
    alert->ShowAlert(fish, fishLevel, oldXp, xpToNextLevel, isFinalCatch);
}

engine::Vec2 FishCaughtAlert::OffscreenPosition() const {
    float width = mainPanel ? mainPanel->Width() : 600.0f;
    return {homePosition_.x - width - 50.0f, homePosition_.y};
}

void FishCaughtAlert::SetStarsVisible(int count) {
    engine::GameObject* stars = starRatingParent.Get();
    if (!stars) return;
    for (std::size_t i = 0; i < stars->ChildCount(); ++i) {
        engine::GameObject* star = stars->Child(i);
        bool on = static_cast<int>(i) < count;
        star->SetActive(on);
        if (!on) star->SetLocalScale({0.0f, 0.0f});
    }
}

std::string FishCaughtAlert::GoldLine(double gold, double bonus, bool withBonus) const {
    std::string hex = Hex(currencySymbolColor);
    std::string line = Text("#ui.text.value") + ": " + CurrencyFormatter::FormatMoney(gold) + "<color=#" + hex + "> " +
                       Text("#ui.unit.gold");
    if (!withBonus) return line + "</color> ";
    return line + "</color> (+" + CurrencyFormatter::FormatMoney(bonus) + "<color=#" + hex + "> " +
           Text("#ui.unit.gold") + "</color>)";
}

void FishCaughtAlert::ShowAlert(const CaughtFish& fish, int fishLevel, float oldXp, int xpToNextLevel,
                                bool isFinalCatch) {
    IsVisible = true;
    StopRoutine(presentation_);
    if (engine::RectTransform* panel = mainPanel.Get()) {
        engine::Tweens::Kill(panel->gameObject(), /*complete=*/true);
        panel->SetAnchoredPosition(OffscreenPosition());
    }
    Shown()->SetActive(true);
    SetStarsVisible(0);
    fishNameText.SetText("<w=once>" + (fish.fish ? fish.fish->LocalizedName() : fish.fishName));
    FishRarity rarity = fish.rarityData.rarity;
    rarityText.SetText("<c=" + fish.rarityName + "><j>" + FishRarityExtensions::GetLocalizedText(rarity));
    rarityText.SetColor(GetRarityColor(rarity));
    levelText.SetText(engine::Format(Text("#ui.text.level.simple"), fishLevel));
    if (engine::Image* icon = fishIconImage.Get()) {
        icon->sprite = FindArt(fish.artwork);
        icon->gameObject()->SetLocalScale({0.0f, 0.0f});
    }
    if (engine::Image* bar = xpBarFillImage.Get())
        bar->SetFillAmount(xpToNextLevel > 0 ? oldXp / static_cast<float>(xpToNextLevel) : 0.0f);

    int n = fish.isTripleCatch ? 3 : fish.isDoubleCatch ? 2 : 1;
    bool multi = fish.isDoubleCatch || fish.isTripleCatch;
    if (engine::GameObject* banner = doubleCatchBanner.Get()) banner->SetActive(multi);
    if (multi) catchBonusText.SetText(Text(fish.isTripleCatch ? "#ui.text.triple.catch" : "#ui.text.double.catch"));

    PlayerStats* stats = PlayerStats::Instance();
    GameManager* game = GameManager::Instance();
    int zoneLevel = game && game->currentZone ? game->currentZone->currentLevel : 1;
    double valueFactor = stats ? static_cast<double>(stats->FishValueMultiplier()) *
                                     static_cast<double>(stats->GetFishValueZoneSynergyMultiplier(zoneLevel))
                               : 1.0;
    double h = engine::RoundHalfToEven(fish.value * valueFactor);
    shownGold = h * n;
    float bonusFactor = (stats ? stats->perfectCatchBonusMultiplier : 1.25f) - 1.0f;
    currentBonusGold = fish.isPerfectCatch ? engine::RoundHalfToEven(h * static_cast<double>(bonusFactor)) * n : 0.0;
    goldValueText.SetText(GoldLine(0.0, 0.0, fish.isPerfectCatch));
    perfectCatchText.SetVisible(fish.isPerfectCatch);
    if (fish.isPerfectCatch) perfectCatchText.SetText(Text("#ui.text.perfect.catch"));

    // The bar shows what the fish log has just added to the species, so it
    // ends where the stored XP ends.
    FishLogManager* log = FishLogManager::Instance();
    xpToShow = log ? log->GetSpeciesXpGain(fish) : engine::RoundHalfToEvenToInt32(static_cast<double>(fish.xpValue) * n);
    levelUps = 0;
    presentation_ = StartRoutine(Present(fish, fishLevel, oldXp, xpToNextLevel, isFinalCatch));
}

engine::Routine FishCaughtAlert::Present(CaughtFish fish, int fishLevel, float oldXp, int xpToNextLevel,
                                         bool isFinalCatch) {
    SoundManager::PlaySound("Slide");
    if (engine::RectTransform* panel = mainPanel.Get())
        engine::Tweens::AnchorMove(panel, homePosition_, 0.35f).SetEase(engine::Ease::OutBack);
    co_await engine::WaitSeconds(isFinalCatch ? 0.05 : 0.2);

    if (engine::Image* icon = fishIconImage.Get())
        engine::Tweens::Scale(icon->gameObject(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
    if (fish.isDoubleCatch || fish.isTripleCatch) SoundManager::PlaySound("LevelUp");

    int stars = static_cast<int>(fish.rarityData.rarity);
    for (int i = 0; i <= stars; ++i) {
        if (engine::GameObject* parent = starRatingParent.Get(); parent && static_cast<std::size_t>(i) < parent->ChildCount()) {
            engine::GameObject* star = parent->Child(static_cast<std::size_t>(i));
            star->SetActive(true);
            engine::Tweens::Scale(star, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        }
        SoundManager::PlaySound("SmallChime", 0.1f + 0.03f * static_cast<float>(i), 0.8f + 0.04f * static_cast<float>(i));
        co_await engine::WaitSeconds(starAnimDelay);
    }

    engine::Ref<FishCaughtAlert> self(this);
    double gold = shownGold, bonus = currentBonusGold;
    engine::Tweens::Float(0.0f, 1.0f, countUpDuration, [self, gold, bonus](float p) {
        if (self) self->goldValueText.SetText(self->GoldLine(gold * p, bonus * p, bonus > 0.0));
    }).SetLink(Handle());

    // The XP bar fills with this catch, once per level crossed.
    float barXp = oldXp;
    int barLevel = fishLevel;
    int need = std::max(1, xpToNextLevel);
    float remaining = static_cast<float>(xpToShow);
    while (remaining > 0.0f) {
        float segment = std::min(remaining, static_cast<float>(need) - barXp);
        if (segment <= 0.0f) segment = remaining;
        float duration = std::max(0.6f * segment / static_cast<float>(xpToShow), 0.1f);
        if (engine::Image* bar = xpBarFillImage.Get())
            engine::Tweens::Fill(bar, (barXp + segment) / static_cast<float>(need), duration).SetEase(engine::Ease::Linear);
        co_await engine::WaitSeconds(duration);
        barXp += segment;
        remaining -= segment;
        if (barXp >= static_cast<float>(need)) {
            SoundManager::PlaySound("Fish_LevelUp");
            ++levelUps;
            barXp = 0.0f;
            barLevel = SaturatingAdd(barLevel, 1);
            levelText.SetText(engine::Format(Text("#ui.text.level.short"), barLevel));
            need = std::max(1, fish.fish ? fish.fish->GetXpForNextLevel(barLevel) : need);
            if (engine::Image* bar = xpBarFillImage.Get()) bar->SetFillAmount(0.0f);
        }
    }
    if (levelUps > 0) SoundManager::PlaySound("Fish_LevelUp");

    if (!isFinalCatch) co_await engine::WaitSeconds(displayDuration);
    SoundManager::PlaySound("Slide");
    if (engine::RectTransform* panel = mainPanel.Get())
        engine::Tweens::AnchorMove(panel, OffscreenPosition(), slideDuration).SetEase(engine::Ease::InBack);
    co_await engine::WaitSeconds(slideDuration);
    IsVisible = false;
    Shown()->SetActive(false);
}

void FishCaughtAlert::ForceHide() {
    if (!IsVisible && !Shown()->ActiveSelf()) return;
    StopRoutine(presentation_);
    if (engine::RectTransform* panel = mainPanel.Get()) engine::Tweens::Kill(panel->gameObject(), /*complete=*/true);
    IsVisible = false;
    Shown()->SetActive(false);
}
