/*
 * Runs the card that slides in after a catch. TriggerAlert wakes the card and passes the catch to
 * ShowAlert, which stops whatever was playing, resets the widgets, works out gold and XP and
 * starts the Present routine. Present then plays the steps in order: slide in, stars, gold count,
 * FillXpBar, ShowLevelUp if levels were gained, and slide out. These steps share xpToShow,
 * levelUps and barLevel, so ShowAlert has to set them before the routine starts. Update fades the
 * card under the pointer, and ForceHide ends it at once.
 */
#include "fishing/FishCaughtAlert.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "core/CurrencyFormatter.h"
#include "core/DropChanceManager.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SaturatingInt.h"
#include "engine/input/Input.h"
#include "engine/locale/Locale.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "presentation/ArtLookup.h"
#include "presentation/RarityPalette.h"
#include "presentation/SoundManager.h"

namespace {

std::string Text(std::string_view key) { return engine::Locale::GetString("Skills", key); }

// Gives RRGGBB for colour tags and drops alpha. Channels are clamped first, so each stays two
// digits: 0.5 becomes 127.5, rounds to 128 and prints as 80.
std::string Hex(engine::Color c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(c.r), channel(c.g), channel(c.b));
}

engine::Graphic* GraphicOf(const HudText& text) {
    engine::GameObject* go = text.target.Get();
    return go ? go->GetComponent<engine::Graphic>() : nullptr;
}

// A rarity's share of a table in percent; 0 when the table has no positive sum.
float PercentOf(const RarityWeightTable& table, FishRarity rarity) {
    float sum = table.Sum();
    return sum > 0.0f ? table.Get(rarity) / sum * 100.0f : 0.0f;
}

// Also the order in which ShowLevelUp lists its odds rows.
constexpr std::array<FishRarity, 5> kRarities = {FishRarity::Common, FishRarity::Uncommon, FishRarity::Rare,
                                                 FishRarity::Epic, FishRarity::Legendary};

}  // namespace

void FishCaughtAlert::Awake() {
    // A copy that fails to claim the instance leaves here and touches neither its widgets nor
    // IsVisible.
    if (!ClaimInstance(/*persistent=*/false)) return;
    // The resting position and bar colour are read before a card changes them. Later cards slide
    // to this position and restore this colour, so reading them during a card would keep a
    // half-moved panel or a flash colour.
    if (engine::RectTransform* panel = mainPanel.Get()) homePosition_ = panel->AnchoredPosition();
    if (engine::Image* bar = xpBarFillImage.Get()) fillColor_ = bar->color;
    if (engine::GameObject* odds = rarityTextParent.Get()) odds->SetActive(false);
    if (engine::GameObject* stamp = levelUpStamp.Get()) stamp->SetActive(false);
    if (engine::GameObject* glow = levelUpStampGlow.Get()) glow->SetActive(false);
    perfectCatchText.SetVisible(false);
    if (engine::GameObject* banner = doubleCatchBanner.Get()) banner->SetActive(false);
    if (engine::GameObject* glow = doubleCatchGlow.Get()) glow->SetActive(false);
    IsVisible = false;
    Shown()->SetActive(false);
}

void FishCaughtAlert::OnDisable() {
    // A copy that is not the registered instance must not clear the flag while the registered card
    // is up.
    if (IsRegisteredInstance()) IsVisible = false;
}

void FishCaughtAlert::OnDestroy() { iconMaterial.reset(); }

// The object switched on and off as the card: the panel, or this component's own object when no
// panel is wired.
engine::GameObject* FishCaughtAlert::Shown() const {
    engine::RectTransform* panel = mainPanel.Get();
    return panel ? panel->gameObject() : gameObject();
}

engine::Color FishCaughtAlert::GetRarityColor(FishRarity rarity) {
    for (const RarityPalette::Entry& e : RarityPalette::All())
        if (e.rarity == rarity) return e.alert;
    // A rarity missing from the palette shows white.
    return engine::Color::White();
}

std::string FishCaughtAlert::GetRaritySymbol(float delta) {
    // The delta is in percentage points and each upper bound belongs to the next band: 3.9 gives
    // one plus, 4 gives two. A loss of any size gives a single minus.
    if (delta <= 0.0f) return "-";
    if (delta < 4.0f) return "+";
    if (delta < 10.0f) return "++";
    if (delta < 25.0f) return "+++";
    if (delta < 50.0f) return "++++";
    return "+++++";
}

// h is the value of one fish and n the number caught. The bonus is rounded per fish and then
// multiplied: h = 15, n = 2 and a multiplier of 1.5 show 30 gold and a bonus of 8 * 2 = 16, where
// rounding the total would give 15.
FishCaughtAlert::Gold FishCaughtAlert::GoldFor(double h, int n, bool perfect, float perfectMultiplier) {
    Gold gold;
    gold.shown = h * n;
    if (perfect) gold.bonus = engine::RoundHalfToEven(h * static_cast<double>(perfectMultiplier - 1.0f)) * n;
    return gold;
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
    // Left of home by the panel's width plus a margin of 50: home x = 0 and width 600 give -650.
    return {homePosition_.x - width - 50.0f, homePosition_.y};
}

void FishCaughtAlert::HideStars() {
    engine::GameObject* stars = starRatingParent.Get();
    if (!stars) return;
    for (std::size_t i = 0; i < stars->ChildCount(); ++i) {
        engine::GameObject* star = stars->Child(i);
        // A scale tween left from the last card would otherwise go on growing a star that has just
        // been hidden.
        engine::Tweens::Kill(star);
        star->SetLocalScale({0.0f, 0.0f});
        star->SetActive(false);
    }
}

void FishCaughtAlert::ClearOddsRows() {
    engine::GameObject* odds = rarityTextParent.Get();
    if (!odds) return;
    odds->SetActive(false);
    // Goes backwards because detaching a row shortens the child list and shifts the rows after it.
    for (std::size_t i = odds->ChildCount(); i-- > 0;) {
        engine::GameObject* row = odds->Child(i);
        // The backdrop shares this parent with the rows and has to outlast them.
        if (row->Name() == "BackGround") continue;
        // Detaching takes the row out of the parent here, without relying on when Destroy takes
        // effect.
        row->SetParent(nullptr);
        engine::Object::Destroy(row);
    }
}

void FishCaughtAlert::StopDecorations() {
    // These loops repeat without end, so they run until killed through the handles kept here. The
    // kills by object below also reach tweens whose handles were not kept, such as the opening
    // pops.
    for (engine::Tween& t : decorations_) t.Kill();
    decorations_.clear();
    for (engine::GameObject* go : {doubleCatchBanner.Get(), doubleCatchGlow.Get(), levelUpStamp.Get(),
                                   levelUpStampGlow.Get(), perfectCatchText.target.Get()})
        if (go) engine::Tweens::Kill(go);
    if (engine::CanvasGroup* group = levelUpStampGroup.Get()) engine::Tweens::Kill(group);
    if (engine::Graphic* perfect = GraphicOf(perfectCatchText)) engine::Tweens::Kill(perfect);
}

void FishCaughtAlert::SetHover(bool over) {
    hovering_ = over;
    engine::CanvasGroup* group = panelGroup.Get();
    if (!group) return;
    // Stops the opposite fade first, so that two tweens don't pull on the same alpha.
    engine::Tweens::Kill(group);
    if (over)
        engine::Tweens::Fade(group, hoverFadeAlpha, hoverFadeDuration).SetEase(engine::Ease::OutCubic);
    else
        engine::Tweens::Fade(group, 1.0f, hoverFadeDuration).SetEase(engine::Ease::InOutSine);
    // While faded, the card lets the pointer through to what lies behind it. Update tests the
    // panel's rectangle itself, so it still notices the pointer leaving.
    group->blocksRaycasts = !over;
}

// Present builds the same markup in its own rebuild step from texts it looks up once; a change to
// the layout here has to be repeated there.
std::string FishCaughtAlert::GoldLine(double gold, double bonus, bool withBonus) const {
    std::string hex = Hex(currencySymbolColor);
    std::string unit = Text("#ui.unit.gold");
    std::string line =
        Text("#ui.text.value") + ": " + CurrencyFormatter::FormatMoney(gold) + "<color=#" + hex + "> " + unit;
    if (!withBonus) return line + "</color> ";
    return line + "</color> (+" + CurrencyFormatter::FormatMoney(bonus) + "<color=#" + hex + "> " + unit + "</color>)";
}

void FishCaughtAlert::ShowLevelLabels(int level) {
    std::string shortLevel = Text("#ui.text.level.short");
    currentLevelXpBarText.SetText(engine::Format(shortLevel, level));
    // At INT_MAX both labels show the same level, since adding one would overflow.
    nextLevelXpBarText.SetText(engine::Format(shortLevel, level == INT_MAX ? level : level + 1));
}

void FishCaughtAlert::StopPresentation() {
    // The routine goes first, so it cannot start further tweens after the ones below have been
    // killed.
    StopRoutine(presentation_);
    if (engine::RectTransform* panel = mainPanel.Get()) engine::Tweens::Kill(panel->gameObject(), /*complete=*/true);
    StopDecorations();
    if (engine::CanvasGroup* group = panelGroup.Get()) {
        engine::Tweens::Kill(group);
        // The card may have been interrupted while faded under the pointer, so the next one starts
        // opaque and blocking.
        group->SetAlpha(1.0f);
        group->blocksRaycasts = true;
    }
    // If the pointer is still over the panel, Update sees a change from false and fades the new
    // card again.
    hovering_ = false;
}

void FishCaughtAlert::ShowAlert(const CaughtFish& fish, int fishLevel, float oldXp, int xpToNextLevel,
                                bool isFinalCatch) {
    IsVisible = true;
    StopPresentation();
    Shown()->SetActive(true);

    ClearOddsRows();
    // Placed off screen after the old slide has been killed, or that tween could still move the
    // panel.
    if (engine::RectTransform* panel = mainPanel.Get()) panel->SetAnchoredPosition(OffscreenPosition());

    if (engine::GameObject* level = levelText.target.Get()) {
        engine::Tweens::Kill(level);
        // A level punch cut short by this card would leave the text at an odd size.
        level->SetLocalScale({1.0f, 1.0f});
    }
    if (engine::Image* icon = fishIconImage.Get()) {
        engine::Tweens::Kill(icon->gameObject());
        icon->gameObject()->SetLocalScale({0.0f, 0.0f});
    }
    if (engine::RectTransform* badge = rarityBadgeTransform.Get()) {
        engine::Tweens::Kill(badge->gameObject());
        badge->gameObject()->SetLocalScale({0.0f, 0.0f});
    }
    if (engine::GameObject* stamp = levelUpStamp.Get()) stamp->SetActive(false);
    // ShowLevelUp fades this group to zero, so without the reset a later stamp could start out
    // invisible.
    if (engine::CanvasGroup* stampGroup = levelUpStampGroup.Get()) stampGroup->SetAlpha(1.0f);
    if (engine::GameObject* glow = levelUpStampGlow.Get()) glow->SetActive(false);
    HideStars();

    std::string name = "<w=once>" + (fish.fish ? fish.fish->LocalizedName() : fish.fishName);
    // Cleared first so the same species' name types and waves in again.
    for (HudText* text : {&fishNameText, &fishNameTextShadow}) {
        text->SetText({});
        text->SetText(name);
    }

    bool multi = fish.isDoubleCatch || fish.isTripleCatch;
    if (engine::GameObject* banner = doubleCatchBanner.Get()) {
        banner->SetActive(multi);
        if (multi) {
            banner->SetLocalScale({0.0f, 0.0f});
            banner->SetLocalRotation(-textTiltAngle);
        }
    }
    if (engine::GameObject* glow = doubleCatchGlow.Get()) {
        glow->SetActive(multi);
        if (multi) {
            glow->SetLocalScale({0.0f, 0.0f});
            glow->SetLocalRotation(0.0f);
        }
    }
    if (multi) catchBonusText.SetText(Text(fish.isTripleCatch ? "#ui.text.triple.catch" : "#ui.text.double.catch"));

    FishRarity rarity = fish.rarityData.rarity;
    if (engine::Image* icon = fishIconImage.Get()) {
        icon->sprite = FindArt(fish.artwork);
        if (iconMaterial) {
            iconMaterial->SetColor(engine::Material::kColor, outlineConfig.GetColor(rarity));
            iconMaterial->SetFloat(engine::Material::kThickness, outlineConfig.GetLineThickness(rarity));
        }
    }
    rarityText.SetText("<c=" + fish.rarityName + "><j>" + FishRarityExtensions::GetLocalizedText(rarity));
    rarityText.SetColor(GetRarityColor(rarity));
    levelText.SetText(engine::Format(Text("#ui.text.level.simple"), fishLevel));
    if (engine::Image* bar = xpBarFillImage.Get()) {
        // Ends a leftover fill or flash before colour and amount are set.
        engine::Tweens::Kill(bar);
        bar->color = fillColor_;
        // 30 of 120 XP fills a quarter of the bar. A requirement of zero or less shows it empty
        // instead of dividing.
        bar->SetFillAmount(xpToNextLevel > 0 ? std::clamp(oldXp / static_cast<float>(xpToNextLevel), 0.0f, 1.0f) : 0.0f);
    }

    // Triple wins if both flags are set.
    int n = fish.isTripleCatch ? 3 : fish.isDoubleCatch ? 2 : 1;
    PlayerStats* stats = PlayerStats::Instance();
    GameManager* game = GameManager::Instance();
    int zoneLevel = game && game->currentZone ? game->currentZone->currentLevel : 1;
    double valueFactor = stats ? static_cast<double>(stats->FishValueMultiplier()) *
                                     static_cast<double>(stats->GetFishValueZoneSynergyMultiplier(zoneLevel))
                               : 1.0;
    // The value of one fish is rounded before it is multiplied by the count, with halves going to
    // the even number: 7 * 1.5 = 10.5 becomes 10, and a triple shows 30. Without stats the bonus
    // multiplier is 1, so the bonus is zero.
    Gold gold = GoldFor(engine::RoundHalfToEven(fish.value * valueFactor), n, fish.isPerfectCatch,
                        stats ? stats->perfectCatchBonusMultiplier : 1.0f);
    shownGold = gold.shown;
    currentBonusGold = gold.bonus;
    // Starts at zero because Present counts up to shownGold and currentBonusGold.
    goldValueText.SetText(GoldLine(0.0, 0.0, fish.isPerfectCatch));
    perfectCatchText.SetVisible(fish.isPerfectCatch);
    if (fish.isPerfectCatch) {
        perfectCatchText.SetText(Text("#ui.text.perfect.catch"));
        if (engine::GameObject* perfect = perfectCatchText.target.Get()) {
            perfect->SetLocalScale({0.0f, 0.0f});
            perfect->SetLocalRotation(0.0f);
        }
    }

    // The bar shows what the fish log has just added to the species (its
    // catch-XP stats included, no perfect-catch factor, nothing when it added
    // nothing), so it ends where the stored XP ends. Without a log, the
    // card's own estimate.
    FishLogManager* log = FishLogManager::Instance();
    if (log) {
        xpToShow = log->GetSpeciesXpGain(fish);
    } else {
        // For example, 10 XP on a perfect double with a multiplier of 1.5 gives 10 * 1.5 * 2 = 30;
        // the result is at least 1.
        float x = static_cast<float>(fish.xpValue) * (fish.isPerfectCatch && stats ? stats->perfectCatchBonusMultiplier : 1.0f) *
                  static_cast<float>(n);
        xpToShow = std::max(1, engine::RoundHalfToEvenToInt32(static_cast<double>(x)));
    }
    // Cleared for each card, since FillXpBar adds to levelUps and Present reads it to decide
    // whether to show the stamp.
    levelUps = 0;
    barLevel = fishLevel;
    barXp = oldXp;
    presentation_ = StartRoutine(Present(fish, fishLevel, oldXp, xpToNextLevel, isFinalCatch));
}

// Takes the fish by value because the routine outlives the call that started it; a reference could
// dangle after the first wait.
engine::Routine FishCaughtAlert::Present(CaughtFish fish, int fishLevel, float oldXp, int xpToNextLevel,
                                         bool isFinalCatch) {
    SoundManager::PlaySound("Slide");
    if (engine::RectTransform* panel = mainPanel.Get())
        engine::Tweens::AnchorMove(panel, homePosition_, 0.35f).SetEase(engine::Ease::OutBack);
    ShowLevelLabels(fishLevel);
    co_await engine::WaitSeconds(isFinalCatch ? 0.05 : 0.2);

    if (engine::Image* icon = fishIconImage.Get())
        engine::Tweens::Scale(icon->gameObject(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
    engine::GameObject* banner = doubleCatchBanner.Get();
    if ((fish.isDoubleCatch || fish.isTripleCatch) && banner) {
        SoundManager::PlaySound("LevelUp");
        if (engine::GameObject* glow = doubleCatchGlow.Get()) {
            engine::Tweens::Scale(glow, 1.2f, 0.5f).SetEase(engine::Ease::OutBack);
            // Each Incremental loop carries on from where the last one ended, so the glow keeps
            // turning. The handle goes into decorations_ because the loop has no end of its own.
            decorations_.push_back(engine::Tweens::Rotate(glow, glow->LocalRotation() - 360.0f, 20.0f)
                                       .SetEase(engine::Ease::Linear)
                                       .SetLoops(-1, engine::LoopType::Incremental));
        }
        PopThenPulse(banner);
    }

    if (engine::GameObject* perfect = perfectCatchText.target.Get()) {
        engine::Tweens::Kill(perfect);
        if (engine::Graphic* g = GraphicOf(perfectCatchText)) engine::Tweens::Kill(g);
        if (fish.isPerfectCatch) {
            co_await engine::WaitSeconds(0.1);
            perfectCatchText.SetText(Text("#ui.text.perfect.catch"));
            perfectCatchText.SetVisible(true);
            // On the label itself: the last card's fade-out left it there, not in the HUD text.
            if (engine::Graphic* g = GraphicOf(perfectCatchText)) g->color.a = 1.0f;
            SoundManager::PlaySound("LevelUp");
            engine::Tweens::Scale(perfect, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
            engine::Tweens::PunchRotation(perfect, -15.0f, 0.35f, 10, 1.0f);
        } else {
            if (engine::Graphic* g = GraphicOf(perfectCatchText)) g->color.a = 0.0f;
            perfectCatchText.SetVisible(false);
        }
    }

    int stars = static_cast<int>(fish.rarityData.rarity);
    // The rarity's enum value is the index of the last star, so a value of 2 lights three. The
    // chime and the pause still happen when the panel has fewer stars than that.
    for (int i = 0; i <= stars; ++i) {
        engine::GameObject* parent = starRatingParent.Get();
        if (parent && static_cast<std::size_t>(i) < parent->ChildCount()) {
            engine::GameObject* star = parent->Child(static_cast<std::size_t>(i));
            star->SetActive(true);
            engine::Tweens::Scale(star, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        }
        float step = static_cast<float>(i);
        // The second and third arguments rise with each star: the third one passes 0.16 and 0.88.
        SoundManager::PlaySound("SmallChime", 0.1f + 0.03f * step, 0.8f + 0.04f * step);
        co_await engine::WaitSeconds(starAnimDelay);
    }

    if (engine::RectTransform* badge = rarityBadgeTransform.Get())
        engine::Tweens::Scale(badge->gameObject(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);

    // The gold counts up while the bar fills; the bonus starts a little later.
    auto progress = std::make_shared<std::pair<float, float>>(0.0f, 0.0f);
    engine::Ref<FishCaughtAlert> self(this);
    double gold = shownGold, bonus = currentBonusGold;
    std::string hex = Hex(currencySymbolColor), valueText = Text("#ui.text.value"), unit = Text("#ui.unit.gold");
    auto rebuild = [self, progress, gold, bonus, hex, valueText, unit] {
        // The callback can fire after the card has been destroyed, so the reference is tested
        // first.
        if (!self) return;
        std::string line = valueText + ": " + CurrencyFormatter::FormatMoney(gold * progress->first) + "<color=#" +
                           hex + "> " + unit;
        if (bonus > 0.0)
            line += "</color> (+" + CurrencyFormatter::FormatMoney(bonus * progress->second) + "<color=#" + hex + "> " +
                    unit + "</color>)";
        else
            line += "</color> ";
        self->goldValueText.SetText(line);
    };
    rebuild();
    engine::Tweens::Float(0.0f, 1.0f, countUpDuration, [progress, rebuild](float p) {
        progress->first = p;
        rebuild();
    }).SetLink(Handle());
    // This tween only stores its progress; the gold tween's rebuild draws it. Waiting a fifth of
    // the time and running for the other four fifths makes both due to finish together.
    if (bonus > 0.0)
        engine::Tweens::Float(0.0f, 1.0f, 0.8f * countUpDuration, [progress](float q) { progress->second = q; })
            .SetDelay(0.2f * countUpDuration)
            .SetLink(Handle());

    co_await FillXpBar(fish.fish, fishLevel, oldXp, xpToNextLevel);
    // Has to follow FillXpBar, which sets levelUps and the barLevel that ShowLevelUp compares
    // against.
    if (levelUps > 0) co_await ShowLevelUp(fish.fish, fishLevel);

    // The last catch skips the hold and slides out straight away.
    if (!isFinalCatch) co_await engine::WaitSeconds(displayDuration);

    if (fish.isPerfectCatch)
        if (engine::Graphic* perfect = GraphicOf(perfectCatchText)) engine::Tweens::Fade(perfect, 0.0f, 0.3f);
    SoundManager::PlaySound("Slide");
    if (engine::RectTransform* panel = mainPanel.Get())
        engine::Tweens::AnchorMove(panel, OffscreenPosition(), slideDuration).SetEase(engine::Ease::InBack);
    // Waits out the slide, because switching the panel off earlier would make it vanish on the
    // way.
    co_await engine::WaitSeconds(slideDuration);
    StopDecorations();
    IsVisible = false;
    Shown()->SetActive(false);
}

void FishCaughtAlert::PopThenPulse(engine::GameObject* go) {
    engine::Ref<engine::GameObject> target(go);
    engine::Ref<FishCaughtAlert> self(this);
    // The pulse starts only once the pop is done, since both drive the same scale. Both references
    // are checked because either object may be gone by then.
    engine::Tweens::Scale(go, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([target, self] {
        if (!target || !self) return;
        self->decorations_.push_back(engine::Tweens::Scale(target.Get(), 1.1f, 0.6f)
                                         .SetEase(engine::Ease::InOutSine)
                                         .SetLoops(-1, engine::LoopType::Yoyo));
    });
}

void FishCaughtAlert::LevelUpFlourish() {
    SoundManager::PlaySound("Fish_LevelUp");
    if (engine::Image* bar = xpBarFillImage.Get()) {
        // Restoring the colour first makes the flash return to the normal fill even when level-ups
        // follow closely. Two Yoyo loops go to white and back, 0.05 seconds each way.
        engine::Tweens::Kill(bar);
        bar->color = fillColor_;
        engine::Tweens::Color(bar, engine::Color::White().WithAlpha(fillColor_.a), 0.05f)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    if (engine::GameObject* level = levelText.target.Get()) {
        engine::Tweens::Kill(level);
        level->SetLocalScale({1.0f, 1.0f});
        engine::Ref<engine::GameObject> levelRef(level);
        engine::Tweens::PunchScale(level, engine::Vec2{1.1f, 1.1f}, 0.5f, 10, 1.0f).OnComplete([levelRef] {
            if (levelRef) levelRef->SetLocalScale({1.0f, 1.0f});
        });
    }
}

// Fills the bar one level at a time. At 80 of 100 XP with 50 gained, one level-up and a next
// requirement of 120, the first stretch adds 20 and fills the bar; the second adds the other 30
// and ends at a quarter. The stretches take 0.6 * 20 / 50 = 0.24 and 0.36 seconds.
engine::Routine FishCaughtAlert::FillXpBar(const Fish* species, int fishLevel, float oldXp, int xpToNextLevel) {
    // Where the log took the species: the bar walks there level by level.
    const int total = xpToShow;
    // Clamped while still a double, because converting a value outside int's range is undefined.
    const int startXp = static_cast<int>(std::clamp(std::round(static_cast<double>(oldXp)), 0.0, double{INT_MAX}));
    // Without a species no level can be gained, so the loop below runs once and only fills the
    // bar.
    FishLogManager::LevelResult end{fishLevel, SaturatingCountAdd(startXp, total), 0};
    if (species) end = FishLogManager::SpendXp(*species, fishLevel, startXp, total);
    const int crossings = end.levelsGained;

    double xp = startXp;
    // Taken from the saturated sum, so near INT_MAX the bar spends only what fits in the count,
    // not the full gain.
    double remaining = static_cast<double>(SaturatingCountAdd(startXp, total)) - startXp;
    int need = std::max(1, species ? FishLogManager::LevelRequirement(*species, fishLevel) : xpToNextLevel);
    barLevel = fishLevel;
    for (int crossing = 0; crossing <= crossings; ++crossing) {
        bool last = crossing == crossings;
        // Each stretch tops the bar up to the next level (XP already past it
        // from a damaged save needs none); the last one spends what is left.
        double segment = std::min(remaining, last ? remaining : std::max(0.0, need - xp));
        // Level-ups past the animated limit are still counted, but without a tween or a wait, so a
        // huge gain doesn't hold up the card.
        if (crossing < kMaxAnimatedLevelUps && segment > 0.0) {
            float duration = std::max(0.6f * static_cast<float>(segment / total), 0.1f);
            if (engine::Image* bar = xpBarFillImage.Get())
                engine::Tweens::Fill(bar, static_cast<float>(std::min(1.0, (xp + segment) / need)), duration)
                    .SetEase(engine::Ease::Linear);
            co_await engine::WaitSeconds(duration);
        }
        xp += segment;
        remaining -= segment;
        barXp = static_cast<float>(xp);
        // The last stretch stays inside its level, so it leaves before the level-up steps.
        if (last) break;
        ++levelUps;
        xp -= need;
        barLevel = barLevel == INT_MAX ? barLevel : barLevel + 1;
        // Looked up for the new level, so it has to come after barLevel is raised.
        need = species ? FishLogManager::LevelRequirement(*species, barLevel) : need;
        // Crossings past the animated ones land together at the end.
        if (crossing < kMaxAnimatedLevelUps || crossing + 1 == crossings) {
            LevelUpFlourish();
            levelText.SetText(engine::Format(Text("#ui.text.level.short"), barLevel));
            ShowLevelLabels(barLevel);
            if (engine::Image* bar = xpBarFillImage.Get()) bar->SetFillAmount(0.0f);
        }
        barXp = static_cast<float>(xp);
    }
    if (engine::Image* bar = xpBarFillImage.Get()) {
        // Stops a flash or fill still running and sets the exact final amount, which also covers
        // level-ups that were not animated.
        engine::Tweens::Kill(bar);
        bar->color = fillColor_;
        bar->SetFillAmount(static_cast<float>(std::clamp(xp / need, 0.0, 1.0)));
    }
}

engine::Routine FishCaughtAlert::ShowLevelUp(const Fish* species, int fromLevel) {
    SoundManager::PlaySound("Fish_LevelUp");
    if (engine::GameObject* stamp = levelUpStamp.Get()) {
        stamp->SetActive(true);
        levelUpStampText.SetText(Text("#ui.text.level.up"));
        stamp->SetLocalScale({0.0f, 0.0f});
        PopThenPulse(stamp);
        if (engine::CanvasGroup* group = levelUpStampGroup.Get()) {
            group->SetAlpha(1.0f);
            // The stamp stays for two seconds and then fades on its own; the routine does not wait
            // for it.
            engine::Tweens::Fade(group, 0.0f, 0.5f).SetDelay(2.0f);
        }
    }
    if (engine::GameObject* glow = levelUpStampGlow.Get()) {
        glow->SetActive(true);
        glow->SetLocalRotation(0.0f);
        glow->SetLocalScale({0.0f, 0.0f});
        engine::Tweens::Scale(glow, 1.2f, 0.5f).SetEase(engine::Ease::OutBack);
        decorations_.push_back(
            engine::Tweens::Rotate(glow, -360.0f, 50.0f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental));
    }

    engine::GameObject* odds = rarityTextParent.Get();
    // The stamp and glow above need none of these, so they show even when the odds cannot be
    // worked out.
    if (!odds || !species || !DropChanceManager::Instance() || !PlayerStats::Instance()) co_return;
    odds->SetActive(true);
    RarityWeightTable before = species->GetLevelModifiedRarityWeights(fromLevel);
    // barLevel is where FillXpBar stopped, so several level-ups appear as one combined change.
    RarityWeightTable after = species->GetLevelModifiedRarityWeights(barLevel);
    int rows = 0;
    for (FishRarity r : kRarities) {
        // Compares shares, not raw weights. If Common and Rare go from 60 and 40 to 45 and 55,
        // Common loses 15 points and gets a minus, while Rare gains 15 and gets three pluses.
        float delta = PercentOf(after, r) - PercentOf(before, r);
        // A change of a hundredth of a point or less, as rounding can produce, gets no row.
        if (std::fabs(delta) <= 0.01f || !oddsRowTemplate) continue;
        engine::GameObject* row = engine::Instantiate(oddsRowTemplate, odds);
        if (!row) continue;
        std::string symbol = "<color=#" + Hex(delta >= 0.0f ? increaseSymbolColor : decreaseSymbolColor) + ">" +
                             GetRaritySymbol(delta) + "</color>";
        if (auto* label = row->GetComponent<engine::Label>()) {
            label->SetText("<size=110%><size=150%>" + symbol + "</size> " + FishRarityExtensions::GetLocalizedText(r) +
                           "</size>");
            label->color = GetRarityColor(r);
        }
        row->SetLocalScale({0.0f, 0.0f});
        engine::Tweens::Scale(row, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        ++rows;
    }
    // With nothing to show, the pop sound and the pause are skipped.
    if (rows == 0) co_return;
    // Lays out the new rows now instead of leaving them to a later layout pass.
    if (auto* rect = engine::RectTransform::Of(odds)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    SoundManager::PlaySound("Tooltip_Pop");
    co_await engine::WaitSeconds(0.15);
}

void FishCaughtAlert::Update() {
    engine::RectTransform* panel = mainPanel.Get();
    if (!IsVisible || !panel || !panelGroup || !panel->gameObject()->ActiveInHierarchy()) return;
    bool over = panel->ContainsScreenPoint(engine::Input::PointerPosition());
    // Acts only on a change; calling SetHover every frame would restart the fade each time.
    if (over != hovering_) SetHover(over);
}

void FishCaughtAlert::ForceHide() {
    // Leaves early only when the flag and the object both say hidden, so a card with just one of
    // them set is still put away.
    if (!IsVisible && !Shown()->ActiveSelf()) return;
    // Has to run before the panel is switched off, so that the routine and its loops don't carry
    // on behind a hidden card.
    StopPresentation();
    IsVisible = false;
    Shown()->SetActive(false);
}
