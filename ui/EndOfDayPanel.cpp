/*
 * Runs the end-of-day screen from opening to the next day. ShowPanel fills in the zone preview and
 * the mastery rows, then starts Sequence, a coroutine that pays the day's gold, plays the rows and
 * the zone's XP bar, banks the XP, shows the buttons and may offer to double the gold. The preview
 * has to come before the XP is banked, because it predicts from the zone's present level and XP.
 * _finalTotalEarnings carries the day's gold from the receipt to the analytics and the offer.
 */
#include "ui/EndOfDayPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/CaughtFish.h"
#include "core/CurrencyFormatter.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "core/SaturatingInt.h"
#include "engine/app/Random.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "presentation/QuavUtil.h"
#include "presentation/SoundManager.h"
#include "services/AdGateController.h"
#include "services/AdRewardPopup.h"
#include "services/PlatformServices.h"
#include "ui/FishMasteryRowUI.h"
#include "ui/HubWidgets.h"
#include "ui/ReceiptUI.h"

namespace {

std::string Text(std::string_view key) { return engine::Locale::GetString("Skills", key); }

// A text of our own string file, with the English words when the entry is missing.
std::string TextOr(std::string_view key, std::string_view fallback) {
    // A missing entry is recognised by an empty text or one that begins with '#', as the keys
    // themselves do.
    std::string text = Text(key);
    return text.empty() || text[0] == '#' ? std::string(fallback) : text;
}

std::string LevelLabel(int level) { return engine::Format(Text("#ui.text.level.short"), level); }

std::string Gold(double amount) { return CurrencyFormatter::FormatMoney(amount) + " G"; }

ZoneData* CurrentZone() {
    GameManager* game = GameManager::Instance();
    return game ? game->currentZone : nullptr;
}

// A requirement of zero or less gives an empty bar instead of a division by zero; 50 of 200 gives
// 0.25.
float Fill(int xp, int requirement) {
    return requirement > 0 ? static_cast<float>(xp) / static_cast<float>(requirement) : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- creation

void EndOfDayPanel::Awake() {
    // The click handlers hold a Ref and test it first, so a click that outlives the panel does
    // nothing.
    engine::Ref<EndOfDayPanel> self(this);
    if (engine::Button* next = startNewDayButton.Get())
        next->onClick.Add(Handle(), [self] { if (self) self->OnStartNewDay(); }).Release();
    if (engine::Button* back = returnToMenuButton.Get())
        back->onClick.Add(Handle(), [self] {
            if (self)
                if (PlayerManager* pm = self->playerManager.Get()) pm->ReturnToMenu();
        }).Release();
    if (engine::Button* replay = replayDayButton.Get())
        replay->onClick.Add(Handle(), [self] {
            if (self)
                if (PlayerManager* pm = self->playerManager.Get()) pm->ReplayDay();
        }).Release();
    if (engine::Button* twice = doubleEarningsButton.Get()) twice->gameObject()->SetActive(false);
    Root()->SetActive(false);
    IsVisible = false;
    if (engine::TypewriterText* badge = zoneLevelUpBadge.Get()) badge->gameObject()->SetActive(false);
}

// Takes the first day's snapshot; OnStartNewDay takes it again for the day that follows.
void EndOfDayPanel::Start() { RememberDayStartLevels(); }

void EndOfDayPanel::OnDisable() { IsVisible = false; }

void EndOfDayPanel::OnDestroy() { IsVisible = false; }

// Without a separate panelRoot the panel's own object is what gets shown and hidden.
engine::GameObject* EndOfDayPanel::Root() const {
    engine::GameObject* root = panelRoot.Get();
    return root ? root : gameObject();
}

// Species levels as the day began: the fish log has already counted every
// catch by the time the panel opens, so the mastery rows compare against these.
void EndOfDayPanel::RememberDayStartLevels() {
    dayStartLevels_.clear();
    if (FishLogManager* log = FishLogManager::Instance())
        for (const Fish* fish : log->allFish)
            if (fish) dayStartLevels_[fish->speciesName] = fish->currentLevel;
}

// ---------------------------------------------------------------- helpers

float EndOfDayPanel::CastUsageFraction(const PlayerManager* pm) {
    PlayerStats* stats = PlayerStats::Instance();
    if (!pm || !stats) return 0.0f;
    // Casts are worked back from the energy spent: a maximum of 10 with 4 left at a cost of 2
    // makes 3 casts. Energy above the maximum counts as no casts, and a cost below 1 is taken as 1
    // to avoid dividing by zero.
    int used = std::max(0, stats->MaxEnergy() - pm->currentEnergy) / std::max(1, stats->EnergyCostPerCast());
    // A cast is worth a quarter and four or more count as full use, so 3 casts give 0.75.
    return std::clamp(static_cast<float>(std::min(used, 4)) * 0.25f, 0.0f, 1.0f);
}

// Prices the current zone at the given level and the other unlocked zones at their own, so two
// calls with different levels show what a level-up adds to the whole income.
float EndOfDayPanel::TotalPassiveIncomeAtLevel(int level) {
    GameManager* game = GameManager::Instance();
    float sum = 0.0f;
    if (game)
        for (const ZoneData* zone : game->allZones) {
            if (!zone || !zone->isUnlocked) continue;
            sum += zone == game->currentZone ? zone->GetCurrentPassiveIncome(level) : zone->GetCurrentPassiveIncome();
        }
    if (PlayerStats* stats = PlayerStats::Instance())
        sum = sum * stats->PassiveIncomeMultiplier() + stats->PassiveIncomeAdditive();
    return sum;
}

// One decimal would print the early zones' incomes (a hundredth of gold a
// second) and their gains as 0.0: below a tenth, two significant digits show.
std::string EndOfDayPanel::PassiveIncomeText(float amount) {
    if (amount >= 1000.0f) return CurrencyFormatter::FormatMoney(amount);
    float size = std::fabs(amount);
    // Written as a negated range so that zero, and a value that is not a number, take the
    // one-decimal form and never reach the logarithm.
    if (!(size > 0.0f && size < 0.1f)) return engine::Format("{0:F1}", amount);
    // For 0.034 the logarithm rounds down to -2, which gives 3 decimals and the text 0.034. For
    // 0.05 the same 3 decimals give 0.050, and the loop below trims that to 0.05.
    int decimals = std::min(8, 1 - static_cast<int>(std::floor(std::log10(size))));
    std::string text = engine::Format("{0:F" + std::to_string(decimals) + "}", amount);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    return text;
}

// Plays the level-ups forward on plain numbers and leaves the zone untouched. Holding 80 XP and
// gaining 200, with requirements of 100 and then 150, the pool of 280 pays for two levels and
// keeps 30 towards the third.
int EndOfDayPanel::PredictZoneLevel(int level, int xp, int gained) {
    // The wider type keeps the sum of two large ints from overflowing.
    long long pool = static_cast<long long>(xp) + gained;
    for (int guard = 0; guard < 1000 && level < ZoneData::LevelCap; ++guard) {
        int requirement = ZoneData::GetXpForNextLevel(level);
        // A requirement of zero or less would never drain the pool, so it ends the count.
        if (requirement <= 0 || pool < requirement) break;
        pool -= requirement;
        ++level;
    }
    return level;
}

std::vector<EndOfDayPanel::FishGrowthData> EndOfDayPanel::BuildDayReport(const std::vector<CaughtFish>& caught) const {
    std::vector<FishGrowthData> report;
    std::vector<std::string> names;
    FishLogManager* log = FishLogManager::Instance();
    for (const CaughtFish& fish : caught) {
        // One row per species: the first catch of a name stands for the rest.
        if (std::find(names.begin(), names.end(), fish.fishName) != names.end()) continue;
        names.push_back(fish.fishName);
        FishGrowthData growth;
        // Points into the caller's list, so that list must stay alive and unchanged while the
        // report is in use.
        growth.fishData = &fish;
        growth.newLevel = log ? log->GetFishLevel(fish.fishName) : 1;
        auto before = dayStartLevels_.find(fish.fishName);
        // A species missing from the morning's snapshot shows no level gain, and the old level is
        // held to the new one at most, so a row cannot count downwards. Begun at 2 and now 4, it
        // runs from 2 to 4; with no snapshot it stays at 4.
        growth.oldLevel = before != dayStartLevels_.end() ? std::min(before->second, growth.newLevel) : growth.newLevel;
        growth.xpPercent = log ? std::clamp(log->PredictLevelUp(fish.fishName, 0.0f).xpFillAmount, 0.0f, 1.0f) : 0.0f;
        report.push_back(growth);
    }
    return report;
}

// ---------------------------------------------------------------- opening

void EndOfDayPanel::ShowPanel(PlayerManager* pm, Inventory* inv) {
    playerManager = engine::Ref<PlayerManager>(pm);
    currentInventory = engine::Ref<Inventory>(inv);
    // The state of the previous opening is cleared here, including an offer still on screen, so an
    // earlier doubling does not block today's offer.
    _earningsDoubled = false;
    _interstitialSkippedForDouble = false;
    _finalTotalEarnings = 0.0;
    zoneXpAdded = 0;
    buttonsShown = false;
    DismissOffer();
    // An active object under an inactive parent still does not show, so the whole chain above the
    // panel is switched on.
    for (engine::GameObject* up = Root()->Parent(); up; up = up->Parent())
        if (!up->ActiveSelf()) up->SetActive(true);
    if (ReceiptUI* receipt = fishingReceiptUI.Get()) receipt->ClearForNewDay();
    Root()->SetActive(true);
    IsVisible = true;

    // The two set-up steps are guarded separately: if either throws, the error is logged and the
    // sequence still starts, which matters because it pays the gold and brings up the buttons.
    try {
        CalculateAndSetupZoneUI();
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("[EndOfDayPanel] CalculateAndSetupZoneUI failed: {0}", e.what()));
    }
    try {
        BuildMasteryRows();
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("[EndOfDayPanel] Fish report generation failed: {0}", e.what()));
    }

    ZoneData* zone = CurrentZone();
    // A sequence left from an earlier opening is stopped first, so that two do not run, and pay,
    // side by side.
    StopRoutine(sequence_);
    sequence_ = StartRoutine(Sequence(zone ? zone->currentLevel : 1));
}

void EndOfDayPanel::CalculateAndSetupZoneUI() {
    ZoneData* zone = CurrentZone();
    if (!zone) return;
    Inventory* inv = currentInventory.Get();
    // The same sum that Sequence works out again later and banks; here it feeds the preview.
    int dayXp = inv ? inv->CalculateTotalXp(CastUsageFraction(playerManager.Get())) : 0;
    float incomeNow = TotalPassiveIncomeAtLevel(zone->currentLevel);

    if (engine::Label* current = zoneCurrentLevelText.Get()) current->SetText(LevelLabel(zone->currentLevel));
    if (engine::Image* bar = zoneXpBar.Get()) bar->SetFillAmount(Fill(zone->currentXp, zone->GetXpForNextLevel()));
    int predicted = PredictZoneLevel(zone->currentLevel, zone->currentXp, dayXp);
    float incomeAfter = TotalPassiveIncomeAtLevel(predicted);

    // Builds the text key from the zone's name: "Coral Bay" would become
    // "#ui.zone.coral.bay.title". If there is no such entry, the plain zone name is shown.
    std::string key = "#ui.zone." + engine::ToLowerInvariant(zone->zoneName) + ".title";
    std::replace(key.begin(), key.end(), ' ', '.');
    std::string name = Text(key);
    if (name.empty() || name[0] == '#') name = zone->zoneName;
    if (engine::Label* label = zoneNameText.Get()) {
        label->SetText(engine::ToUpperInvariant(name));
        // The new name can change the label's width, so its parent is laid out at once.
        if (engine::GameObject* parent = label->gameObject()->Parent())
            if (auto* rect = engine::RectTransform::Of(parent)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }

    std::string perSecond = Text("#ui.unit.per_sec");
    engine::TypewriterText* badge = zoneLevelUpBadge.Get();
    // A coming level-up is announced with the old and new level, the income before and after, and
    // the gain. The level text stands until ZoneXpAnimation writes to the same label.
    if (predicted > zone->currentLevel) {
        if (engine::Label* level = zoneLevelText.Get())
            level->SetText(engine::Format("{0} -> <color=#FFD700>{1}</color>", LevelLabel(zone->currentLevel), predicted));
        if (engine::Label* income = zoneIncomeText.Get())
            income->SetText(engine::Format(Text("#ui.zone.income"), PassiveIncomeText(incomeNow)) + perSecond +
                            " -> <color=#00FF00>" + PassiveIncomeText(incomeAfter) + perSecond + " (+" +
                            PassiveIncomeText(incomeAfter - incomeNow) + ")</color>");
        if (badge) {
            badge->gameObject()->SetActive(true);
            badge->SetText("<c=rainbow><w> " + Text("#ui.text.up"));
        }
    } else {
        // With no level-up due the label names the next level; the saturating add keeps the
        // largest int from wrapping round.
        if (engine::Label* level = zoneLevelText.Get()) level->SetText(LevelLabel(SaturatingAdd(zone->currentLevel, 1)));
        if (engine::Label* income = zoneIncomeText.Get())
            income->SetText(engine::Format(Text("#ui.zone.income"), PassiveIncomeText(incomeNow)) + perSecond);
        if (badge) badge->gameObject()->SetActive(false);
    }
}

void EndOfDayPanel::BuildMasteryRows() {
    engine::GameObject* list = masteryListParent.Get();
    if (!list) return;
    // Old rows go before the inventory is checked, so a day without one shows an empty list, not
    // yesterday's fish.
    DestroyChildren(list);
    Inventory* inv = currentInventory.Get();
    if (!inv || !fishMasteryRowPrefab) return;
    for (const FishGrowthData& growth : BuildDayReport(inv->caughtFish)) {
        engine::GameObject* row = engine::Instantiate(fishMasteryRowPrefab, list);
        if (!row) continue;
        if (auto* ui = row->GetComponent<FishMasteryRowUI>())
            ui->Setup(*growth.fishData, growth.oldLevel, growth.newLevel, growth.xpPercent);
    }
}

void EndOfDayPanel::SetButtonsVisible(bool visible) {
    buttonsShown = visible;
    for (const engine::Ref<engine::Button>& button : {startNewDayButton, returnToMenuButton, replayDayButton})
        if (engine::Button* b = button.Get()) b->gameObject()->SetActive(visible);
    // The doubling button can be hidden here but not shown, since whether it appears depends on
    // the offer.
    if (!visible)
        if (engine::Button* twice = doubleEarningsButton.Get()) twice->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- the sequence

engine::Routine EndOfDayPanel::Sequence(int startLevel) {
    if (engine::RectTransform* body = mainPanelRect.Get()) {
        // Old tweens are killed before the starting values are set, so one left from an earlier
        // opening cannot overwrite them.
        engine::Tweens::Kill(body->gameObject());
        body->gameObject()->SetLocalScale({0.9f, 0.9f});
        engine::Tweens::Scale(body, 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
    }
    if (engine::CanvasGroup* group = mainCanvasGroup.Get()) {
        engine::Tweens::Kill(group);
        group->alpha = 0.0f;
        engine::Tweens::Fade(group, 1.0f, 0.3f);
    }
    if (engine::Label* total = totalGoldText.Get()) total->SetText("0 G");
    SetButtonsVisible(false);
    // Lasts as long as the opening scale, so the receipt starts once the panel has settled.
    co_await engine::WaitSeconds(0.4);

    Inventory* inv = currentInventory.Get();
    PlayerStats* stats = PlayerStats::Instance();
    float otherBonuses = stats ? stats->SponsorShipBonus() : 0.0f;
    double total = 0.0;
    // The receipt both shows the catches and returns their total; without a receipt or an
    // inventory the day's total stays 0.
    if (ReceiptUI* receipt = fishingReceiptUI.Get(); receipt && inv)
        total = receipt->GenerateReceipt(inv->caughtFish, otherBonuses);
    _finalTotalEarnings = total;
    SoundManager::PlaySound("Coins_Bag");
    engine::Ref<engine::Label> label = totalGoldText;
    // The tween carries progress from 0 to 1, not the amount, so the total stays a double: a total
    // of 500 shows 250 at progress 0.5. The last step writes the total itself.
    countUp_ = engine::Tweens::Float(0.0f, 1.0f, 1.0f, [label, total](float p) {
        if (label) label->SetText(Gold(total * p));
    });
    countUp_.SetEase(engine::Ease::OutCubic)
        .SetLink(Handle())
        .OnComplete([label, total] {
            if (label) label->SetText(Gold(total));
        });
    // Paid in full now, while the shown gold is still counting up, and saved at
    // once: the fish log saved these catches when they landed, so a crash must
    // not keep the catches and lose the gold they earned.
    if (GameManager* game = GameManager::Instance()) {
        game->AddEarnings(total, "EndOfDay");
        if (total > 0.0) game->SaveGameData();
    }
    // Shorter than the one-second count-up, so the rows begin to appear while the gold is still
    // running.
    co_await engine::WaitSeconds(0.6);

    if (engine::GameObject* list = masteryListParent.Get()) {
        // The rows are gathered as Refs before the waits, because one may be destroyed between two
        // pops. The IsAlive test leaves out children already destroyed but still listed.
        std::vector<engine::Ref<FishMasteryRowUI>> rows;
        for (const auto& child : list->Children())
            if (auto* row = child->IsAlive() ? child->GetComponent<FishMasteryRowUI>() : nullptr) rows.emplace_back(row);
        for (const engine::Ref<FishMasteryRowUI>& row : rows) {
            if (FishMasteryRowUI* r = row.Get()) r->AnimateIn();
            SoundManager::PlaySound("SmallUI_Pop");
            co_await engine::WaitSeconds(0.1);
        }
    }
    co_await engine::WaitSeconds(0.3);

    ZoneData* zone = CurrentZone();
    int earned = inv ? inv->CalculateTotalXp(CastUsageFraction(playerManager.Get())) : 0;
    if (zone) {
        // The animation has to finish before the XP is banked, because it starts from the zone's
        // XP as it was before today's gain.
        co_await ZoneXpAnimation(startLevel, zone->currentXp, earned);
        if (GameManager* game = GameManager::Instance()) game->AddXpToCurrentZone(earned);
        zoneXpAdded = earned;
    }
    co_await engine::WaitSeconds(0.2);

    SetButtonsVisible(true);
    if (engine::Button* next = startNewDayButton.Get())
        if (engine::GameObject* row = next->gameObject()->Parent()) {
            // The fade sits on the parent of the start button, so whatever shares that row fades
            // in with it.
            engine::CanvasGroup* fader = row->GetOrAddComponent<engine::CanvasGroup>();
            engine::Tweens::Kill(fader);
            fader->alpha = 0.0f;
            engine::Tweens::Fade(fader, 1.0f, 0.4f);
        }
    // Reported before the offer is made, so the money gained is the day's gold without any
    // doubling.
    LogAnalytics();
    MaybeOfferDoubleEarnings();
}

// Plays the gain on the zone's widgets using local copies of level and XP; the zone itself is
// changed by the caller afterwards.
engine::Routine EndOfDayPanel::ZoneXpAnimation(int startLevel, int startXp, int xpEarned) {
    int level = startLevel, xp = startXp, remaining = xpEarned;
    auto showLevels = [this, &level] {
        if (engine::Label* current = zoneCurrentLevelText.Get()) current->SetText(LevelLabel(level));
        if (engine::Label* next = zoneLevelText.Get()) next->SetText(LevelLabel(SaturatingAdd(level, 1)));
    };
    showLevels();
    engine::Image* bar = zoneXpBar.Get();
    if (bar) engine::Tweens::Kill(bar);
    int requirement = ZoneData::GetXpForNextLevel(level);
    if (bar) bar->SetFillAmount(Fill(xp, requirement));

    // The guard limits the passes, since a step of zero or less leaves the remaining XP as it was.
    for (int guard = 0; remaining > 0 && guard < 1000; ++guard) {
        // A step goes no further than the end of the current level. At 80 of 100 with 50 earned,
        // the first step is 20 and fills the bar; the other 30 go into the next level, which
        // starts from 0.
        int step = std::min(remaining, requirement - xp);
        if (step > 0) {
            // The time follows the step's share of the day's XP, held between 0.08 and 0.6 seconds
            // so that small steps stay visible and large ones do not drag.
            float duration = std::clamp(static_cast<float>(step) / static_cast<float>(std::max(1, xpEarned)) *
                                            MaxZoneXpAnimTime,
                                        0.08f, 0.6f);
            // The bar is looked up again on each pass, because it may have gone during the wait.
            if ((bar = zoneXpBar.Get()))
                engine::Tweens::Fill(bar, Fill(xp + step, requirement), duration).SetEase(engine::Ease::OutQuad);
            co_await engine::WaitSeconds(duration);
            xp += step;
            remaining -= step;
        }
        if (xp >= requirement) {
            level = SaturatingAdd(level, 1);
            xp = 0;
            showLevels();
            if (engine::Label* next = zoneLevelText.Get())
                engine::Tweens::PunchScale(next->gameObject(), engine::Vec2{0.15f, 0.15f}, 0.25f, 8, 1.0f);
            SoundManager::PlaySound("Fish_LevelUp", 0.05f);
            if ((bar = zoneXpBar.Get())) {
                // The fill tween is stopped before the bar is emptied, or it could write its own
                // value over the zero.
                engine::Tweens::Kill(bar);
                bar->SetFillAmount(0.0f);
            }
            requirement = ZoneData::GetXpForNextLevel(level);
        }
    }
    // Settles the bar on the exact final fill, whatever the last tween had reached.
    requirement = ZoneData::GetXpForNextLevel(level);
    if ((bar = zoneXpBar.Get())) {
        engine::Tweens::Kill(bar);
        bar->SetFillAmount(Fill(xp, requirement));
    }
}

// ---------------------------------------------------------------- after the sequence

void EndOfDayPanel::LogAnalytics() {
    GameManager* game = GameManager::Instance();
    Inventory* inv = currentInventory.Get();
    // Without a current zone or an inventory there is no day to describe, so nothing is reported.
    if (!game || !game->currentZone || !inv) return;
    PlatformServices::DayReported({.zone = *game->currentZone,
                                   .fish = inv->caughtFish,
                                   .moneyGained = _finalTotalEarnings,
                                   .totalMoney = game->totalMoney});
}

void EndOfDayPanel::MaybeOfferDoubleEarnings() {
    // A day that earned nothing has nothing to double.
    if (_earningsDoubled || _finalTotalEarnings <= 0.0) return;
    // A forced roll of zero or more replaces the random one, which makes the outcome predictable;
    // a negative value leaves it to chance.
    float roll = forcedOfferRoll >= 0.0f ? forcedOfferRoll : engine::Random::Value();
    engine::Log::Info(engine::Format("[EndOfDayPanel] Double-earnings offer roll: {0:F1}% (needs <= {1:F1}% to offer)",
                                     roll * 100.0f, doubleEarningsOfferChance * 100.0f));
    // A roll equal to the chance still offers: with a chance of 0.3, rolls of 0.25 and 0.3 do and
    // 0.31 does not.
    if (roll > doubleEarningsOfferChance) return;
    engine::Ref<EndOfDayPanel> self(this);
    AdRewardPopup* popup = AdRewardPopup::Offer(
        Quav::QuavUtil::LocalizeString("#ui.ads.double"), Quav::QuavUtil::LocalizeString("#ui.ads.doubleearnings"),
        "double_earnings", static_cast<float>(_finalTotalEarnings), [self] {
            if (self) self->OnDoubleRewardGranted();
        });
    // Kept so that DismissOffer can close the popup when the day moves on.
    offer_ = engine::Ref<AdRewardPopup>(popup);
    if (popup) popup->SetDoubleReward();
    // The popup is the offer; the panel's own button speaks only when there is none.
    engine::Button* twice = doubleEarningsButton.Get();
    if (!twice) return;
    twice->gameObject()->SetActive(popup == nullptr);
    // Here the button is a notice that cannot be pressed; the doubling comes through the popup's
    // callback.
    twice->SetInteractable(false);
    if (engine::Label* caption = doubleEarningsLabel.Get())
        caption->SetText(TextOr("#ui.eod.double.unavailable", "No ad ready right now"));
}

void EndOfDayPanel::OnDoubleRewardGranted() {
    _earningsDoubled = true;
    // Makes OnStartNewDay skip its interstitial for a player who has taken the reward.
    _interstitialSkippedForDouble = true;
    if (GameManager* game = GameManager::Instance()) {
        // Sequence has already paid the total once, so paying it once more makes the double: 500
        // and another 500. This must come before the field is doubled below, or 1000 would be
        // added.
        game->AddEarnings(_finalTotalEarnings, "end_of_day_double");
        if (_finalTotalEarnings > 0.0) game->SaveGameData();
    }
    _finalTotalEarnings *= 2.0;
    // A count-up still running would write the undoubled total over the new text.
    countUp_.Kill();
    if (engine::Label* total = totalGoldText.Get()) total->SetText(Gold(_finalTotalEarnings));
    if (AdGateController* gate = AdGateController::Instance()) gate->ResetInterstitialCooldown();
    if (engine::Button* twice = doubleEarningsButton.Get()) {
        twice->gameObject()->SetActive(true);
        twice->SetInteractable(false);
        if (engine::Label* caption = doubleEarningsLabel.Get())
            caption->SetText(TextOr("#ui.eod.double.done", "Gold doubled!"));
    }
}

// An offer still open when the day moves on goes with it.
void EndOfDayPanel::DismissOffer() {
    if (AdRewardPopup* popup = offer_.Get()) popup->OnDismissClicked();
    // Cleared so that a later call does not dismiss the same popup again.
    offer_.Reset();
}

// ---------------------------------------------------------------- buttons

void EndOfDayPanel::OnStartNewDay() {
    if (!_interstitialSkippedForDouble)
        if (AdGateController* gate = AdGateController::Instance()) gate->TryShowInterstitial("end_of_day");
    // With a player manager the next day is its business; without one the panel just closes
    // itself.
    PlayerManager* pm = playerManager.Get();
    if (pm)
        pm->StartNewDay();
    else
        Hide();
    // Taken after today's report is done, so tomorrow's rows compare against levels that include
    // today's catches.
    RememberDayStartLevels();
}

void EndOfDayPanel::Hide() {
    // The sequence is stopped first, so it cannot go on to show the buttons or open an offer on a
    // hidden panel.
    StopRoutine(sequence_);
    DismissOffer();
    Root()->SetActive(false);
    IsVisible = false;
}
