#pragma once
// The end-of-day sale receipt: prices the day's catch, groups it into one line
// per species and rarity, adds the perfect-catch, zone and sponsorship bonuses,
// prints it line by line in a till-roll style and returns the total, which is
// exactly what the printed receipt shows and what the end-of-day panel pays.
// The receipt changes no game state. The print animation runs on game time.
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

class CaughtFish;
class FishEntryUI;
namespace engine {
class Label;
}

class ReceiptUI : public engine::Behaviour {
public:
    struct ReceiptLineItem {
        std::string key;         // fishName + "_" + rarityName
        std::string fishName;    // localised species name
        std::string rarityName;  // localised rarity name
        int quantity = 0;
        double totalBaseValue = 0.0;
        double totalPerfectBonus = 0.0;
        int perfectCatchCount = 0;
    };

    // One row as FishEntryUI::Setup receives it.
    struct FishRow {
        std::string name;
        std::string rarity;
        int moneyGained = 0;
        bool isPerfectCatch = false;
        int perfectBonusMoney = 0;
    };

    // Scene references; each is optional and its part is skipped when missing.
    engine::Ref<engine::Label> receiptDayCounterText;
    engine::Ref<engine::GameObject> fishEntryParent;
    engine::Prefab fishEntryPrefab;  // builds one row carrying a FishEntryUI
    engine::Ref<engine::Label> basePricesMoneyText;
    engine::Ref<engine::Label> perfectCatchCountText;
    engine::Ref<engine::Label> perfectCatchBonusMoneyText;
    engine::Ref<engine::Label> otherBonusesMoneyText;
    engine::Ref<engine::GameObject> summarySectionHeaderParent;
    engine::Ref<engine::GameObject> basePricesEntryParent;
    engine::Ref<engine::GameObject> perfectCatchBonusEntryParent;
    engine::Ref<engine::GameObject> otherBonusesEntryParent;
    engine::Ref<engine::GameObject> totalEarningsPanelParent;
    engine::Ref<engine::Label> totalEarningsMoneyText;
    engine::Ref<engine::Label> totalEarningsText;
    engine::Ref<engine::Label> fishCaughtHeading;

    float fishEntryAnimDuration = 0.25f;
    float fishEntryStaggerDelay = 0.1f;
    float summaryAnimDuration = 0.3f;
    float summaryStaggerDelay = 0.1f;
    float totalEarningsAnimDuration = 0.5f;
    float sectionDelay = 0.3f;
    int _maxDotLength = 8;

    // `otherBonuses` is the caller's sponsorship bonus; only whether it is above 0 matters.
    double GenerateReceipt(const std::vector<CaughtFish>& caughtFish, float otherBonuses);
    void ClearForNewDay();
    // Finishes a running print at once, every print sound not yet played included.
    void SkipAnimation();
    bool IsPrinting() const { return _receiptAnimationSequence.IsPlaying(); }

    // Dot leader: full stops up to `width` characters, a space, then money + " " + gold unit.
    std::string FormatMoneyWithDots(double money, int width) const;

    // The last receipt, as printed.
    std::vector<ReceiptLineItem> lines;
    std::vector<FishRow> fishRows;
    std::vector<engine::Ref<FishEntryUI>> fishEntries;
    double basePrices = 0.0;
    double perfectBonus = 0.0;
    int perfectCount = 0;
    double otherBonusesTotal = 0.0;
    double totalEarnings = 0.0;

    void Awake() override;
    void OnDestroy() override;

private:
    void RemoveFishLines();
    void HideAllElements();
    void BuildPrintAnimation();
    static int ClampToInt(double gold);

    engine::Sequence _receiptAnimationSequence;
};
