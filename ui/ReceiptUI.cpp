/*
 * Prices a day's catch, merges equal fish into lines and reveals them one after another like a
 * receipt being printed. GenerateReceipt fills in all texts and totals first, and the sequence
 * from BuildPrintAnimation only uncovers them, so the returned total does not depend on the
 * animation. The parts fade up from the hidden state that Awake and ClearForNewDay set, so
 * ClearForNewDay belongs between two receipts. The stored sequence is killed before its rows are
 * removed, since it animates them.
 */
#include "ui/ReceiptUI.h"

#include <algorithm>

#include "core/CatchPricing.h"
#include "core/CaughtFish.h"
#include "core/CurrencyFormatter.h"
#include "core/GameManager.h"
#include "engine/locale/Locale.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/SoundManager.h"
#include "ui/FishEntryUI.h"
#include "ui/HubWidgets.h"

namespace {
std::string Text(std::string_view key) { return engine::Locale::GetString("Skills", key); }

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}

engine::GameObject* ObjectOf(const engine::Ref<engine::Label>& label) {
    engine::Label* l = label.Get();
    return l ? l->gameObject() : nullptr;
}

// Adds a CanvasGroup where there is none, so a part can be faded without one being set up
// beforehand.
engine::CanvasGroup* GroupOf(engine::GameObject* go) {
    return go ? go->GetOrAddComponent<engine::CanvasGroup>() : nullptr;
}

void PrintSound() { SoundManager::PlaySound("ReceiptPrint"); }
}  // namespace

void ReceiptUI::Awake() { HideAllElements(); }

void ReceiptUI::OnDestroy() { _receiptAnimationSequence.Kill(); }

void ReceiptUI::RemoveFishLines() {
    DestroyChildren(fishEntryParent.Get());
    fishEntries.clear();
}

void ReceiptUI::HideAllElements() {
    for (engine::GameObject* part :
         {ObjectOf(receiptDayCounterText), ObjectOf(fishCaughtHeading), summarySectionHeaderParent.Get(),
          basePricesEntryParent.Get(), perfectCatchBonusEntryParent.Get(), otherBonusesEntryParent.Get(),
          totalEarningsPanelParent.Get()})
        if (engine::CanvasGroup* group = GroupOf(part)) group->alpha = 0.0f;
    // A print stopped half-way can leave the panel enlarged, as its animation grows it to 1.1
    // before settling at 1.
    if (engine::GameObject* total = totalEarningsPanelParent.Get()) total->SetLocalScale({1.0f, 1.0f});
}

void ReceiptUI::ClearForNewDay() {
    _receiptAnimationSequence.Kill();
    RemoveFishLines();
    lines.clear();
    fishRows.clear();
    if (engine::GameObject* day = ObjectOf(receiptDayCounterText)) {
        // A non-null day means the label was resolved, so it is used here without another check.
        receiptDayCounterText->SetText("");
        day->SetLocalScale({1.0f, 1.0f});
    }
    HideAllElements();
}

double ReceiptUI::GenerateReceipt(const std::vector<CaughtFish>& caughtFish, float otherBonuses) {
    _receiptAnimationSequence.Kill();
    RemoveFishLines();
    lines.clear();
    fishRows.clear();
    GameManager* gm = GameManager::Instance();
    SetText(receiptDayCounterText, engine::Format(Text("#ui.receipt.day.counter"), gm ? gm->CurrentDay() : 0));
    SetText(fishCaughtHeading, Text("#ui.receipt.fish.caught.title"));

    // Only whether otherBonuses is above zero is passed on; the amount shown is the one the sale
    // works out.
    DaySale sale = PriceDaysCatch(caughtFish, otherBonuses > 0.0f);
    for (std::size_t i = 0; i < caughtFish.size(); ++i) {
        const CaughtFish& fish = caughtFish[i];
        // Prices are matched to fish by position, so sale.fish must keep the order and length of
        // caughtFish.
        const FishPrice& price = sale.fish[i];
        // One line per species and rarity, in order of first catch: a common Cod, a rare Pike and
        // another common Cod make two lines, Cod first.
        std::string key = fish.fishName + "_" + fish.rarityName;
        auto it = std::find_if(lines.begin(), lines.end(), [&](const ReceiptLineItem& l) { return l.key == key; });
        if (it == lines.end()) {
            ReceiptLineItem line;
            line.key = key;
            line.fishName = fish.fish ? fish.fish->LocalizedName() : fish.fishName;
            line.rarityName = FishRarityExtensions::GetLocalizedText(fish.rarityData.rarity);
            lines.push_back(std::move(line));
            it = std::prev(lines.end());
        }
        // Quantity counts units, not catches. Two units at base 10 and one unit at base 12 give
        // quantity 3 and a base value of 32.
        it->quantity += price.units;
        it->totalBaseValue += price.base * price.units;
        it->totalPerfectBonus += price.perfect * price.units;
        if (fish.isPerfectCatch) it->perfectCatchCount += price.units;
    }
    basePrices = sale.basePrices;
    perfectBonus = sale.perfectBonus;
    perfectCount = sale.perfectCount;
    otherBonusesTotal = sale.OtherBonuses();
    totalEarnings = sale.Total();

    engine::GameObject* parent = fishEntryParent.Get();
    for (const ReceiptLineItem& line : lines) {
        FishRow row;
        // Three Cod read "3x Cod", a single one just "Cod".
        row.name = line.quantity >= 2 ? engine::Format("{0}x {1}", line.quantity, line.fishName) : line.fishName;
        row.rarity = line.rarityName;
        // Fractions are cut off for the row only; the totals stay doubles, so the rows can add up
        // to slightly less than the base prices shown below them.
        row.moneyGained = ClampToInt(line.totalBaseValue);
        // A single perfect catch marks the whole merged line.
        row.isPerfectCatch = line.perfectCatchCount > 0;
        row.perfectBonusMoney = ClampToInt(line.totalPerfectBonus);
        if (parent && fishEntryPrefab)
            if (engine::GameObject* go = engine::Instantiate(fishEntryPrefab, parent))
                if (auto* entry = go->GetComponent<FishEntryUI>()) {
                    entry->Setup(row.name, row.rarity, row.moneyGained, row.isPerfectCatch, row.perfectBonusMoney);
                    fishEntries.emplace_back(entry);
                }
        // Kept even when no widget could be made, so fishRows always matches lines one to one.
        fishRows.push_back(std::move(row));
    }
    SetText(basePricesMoneyText, "> " + Text("#ui.receipt.base.prices") + FormatMoneyWithDots(basePrices, 7));
    SetText(perfectCatchCountText, "> " + Text("#ui.receipt.perfect.catch.bonus"));
    SetText(perfectCatchBonusMoneyText, std::to_string(perfectCount) + "X" + FormatMoneyWithDots(perfectBonus, 16));
    SetText(otherBonusesMoneyText, "> " + Text("#ui.receipt.other.bonuses") + FormatMoneyWithDots(otherBonusesTotal, 5));
    SetText(totalEarningsMoneyText, CurrencyFormatter::FormatMoney(totalEarnings) + " " + Text("#ui.unit.gold"));
    SetText(totalEarningsText, Text("#ui.receipt.total.earnings"));

    BuildPrintAnimation();
    return totalEarnings;
}

void ReceiptUI::BuildPrintAnimation() {
    engine::Sequence s = engine::Tweens::Sequence();
    if (engine::GameObject* day = ObjectOf(receiptDayCounterText)) {
        // Starts at half size so that the scale joined to the fade below has something to grow
        // from.
        day->SetLocalScale({0.5f, 0.5f});
        s.AppendCallback(PrintSound)
            .Append(engine::Tweens::Fade(GroupOf(day), 1.0f, fishEntryAnimDuration))
            .Join(engine::Tweens::Scale(day, 1.0f, fishEntryAnimDuration).SetEase(engine::Ease::OutBack))
            .AppendInterval(fishEntryStaggerDelay);
    }
    if (engine::GameObject* heading = ObjectOf(fishCaughtHeading))
        s.AppendCallback(PrintSound)
            .Append(engine::Tweens::Fade(GroupOf(heading), 1.0f, fishEntryAnimDuration))
            .AppendInterval(fishEntryStaggerDelay);
    for (const engine::Ref<FishEntryUI>& entry : fishEntries)
        if (FishEntryUI* e = entry.Get())
            s.AppendCallback(PrintSound).Append(e->AnimateIn(fishEntryAnimDuration)).AppendInterval(fishEntryStaggerDelay);
    s.AppendInterval(sectionDelay);
    for (engine::GameObject* row : {summarySectionHeaderParent.Get(), basePricesEntryParent.Get(),
                                    perfectCatchBonusEntryParent.Get(), otherBonusesEntryParent.Get()}) {
        s.AppendCallback(PrintSound);
        // A missing summary row still takes its sound and its time, so the rhythm of the print
        // stays the same. A missing day counter or heading is left out entirely.
        if (row) s.Append(engine::Tweens::Fade(GroupOf(row), 1.0f, summaryAnimDuration));
        else s.AppendInterval(summaryAnimDuration);
        s.AppendInterval(summaryStaggerDelay);
    }
    s.AppendInterval(sectionDelay);
    s.AppendCallback(PrintSound);
    if (engine::GameObject* total = totalEarningsPanelParent.Get()) {
        // With a duration of 0.6, the panel fades in and grows to 1.1 over 0.3, then shrinks back
        // to 1 over another 0.3.
        float half = totalEarningsAnimDuration * 0.5f;
        s.Append(engine::Tweens::Fade(GroupOf(total), 1.0f, half))
            .Join(engine::Tweens::Scale(total, 1.1f, half).SetEase(engine::Ease::OutBack))
            .Append(engine::Tweens::Scale(total, 1.0f, half).SetEase(engine::Ease::OutQuad));
    }
    // Kept after it completes so a skip can still ask whether it plays.
    s.SetAutoKill(false).SetLink(Handle());
    _receiptAnimationSequence = s;
}

void ReceiptUI::SkipAnimation() {
    // Once the print has ended a skip does nothing, so the sound is not played again.
    if (!_receiptAnimationSequence.IsPlaying()) return;
    _receiptAnimationSequence.Complete();
    PrintSound();
}

std::string ReceiptUI::FormatMoneyWithDots(double money, int width) const {
    // A width of zero or less asks for the default length. The unit is part of the text given to
    // DotLeader along with the amount.
    if (width <= 0) width = _maxDotLength;
    return FishEntryUI::DotLeader(CurrencyFormatter::FormatMoney(money) + " " + Text("#ui.unit.gold"), width);
}

int ReceiptUI::ClampToInt(double gold) {
    // The negated test also catches NaN, for which every comparison is false: it ends up as 0,
    // while 3000000000 becomes 2147483647. Converting either one directly to int would be
    // undefined behaviour. Ordinary amounts lose their fraction, so 32.9 gives 32.
    if (!(gold < 2147483647.0)) return gold >= 2147483647.0 ? 2147483647 : 0;
    return static_cast<int>(gold);
}
